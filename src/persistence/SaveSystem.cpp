/*
 * Loads the save at start-up, hands the record to the game, and later turns the live game into a
 * fresh record and writes it. Loading must come first: it creates the JSON system and notes
 * whether the old file was unreadable or could not be moved aside, and RefusalReason then blocks
 * every save that could overwrite it. A save gathers plain values, builds a record, serializes it
 * and queues the text for a background writer. Results come back through Report, called from
 * Update, the next save, a wait or the destructor.
 */
#include "persistence/SaveSystem.h"

#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "meta/RandomEventCtrl.h"
#include "persistence/IOUtil.h"
#include "persistence/SaveRepair.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "simulation/CheckoutModel.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/ParkingVisualModel.h"

namespace {

constexpr const char* kCheckoutZonePrefix = "CHECKOUT";
constexpr const char* kSaveFilePrefix = "Save";
constexpr const char* kSaveFileExtension = ".bytes";

// The values are matched to Shop's fields by position, and the four ints would swap silently if
// either order changed. A zone saved without an id of its own uses its zone id.
SaveSnapshotInput::Shop ShopAsLoaded(const std::string& zoneId, const GeneratorSaveModel& zone) {
    return {zoneId,
            zone.id.value_or(zoneId),
            zone.level,
            zone.productIndex,
            zone.employeesBought,
            zone.researchLevel};
}

} // namespace

SaveSystem::SaveSystem() = default;

// Waits for queued saves, so that one submitted just before shutdown still reaches the disk and
// its failure is still reported.
SaveSystem::~SaveSystem() {
    if (_writer) Report(_writer->WaitUntilWritten());
}

void SaveSystem::Init() {
    GamePlaySytem* game = GamePlaySytem::instance;
    if (game == nullptr) {
        Log::Error("SaveSystem: no game root to give the save to");
        return;
    }
    // The game gets a record even when loading failed, in that case a new one; the check below
    // then asks for the exit, and RefusalReason keeps that record from being saved.
    game->_saveModel =
        std::make_unique<SaveModel>(LoadOrCreateSaveModel(ZoneIds(game->_generatorStaticModels)));
    if (_loadFailure) {
        Engine::Current().RequestExit(ExitRequest::kCannotGoOn,
                                      *_loadFailure + "; the game does not start, so that the save stays "
                                                      "as it is");
        return;
    }
    // The repair needs the static data and the clock, so it runs here and not while parsing. A new
    // game's record passes through it too.
    SaveRepair::BringIntoRange(*game->_saveModel, game->_generatorStaticModels, game->NowTime());
}

void SaveSystem::Update(float) {
    if (_writer) Report(_writer->TakeFinished());
}

// Creating the JSON system is what opens the way for saving; before that RefusalReason turns each
// save down.
SaveModel SaveSystem::LoadOrCreateSaveModel(const std::vector<std::string>& zoneIds) {
    _json = std::make_unique<JsonSystem>();
    std::optional<SaveModel> loaded = LoadLocalSave();
    if (!loaded) return SaveModel::CreateInitialModel(zoneIds);
    // A save from before the static data gained a zone; the market expects every zone.
    for (const std::string& id : zoneIds) {
        if (loaded->zones.contains(id)) continue;
        Log::Info("SaveSystem: the save has no zone \"", id, "\"; it is added unbuilt");
        // Added at the end, so the zones already in the save keep their order.
        loaded->zones[id] = GeneratorSaveModel::NewZone(id);
    }
    return std::move(*loaded);
}

// Gives nothing for an unreadable, missing, empty or damaged file. Only the first sets
// `_loadFailure`, which stops the start; the others lead to a new game.
std::optional<SaveModel> SaveSystem::LoadLocalSave() {
    if (!_json) _json = std::make_unique<JsonSystem>();
    const auto path = GetPath(kSaveName);
    AtomicFileWriter::ReadResult read = IOUtil::LoadStringFromFile(path, _files);
    using Status = AtomicFileWriter::ReadResult::Status;
    // Not damage: the file may be perfectly good behind a permission or a failing disk, so
    // it is neither moved nor written over.
    if (read.status == Status::Unreadable || read.status == Status::TooLarge) {
        _loadFailure = "the save cannot be read: " + read.error;
        Log::Error("SaveSystem: ", *_loadFailure);
        return std::nullopt;
    }
    // The data folder is ours alone now, so a temporary file beside the save is a dead write's.
    _files.RemoveLeftoverTemporaries(path);
    // A first start has no file. This is settled before the check for empty text, so that it does
    // not count as damage.
    if (read.status == Status::Missing) return std::nullopt;
    // Saves are never written empty, so an empty file is damage too and is kept like any other.
    if (read.text.empty()) {
        KeepUnreadableSave(path, "the file is empty");
        return std::nullopt;
    }
    std::optional<SaveModel> model = _json->DeserializeObject<SaveModel>(read.text);
    if (!model) KeepUnreadableSave(path, "the file is damaged");
    return model;
}

void SaveSystem::KeepUnreadableSave(const std::filesystem::path& path, std::string reason) {
    // The outcome of KeepAside decides whether this run may save: with a path the old file is out
    // of the way, without one RefusalReason blocks saving.
    _unreadableSave = UnreadableSave{std::move(reason), _files.KeepAside(path)};
    if (_unreadableSave->keptAs) {
        Log::Warning("SaveSystem: the save cannot be used (", _unreadableSave->reason,
                     "); a new game starts and the old file is kept as ", _unreadableSave->keptAs->string());
    } else {
        Log::Error("SaveSystem: the save cannot be used (", _unreadableSave->reason,
                   ") and cannot be moved aside; a new game starts and nothing is saved this run, so that ",
                   path.string(), " stays as it is");
    }
}

bool SaveSystem::Save() {
    // GatherSnapshotInput dereferences both the game and its record without checking, so they must
    // be known to exist here.
    if (GamePlaySytem::instance == nullptr || !GamePlaySytem::instance->_saveModel) {
        _lastSaveError = "there is no game to save";
        return false;
    }
    return Save(GetSaveModel());
}

// An empty text means saving is allowed. An unreadable save that was moved aside does not block
// it, since its name is free again.
std::string SaveSystem::RefusalReason() const {
    if (!_json) return "the save system is not initialised";
    if (_loadFailure) return "the save could not be read and would be overwritten";
    if (_unreadableSave && !_unreadableSave->keptAs)
        return "the unreadable save could not be moved aside and would be overwritten";
    return {};
}

// True means the text was handed to the writer, not that it is on disk; a later Report tells how
// the write ended. Use SaveNow when the outcome matters.
bool SaveSystem::Save(const SaveModel& saveModel) {
    if (std::string reason = RefusalReason(); !reason.empty()) {
        Log::Error("CAN NOT SAVE");
        _lastSaveError = std::move(reason);
        return false;
    }
    // The bytes are made here, on the game thread; the writer only puts them on disk.
    std::string text = _json->SerializeObject(saveModel);
    if (!_writer) _writer = std::make_unique<BackgroundFileWriter>(_files.Quiet());
    _writer->Submit(GetPath(kSaveName), std::move(text));
    // Collects what has finished so far, which may be earlier saves and not yet this one.
    Report(_writer->TakeFinished());
    return true;
}

AtomicFileWriter::Result SaveSystem::SaveNow() {
    if (!Save()) return {false, _lastSaveError};
    return WaitForSaves();
}

AtomicFileWriter::Result SaveSystem::SaveNow(const SaveModel& saveModel) {
    if (!Save(saveModel)) return {false, _lastSaveError};
    return WaitForSaves();
}

// Returns `_lastResult` and not the outcome of this wait, because Save may already have collected
// the finished write and left nothing to report here.
AtomicFileWriter::Result SaveSystem::WaitForSaves() {
    if (_writer) Report(_writer->WaitUntilWritten());
    return _lastResult;
}

// Results are applied in order and the last one stands: a failure followed by a success leaves a
// good result and an empty error text.
void SaveSystem::Report(const std::vector<BackgroundFileWriter::Finished>& finished) {
    for (const BackgroundFileWriter::Finished& write : finished) {
        _lastResult = write.result;
        if (write.result) {
            _failures.Succeeded();
            _lastSaveError.clear();
            Log::Debug("SAVE OK");
        } else {
            _failures.Failed("SaveSystem: " + write.result.error);
            _lastSaveError = write.result.error;
        }
    }
}

void SaveSystem::SetFileSystemCalls(FileSystemCalls calls) {
    _files = AtomicFileWriter(std::move(calls));
    // A writer that already exists has its own file access and must be switched as well; one
    // created later takes it from `_files`.
    if (_writer) _writer->SetFiles(_files.Quiet());
}

SaveModel SaveSystem::GetSaveModel() const {
    return BuildSaveModel(GatherSnapshotInput());
}

// Zones go in as shops, then the parking lot, then checkouts, and that becomes their order in the
// file. Fields the input lacks, such as customersServed, are written with their defaults.
SaveModel SaveSystem::BuildSaveModel(const SaveSnapshotInput& input) {
    SaveModel model;
    model.evolution = input.evolution;
    model.gems = input.gems;
    model.money = input.money;
    model.lastIncome = input.lastIncome;
    model.cd = input.cd;
    model.ticket = input.ticket;
    model.timestamp = input.timestamp;
    model.missionList = input.missionList;
    model.missionProgress = input.missionProgress;
    model.achievementProgresses = input.achievementProgresses;
    model.eventProgress = input.eventProgress;
    for (const SaveSnapshotInput::Shop& shop : input.shops) {
        GeneratorSaveModel zone;
        zone.id = shop.id;
        zone.level = shop.level;
        zone.productIndex = shop.productIndex;
        zone.employeesBought = shop.employeesBought;
        zone.researchLevel = shop.researchLevel;
        model.zones[shop.zoneId] = zone;
    }
    GeneratorSaveModel parking;
    parking.id = input.parking.id;
    parking.level = input.parking.level;
    parking.researchLevel = input.parking.researchLevel;
    model.zones[SaveModel::kParking] = parking;
    for (size_t i = 0; i < input.checkouts.size(); ++i) {
        GeneratorSaveModel zone;
        zone.id = input.checkouts[i].id;
        zone.level = input.checkouts[i].level;
        zone.productIndex = input.checkouts[i].productIndex;
        // Checkout numbers start at 1, so list index 0 is saved as CHECKOUT1.
        model.zones[kCheckoutZonePrefix + std::to_string(i + 1)] = zone;
    }
    return model;
}

// Prefers the live parts of the game and falls back to the loaded record for each part that is
// absent. The game and its record must exist.
SaveSnapshotInput SaveSystem::GatherSnapshotInput() const {
    const GamePlaySytem& game = *GamePlaySytem::instance;
    const SaveModel& live = *game._saveModel;
    const MarketView* view = game.marketSystem ? game.marketSystem->_view : nullptr;
    SaveSnapshotInput input;
    input.evolution = live.evolution;
    input.money = view ? view->money() : live.money;
    input.gems = view ? view->gems() : live.gems;
    input.lastIncome = live.lastIncome;
    input.cd = GamePlaySytem::BuffCd;
    input.ticket = live.ticket;
    input.timestamp = game.NowTime();
    // A part of the game missing from the scene still has the state it was given at start-up,
    // which is what the save held; writing that back loses nothing.
    input.missionList = game._missionCtrl ? game._missionCtrl->mId : live.missionList;
    input.missionProgress = game._missionCtrl ? game._missionCtrl->mProgress : live.missionProgress;
    input.achievementProgresses = game._achvCtrl ? game._achvCtrl->achvProg : live.achievementProgresses;
    input.eventProgress = game._eventCtrl ? std::optional(game._eventCtrl->eventProg) : live.eventProgress;
    if (view) {
        for (const auto& [zoneId, model] : view->generatorControllers) {
            if (model) {
                input.shops.push_back({zoneId, model->id, model->level(), model->ProductIndex,
                                       model->EmployeesBought, model->researchLevel});
            } else if (const auto saved = live.zones.find(zoneId); saved != live.zones.end()) {
                input.shops.push_back(ShopAsLoaded(zoneId, saved->second));
            }
        }
    } else {
        for (const auto& [zoneId, zone] : live.zones) {
            // Parking and checkouts are gathered separately below; taken as shops too, they would
            // move ahead in the zone order.
            if (zoneId != SaveModel::kParking && !zoneId.starts_with(kCheckoutZonePrefix))
                input.shops.push_back(ShopAsLoaded(zoneId, zone));
        }
    }
    if (const ParkingVisualModel* parking = view ? view->_parkingVisualModel : nullptr) {
        input.parking = {parking->id, parking->level, parking->researchLevel};
    } else if (const auto saved = live.zones.find(SaveModel::kParking); saved != live.zones.end()) {
        input.parking = {saved->second.id.value_or(SaveModel::kParking), saved->second.level,
                         saved->second.researchLevel};
    }
    if (const CheckoutSystem* checkouts = view ? view->checkOutSystem : nullptr) {
        for (const CheckoutModel* checkout : checkouts->checkOutList) {
            if (checkout) input.checkouts.push_back({checkout->id, checkout->level, checkout->ProductIndex});
        }
    } else {
        // Looks checkouts up by number because zones may be in text order, where CHECKOUT10 comes
        // before CHECKOUT2. Counting restores the list order that BuildSaveModel numbers from, and
        // ends at the first number not found.
        for (int number = 1;; ++number) {
            const auto saved = live.zones.find(kCheckoutZonePrefix + std::to_string(number));
            if (saved == live.zones.end()) break;
            input.checkouts.push_back(
                {saved->second.id.value_or(saved->first), saved->second.level, saved->second.productIndex});
        }
    }
    return input;
}

// The name goes between prefix and extension: "A" gives SaveA.bytes in the data folder.
std::filesystem::path SaveSystem::GetPath(std::string_view fileName) {
    return Engine::Current().dataFolder() / (kSaveFilePrefix + std::string(fileName) + kSaveFileExtension);
}

// The ids come out in the map's text order, which is also the zone order of a new game.
std::vector<std::string> SaveSystem::ZoneIds(const std::map<std::string, GeneratorStaticModel>& models) {
    std::vector<std::string> ids;
    ids.reserve(models.size());
    for (const auto& entry : models)
        ids.push_back(entry.first);
    return ids;
}
