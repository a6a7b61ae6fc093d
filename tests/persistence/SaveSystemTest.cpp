/*
 * Drives SaveSystem against real files in a temporary folder, from building a record out of a
 * snapshot to loading, refusing and writing it. Two builders supply a new and a later game, and
 * the fixture collects the log so that reported and actual results can be compared. Disk trouble
 * is simulated by swapping single entries of FileSystemCalls. Loading comes before saving: its
 * outcome decides whether the file on disk may be replaced, and SaveSystem remembers that outcome
 * for later saves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/GeneratorStaticModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "meta/AchievementCtrl.h"
#include "meta/MissionController.h"
#include "meta/RandomEventCtrl.h"
#include "persistence/SaveSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "simulation/CheckoutModel.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/ParkingVisualModel.h"

// Failures show the record as the file would hold it.
static void PrintTo(const SaveModel& model, std::ostream* out) {
    *out << JsonSystem().SerializeObject(model);
}
// Googletest finds these printers by argument-dependent lookup, so they have to stay beside the
// models at global scope; inside the anonymous namespace below they would not be picked up.
static void PrintTo(const GeneratorSaveModel& zone, std::ostream* out) {
    *out << JsonSystem().SerializeObject(zone);
}

namespace {

// The order counts: zones missing from an older save are appended in this order.
const std::vector<std::string> kZoneIds = {"CHECKOUT1", "CHECKOUT2", "CHECKOUT3", "CHECKOUT4",
                                           "FRUIT",     "MEAT",      "BAKERY",    "PARKING"};

// A new game as the live market holds it: the fruit shop, the first of four checkouts and the
// parking lot at level 1.
SaveSnapshotInput NewGameInput() {
    SaveSnapshotInput input;
    input.money = 200.0;
    input.gems = 20;
    input.lastIncome = 2.0;
    input.timestamp = 1700000000;
    input.eventProgress = EventProgress{};
    // After the two strings, a shop lists level, product index, employees bought and research
    // level. The parking lot below has level and research level, a checkout has level and product
    // index.
    input.shops = {{"FRUIT", "FRUIT", 1, 0, 0, 0}, {"MEAT", "MEAT", 0, 0, 0, 0}};
    input.parking = {"PARKING", 1, 0};
    input.checkouts = {{"CHECKOUT1", 1, 0}, {"CHECKOUT2", 0, 0}, {"CHECKOUT3", 0, 0}, {"CHECKOUT4", 0, 0}};
    return input;
}

// A game some hours in: two shops built, cooldowns running, missions, achievements and events
// under way.
SaveSnapshotInput LaterGameInput() {
    SaveSnapshotInput input;
    input.evolution = 1;
    input.money = 123456.75;
    input.gems = 37;
    input.lastIncome = 1500.0;
    // Each value is the absolute second at which a cooldown ends, measured against the timestamp
    // below: the first is 86400 seconds, one day, ahead, and the closing 0 is not running. All
    // nine differ, so two swapped members would show in the golden file.
    input.cd = {1700086400, 1700003600, 1700000600, 1700028800, 1700000900,
                1700000120, 1700001800, 1700007200, 0};
    input.ticket = Ticket{1, 2, 3};
    input.timestamp = 1700000000;
    input.missionList = {3, 7, 1};
    input.missionProgress = 2;
    input.achievementProgresses = {AchievementProgress{57, {2, 1, 0}}, AchievementProgress{4, {0, 0}}};
    input.eventProgress =
        EventProgress{-1, {{1, "1_1699999000", 1700000300, false}, {3, "3_1699998000", 2, true}}};
    input.shops = {
        {"FRUIT", "FRUIT", 57, 2, 4, 3}, {"MEAT", "MEAT", 12, 1, 2, 1}, {"BAKERY", "BAKERY", 0, 0, 0, 0}};
    input.parking = {"PARKING", 4, 2};
    input.checkouts = {{"CHECKOUT1", 30, 1}, {"CHECKOUT2", 5, 0}, {"CHECKOUT3", 0, 0}, {"CHECKOUT4", 0, 0}};
    return input;
}

// The reference text is read from the test directory, not from the temporary folder that the saves
// go to.
std::string Golden(const std::string& name) {
    return TemporaryFolder::ReadFile(std::filesystem::path(AISLES_TEST_DIR) / "persistence" / "golden" /
                                     name);
}

// Log keeps its threshold and sink in static state shared by the whole process, so the constructor
// takes them over for one test and the destructor gives them back.
class SaveSystemTest : public EngineFixture {
protected:
    SaveSystemTest() {
        _threshold = Log::Threshold();
        Log::SetThreshold(Log::Level::Debug);
        // The message arrives as a view, so the vector stores its own copy. The level is dropped;
        // tests count by text alone.
        Log::SetSink([this](Log::Level, std::string_view message) { log.emplace_back(message); });
    }
    ~SaveSystemTest() override {
        // The sink has to go first. Members are destroyed in reverse order, log before saves, so a
        // message written while saves shuts down would otherwise be appended to a vector that no
        // longer exists.
        Log::SetSink({});
        Log::SetThreshold(_threshold);
    }

    std::filesystem::path SavePath() const { return folder.Path() / "SaveSave.bytes"; }
    std::string SavedText() const { return TemporaryFolder::ReadFile(SavePath()); }
    // Counts whole messages only: a longer line that merely contains the text is not counted.
    int Logged(std::string_view message) const {
        return static_cast<int>(std::count(log.begin(), log.end(), message));
    }

    SaveSystem saves;
    std::vector<std::string> log;

private:
    Log::Level _threshold;
};

} // namespace

TEST_F(SaveSystemTest, TheSaveIsSaveSaveBytesInTheDataFolder) {
    EXPECT_EQ(SaveSystem::GetPath("Save"), SavePath());
}

TEST_F(SaveSystemTest, WithoutASaveANewGameStartsAndNothingIsWritten) {
    EXPECT_EQ(saves.LoadOrCreateSaveModel(kZoneIds), SaveModel::CreateInitialModel(kZoneIds));
    EXPECT_FALSE(saves.unreadableSave().has_value());
    // Loading alone leaves no trace in the folder; the file first appears with a save.
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(SaveSystemTest, ANewGameSnapshotWritesTheFruitShopAsTheFileFormatShowsIt) {
    const std::string text = JsonSystem().SerializeObject(SaveSystem::BuildSaveModel(NewGameInput()));

    // The neighbouring raw strings join into one piece of text, which pins the order of the
    // members, the 1.0 form of whole numbers and the written-out null.
    EXPECT_NE(
        text.find(R"("FRUIT":{"id":"FRUIT","templateId":null,"level":1,"productIndex":0,"employeesBought":0,)"
                  R"("employeesGifted":1,"maxPeopleInQueue":4,"speedMultiplier":1.0,"costMultiplier":1.0,)"
                  R"("productionMultiplier":1.0,"researchLevel":0,"employeesTimeLeft":null})"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find(R"("ticket":null,"cd":{"sevenDaySignInCD":0,"finishVideoPowerUpTimer":0,"aidVideoCD":0,)"
                  R"("officeFreeGemsCD":0,"vendingMachineCD":0,"efficiencyUpCD":0,"busCD":0,)"
                  R"("ParkingManagerCD":0,"incomeUpCD":0},)"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("shopsBuilded":0,)"), std::string::npos) << text;
    EXPECT_EQ(text.find(R"("templateId":")"), std::string::npos) << "snapshots leave templateId null";

    const SaveModel model = SaveSystem::BuildSaveModel(NewGameInput());
    std::vector<std::string> order;
    for (const auto& [id, zone] : model.zones)
        order.push_back(id);
    // Shops come first, then the parking lot, then the checkouts, each group in the order of the
    // input. A sorted map would put CHECKOUT1 at the front, so this also shows that zones keeps
    // insertion order.
    EXPECT_EQ(order, (std::vector<std::string>{"FRUIT", "MEAT", "PARKING", "CHECKOUT1", "CHECKOUT2",
                                               "CHECKOUT3", "CHECKOUT4"}))
        << "every checkout slot is written, open or not";
    EXPECT_EQ(model.zones.at("CHECKOUT4").level, 0);
}

// Any change to member order, number format or spacing fails here, so a mismatch means that the
// file format itself has changed.
TEST_F(SaveSystemTest, ALaterSnapshotMatchesTheGoldenFileByteForByte) {
    EXPECT_EQ(JsonSystem().SerializeObject(SaveSystem::BuildSaveModel(LaterGameInput())),
              Golden("later_game.bytes"));
}

TEST_F(SaveSystemTest, WrittenLoadedAndWrittenAgainIsByteIdentical) {
    SaveModel model = SaveSystem::BuildSaveModel(LaterGameInput());
    // Members a snapshot leaves at their defaults can still come from an older file.
    model.elapsedTime = 0.3f;
    // Neither 0.1f nor the 0.3f above has an exact binary form, so the text must carry enough
    // digits to give back the very same float.
    model.zones.at("FRUIT").employeesTimeLeft = std::vector<float>{0.1f, 2.5f};
    model.zones.at("MEAT").templateId = "MEAT";
    model.statistics["served"] = 12.0;

    // A save is refused until a load has run. The folder is still empty, so this starts a new game
    // and leaves saving open.
    saves.LoadOrCreateSaveModel(kZoneIds);
    ASSERT_TRUE(saves.SaveNow(model));
    const std::string first = SavedText();
    const std::optional<SaveModel> loaded = saves.LoadLocalSave();
    ASSERT_TRUE(loaded.has_value());
    // Comparing the two texts alone would miss a member that is dropped on writing, as it would be
    // absent from both. Comparing the records catches it.
    EXPECT_EQ(*loaded, model);
    ASSERT_TRUE(saves.SaveNow(*loaded));
    EXPECT_EQ(SavedText(), first);
}

TEST_F(SaveSystemTest, AnOlderSaveGainsTheZonesItLacksUnbuilt) {
    // The file names MEAT before FRUIT and leaves out many members, so the test can tell the
    // file's own order from that of kZoneIds.
    TemporaryFolder::WriteFile(SavePath(), R"({"money":10.0,"zones":{"MEAT":{"id":"MEAT","level":2},)"
                                           R"("FRUIT":{"id":"FRUIT","level":5,"researchLevel":3}}})");
    const SaveModel model = saves.LoadOrCreateSaveModel(kZoneIds);

    std::vector<std::string> order;
    for (const auto& [id, zone] : model.zones)
        order.push_back(id);
    // The two zones of the file keep their places and the six missing ones follow in the order of
    // kZoneIds.
    EXPECT_EQ(order, (std::vector<std::string>{"MEAT", "FRUIT", "CHECKOUT1", "CHECKOUT2", "CHECKOUT3",
                                               "CHECKOUT4", "BAKERY", "PARKING"}));
    EXPECT_EQ(model.zones.at("FRUIT").level, 5);
    EXPECT_EQ(model.zones.at("FRUIT").researchLevel, 3);
    EXPECT_EQ(model.zones.at("MEAT").level, 2);
    EXPECT_EQ(model.zones.at("BAKERY"), GeneratorSaveModel::NewZone("BAKERY"));
    EXPECT_EQ(model.zones.at("PARKING").level, 0) << "an added zone is never built by the repair";
    EXPECT_EQ(model.money, 10.0);
    EXPECT_FALSE(saves.unreadableSave().has_value());
}

TEST_F(SaveSystemTest, ADamagedSaveStartsANewGameAndIsKeptAsideUntouched) {
    const std::string later = JsonSystem().SerializeObject(SaveSystem::BuildSaveModel(LaterGameInput()));
    // Text that does not parse and valid JSON that does not fit the record are treated alike. The
    // list parses but is no object, 1e400 is beyond the largest double, about 1.8e308, and
    // 99999999999 is beyond the largest 32-bit int, 2147483647.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"truncated", later.substr(0, later.size() / 2)},
        {"not JSON", "\x01\x02 garbage \xff"},
        {"a list", "[1,2,3]"},
        {"wrong type", R"({"money":"lots","gems":20})"},
        {"number too large for a double", R"({"money":1e400})"},
        {"number too large for an int", R"({"gems":99999999999})"},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        TemporaryFolder::WriteFile(SavePath(), damaged.text);
        // A new SaveSystem for each case, because the outcome of a load stays in the object and
        // would carry over.
        SaveSystem system;

        EXPECT_EQ(system.LoadOrCreateSaveModel(kZoneIds), SaveModel::CreateInitialModel(kZoneIds));
        ASSERT_TRUE(system.unreadableSave().has_value());
        ASSERT_TRUE(system.unreadableSave()->keptAs.has_value());
        const std::filesystem::path aside = *system.unreadableSave()->keptAs;
        EXPECT_EQ(aside.parent_path(), folder.Path());
        EXPECT_TRUE(aside.filename().string().starts_with("SaveSave.bytes.broken-")) << aside;
        EXPECT_EQ(TemporaryFolder::ReadFile(aside), damaged.text);
        // The damaged file was moved, not copied, so its old path is free and the save below may
        // be written.
        EXPECT_FALSE(std::filesystem::exists(SavePath()));

        ASSERT_TRUE(system.SaveNow(SaveModel::CreateInitialModel(kZoneIds)));
        EXPECT_EQ(TemporaryFolder::ReadFile(aside), damaged.text)
            << "the new game's save leaves the copy alone";
        std::filesystem::remove(aside);
    }
}

TEST_F(SaveSystemTest, ASaveThatCannotBeMovedAsideIsNeverWrittenOver) {
    const std::string damaged = R"({"money":"lots"})";
    TemporaryFolder::WriteFile(SavePath(), damaged);
    FileSystemCalls calls;
    // Imitates a failing system call: -1 as the result, with the reason in errno.
    calls.rename = [](const char*, const char*) {
        errno = EACCES;
        return -1;
    };
    saves.SetFileSystemCalls(calls);

    EXPECT_EQ(saves.LoadOrCreateSaveModel(kZoneIds), SaveModel::CreateInitialModel(kZoneIds));
    ASSERT_TRUE(saves.unreadableSave().has_value());
    EXPECT_FALSE(saves.unreadableSave()->keptAs.has_value());

    // With the real calls back, a rename would succeed again. The refusal below therefore comes
    // from what the load remembered, not from the disk.
    saves.SetFileSystemCalls({});
    EXPECT_FALSE(saves.Save(SaveModel::CreateInitialModel(kZoneIds)));
    EXPECT_FALSE(saves.lastSaveError().empty());
    EXPECT_EQ(SavedText(), damaged);
    EXPECT_EQ(Logged("SAVE OK"), 0);
}

// A file that cannot be read says nothing about its content, so it must not be taken for damage:
// it is neither moved aside nor replaced by a new game.
TEST_F(SaveSystemTest, ASaveThatCannotBeReadStopsTheGameAndIsLeftAsItIs) {
    const std::string text = JsonSystem().SerializeObject(SaveSystem::BuildSaveModel(LaterGameInput()));
    const struct {
        const char* name;
        std::function<void(FileSystemCalls&)> inject;
    } failures[] = {
        {"no permission",
         [](FileSystemCalls& calls) {
             // The capture copies the real open before the assignment replaces it, which lets the
             // lambda pass other paths on. Only the save itself is denied.
             calls.open = [real = calls.open](const char* path, int flags, mode_t mode) {
                 // The comma operator sets errno first and then yields -1 as the result.
                 if (std::string_view(path).ends_with("SaveSave.bytes")) return errno = EACCES, -1;
                 return real(path, flags, mode);
             };
         }},
        {"a failing disk",
         [](FileSystemCalls& calls) {
             calls.read = [](int, void*, size_t) -> ssize_t { return errno = EIO, -1; };
         }},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        TemporaryFolder::WriteFile(SavePath(), text);
        SaveSystem system;
        FileSystemCalls calls;
        failure.inject(calls);
        system.SetFileSystemCalls(calls);

        system.LoadOrCreateSaveModel(kZoneIds);
        ASSERT_TRUE(system.loadFailure().has_value());
        // The first letter of the case name picks the expected error: "no permission" starts with
        // n and means EACCES, the other case means EIO.
        EXPECT_NE(system.loadFailure()->find(std::strerror(failure.name[0] == 'n' ? EACCES : EIO)),
                  std::string::npos)
            << *system.loadFailure();
        EXPECT_FALSE(system.unreadableSave().has_value()) << "an intact save is not damage";
        system.SetFileSystemCalls({});
        EXPECT_FALSE(system.SaveNow(SaveModel::CreateInitialModel(kZoneIds)));
        // An exact match of the folder's names also rules out a copy set aside or a leftover
        // temporary file.
        EXPECT_EQ(folder.Names(), std::set<std::string>{"SaveSave.bytes"});
        EXPECT_EQ(SavedText(), text);
    }
}

TEST_F(SaveSystemTest, ASaveTooLargeToBeOneOfOursStopsTheGameAndIsLeftAsItIs) {
    TemporaryFolder::WriteFile(SavePath(), "{}");
    // Grows the file to 1 GiB, far over the 16 MB limit named in the message. The added part reads
    // as zeros and takes little room where the file system supports sparse files.
    std::filesystem::resize_file(SavePath(), std::uintmax_t{1} << 30);

    saves.LoadOrCreateSaveModel(kZoneIds);
    ASSERT_TRUE(saves.loadFailure().has_value());
    EXPECT_NE(saves.loadFailure()->find("16 MB"), std::string::npos) << *saves.loadFailure();
    EXPECT_FALSE(saves.SaveNow(SaveModel::CreateInitialModel(kZoneIds)));
    EXPECT_EQ(std::filesystem::file_size(SavePath()), std::uintmax_t{1} << 30);
    EXPECT_EQ(folder.Names(), std::set<std::string>{"SaveSave.bytes"});
}

TEST_F(SaveSystemTest, SaveOkIsLoggedOnlyForASaveThatReachedTheDisk) {
    const SaveModel model = SaveSystem::BuildSaveModel(NewGameInput());
    // No load has run yet, so the save is turned down before it touches the disk, and the log says
    // so.
    EXPECT_FALSE(saves.Save(model)) << "not initialised";
    EXPECT_EQ(Logged("CAN NOT SAVE"), 1);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));

    saves.LoadOrCreateSaveModel(kZoneIds);
    ASSERT_TRUE(saves.SaveNow(model));
    EXPECT_EQ(Logged("SAVE OK"), 1);
    EXPECT_TRUE(saves.lastSaveError().empty());
    const std::string saved = SavedText();

    FileSystemCalls full;
    full.write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    saves.SetFileSystemCalls(full);
    // Saves a different game than the one on disk, so that the comparison at the end would notice
    // even a partly replaced file.
    const AtomicFileWriter::Result result = saves.SaveNow(SaveSystem::BuildSaveModel(LaterGameInput()));
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(std::strerror(ENOSPC)), std::string::npos) << result.error;
    EXPECT_EQ(saves.lastSaveError(), result.error);
    EXPECT_EQ(Logged("SAVE OK"), 1) << "a failed save is never reported as done";
    EXPECT_EQ(SavedText(), saved);
}

TEST_F(SaveSystemTest, SaveWritesASnapshotOfTheLiveGame) {
    // One sleeping object carries the whole game, so that none of it starts up by itself.
    GameObject* root = engine->scene().CreateObject("Game");
    root->SetActive(false);
    auto* game = root->AddComponent<GamePlaySytem>();
    auto* system = root->AddComponent<SaveSystem>();
    game->_saveSystem = system;
    // Only the ids are filled in, which is all that listing the zones for a new game needs here.
    for (const std::string& id : kZoneIds)
        game->_generatorStaticModels[id].id = id;
    // Finds no file and therefore gives the game a new record, which the lines below then change
    // as play would.
    system->Init();
    ASSERT_EQ(*game->_saveModel,
              SaveModel::CreateInitialModel(SaveSystem::ZoneIds(game->_generatorStaticModels)));

    game->_saveModel->evolution = 1;
    game->_saveModel->money = 345.5;
    game->_saveModel->gems = 7;
    game->_saveModel->lastIncome = 12.5;
    game->_saveModel->ticket = Ticket{1, 2, 3};
    // The expected snapshot below does not set elapsedTime, so this value must stay in the live
    // record and not reach the file.
    game->_saveModel->elapsedTime = 9.0f;
    // The saved cooldowns come from this static member and not from the record's own cd.
    GamePlaySytem::BuffCd.busCD = 1700000100;

    auto* missions = root->AddComponent<MissionController>();
    missions->mId = {4, 2};
    missions->mProgress = 1;
    game->_missionCtrl = missions;
    auto* achievements = root->AddComponent<AchievementCtrl>();
    achievements->achvProg = {AchievementProgress::Create(3, 2)};
    game->_achvCtrl = achievements;
    auto* events = root->AddComponent<RandomEventCtrl>();
    events->eventProg = EventProgress{5, {{2, "2_1700000000", 4, false}}};
    game->_eventCtrl = events;

    game->marketSystem = root->AddComponent<MarketSystem>();
    auto* view = root->AddComponent<MarketView>();
    game->marketSystem->_view = view;
    // Integer division gives each shop its own numbers: level 12 yields product 1, 4 employees and
    // research 3, level 3 yields 0, 1 and 0. MEAT is listed first to show that the view's order is
    // the one saved.
    for (const auto& [id, level] : {std::pair("MEAT", 3), std::pair("FRUIT", 12), std::pair("BAKERY", 0)}) {
        auto* shop = root->AddComponent<GeneratorModel>();
        shop->id = id;
        shop->level(level);
        shop->ProductIndex = level / 10;
        shop->EmployeesBought = level / 3;
        shop->researchLevel = level / 4;
        view->generatorControllers.emplace_back(id, shop);
    }
    view->_parkingVisualModel = root->AddComponent<ParkingVisualModel>();
    view->_parkingVisualModel->id = "PARKING";
    view->_parkingVisualModel->level = 3;
    view->_parkingVisualModel->researchLevel = 2;
    view->checkOutSystem = root->AddComponent<CheckoutSystem>();
    // The first two checkouts get levels 8 and 7 with product 1; the other two stay unbuilt at 0
    // but must still be saved.
    for (int i = 0; i < 4; ++i) {
        auto* checkout = root->AddComponent<CheckoutModel>();
        checkout->id = "CHECKOUT" + std::to_string(i + 1);
        checkout->level = i < 2 ? 8 - i : 0;
        checkout->ProductIndex = i < 2 ? 1 : 0;
        view->checkOutSystem->checkOutList.push_back(checkout);
    }

    ASSERT_TRUE(system->SaveNow());

    // The expectation goes through the same BuildSaveModel, so this test covers how values are
    // gathered from the live objects, while the golden file covers how they are written.
    SaveSnapshotInput expected;
    expected.evolution = 1;
    expected.money = 345.5;
    expected.gems = 7;
    expected.lastIncome = 12.5;
    expected.cd = GamePlaySytem::BuffCd;
    expected.ticket = Ticket{1, 2, 3};
    // The stamp is taken from the game's clock. The live record's own timestamp stays 0, as the
    // last check shows.
    expected.timestamp = game->NowTime();
    expected.missionList = {4, 2};
    expected.missionProgress = 1;
    expected.achievementProgresses = {AchievementProgress::Create(3, 2)};
    expected.eventProgress = EventProgress{5, {{2, "2_1700000000", 4, false}}};
    expected.shops = {
        {"MEAT", "MEAT", 3, 0, 1, 0}, {"FRUIT", "FRUIT", 12, 1, 4, 3}, {"BAKERY", "BAKERY", 0, 0, 0, 0}};
    expected.parking = {"PARKING", 3, 2};
    expected.checkouts = {{"CHECKOUT1", 8, 1}, {"CHECKOUT2", 7, 1}, {"CHECKOUT3", 0, 0}, {"CHECKOUT4", 0, 0}};
    EXPECT_EQ(SavedText(), JsonSystem().SerializeObject(SaveSystem::BuildSaveModel(expected)));
    EXPECT_EQ(game->_saveModel->elapsedTime, 9.0f) << "the live record is never replaced by the snapshot";
    EXPECT_EQ(game->_saveModel->timestamp, 0);
}

TEST_F(SaveSystemTest, AFullDiskIsLoggedAFewTimesAndItsEndOnce) {
    saves.LoadOrCreateSaveModel(kZoneIds);
    FileSystemCalls full;
    full.write = [](int, const void*, size_t) -> ssize_t { return errno = ENOSPC, -1; };
    saves.SetFileSystemCalls(full);
    const SaveModel model = SaveSystem::BuildSaveModel(NewGameInput());
    // One more than 128, the last power of two to be logged: failures 1, 2, 4, 8, 16, 32, 64 and
    // 128 make eight lines, and the 129th must add none.
    for (int save = 0; save < 129; ++save)
        EXPECT_FALSE(saves.SaveNow(model));
    saves.SetFileSystemCalls({});
    ASSERT_TRUE(saves.SaveNow(model));

    const auto mentions = std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find(std::strerror(ENOSPC)) != std::string::npos;
    });
    EXPECT_EQ(mentions, 8) << "129 failures in a row: the 1st, 2nd, 4th, ... 128th";
    // The closing line carries the full count, including the failures that were not logged one by
    // one.
    EXPECT_EQ(Logged("saving works again after 129 failures in a row"), 1);
    EXPECT_EQ(Logged("SAVE OK"), 1);
}

TEST_F(SaveSystemTest, ASaveNeverWaitsForTheDiskAndTheLastOneIsOnItWhenTheGameCloses) {
    // The disk takes as long as the test says: every sync waits for the gate.
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> open = gate->get_future().share();
    FileSystemCalls slow;
    // The capture takes the real fsync before it is replaced. The shared future can be waited on
    // by any number of syncs, and once the gate opens they all pass at once.
    slow.fsync = [open, real = slow.fsync](int fd) {
        open.wait();
        return real(fd);
    };
    // Declared outside the block because it is compared with the file after the SaveSystem is
    // gone.
    SaveModel later = SaveSystem::BuildSaveModel(LaterGameInput());
    {
        SaveSystem closing;
        closing.LoadOrCreateSaveModel(kZoneIds);
        closing.SetFileSystemCalls(slow);
        // With the disk stuck, a save that waited for it would never return.
        ASSERT_TRUE(closing.Save(SaveSystem::BuildSaveModel(NewGameInput())));
        later.gems = 1;
        ASSERT_TRUE(closing.Save(later));
        later.gems = 2;
        ASSERT_TRUE(closing.Save(later));
        // All three saves were accepted, yet none may be reported as done while the sync is still
        // held.
        EXPECT_EQ(Logged("SAVE OK"), 0);
        // The gate must open before the block ends: closing the SaveSystem waits for the last save
        // to be written, which cannot happen while the sync is blocked.
        gate->set_value();
    }
    EXPECT_EQ(SavedText(), JsonSystem().SerializeObject(later))
        << "the newest save, written before the close";
    // How many of the three saves reach the disk depends on timing, as a newer one may overtake
    // one still waiting. Only the newest is certain, hence at least one.
    EXPECT_GE(Logged("SAVE OK"), 1);
}
