#include "core/MarketView.h"

#include <algorithm>
#include <cmath>

#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/GeneratorStaticModel.h"
#include "core/MarketConfigurationStaticModel.h"
#include "core/MarketSystem.h"
#include "core/ZoneId.h"
#include "meta/GameSDK.h"
#include "meta/TutorialController.h"
#include "persistence/SaveModel.h"
#include "persistence/SaveSystem.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "simulation/CheckoutModel.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/ParkingVisualModel.h"
#include "simulation/TaskQueue.h"

namespace {

constexpr double kSecondsPerMinute = 60.0;
// The path-finding graph is rescanned this long after a new shop stands.
constexpr float kScanSceneDelay = 0.1f;

SaveModel* LiveSave() {
    GamePlaySytem* game = GamePlaySytem::instance;
    return game ? game->_saveModel.get() : nullptr;
}

int Now() {
    return GamePlaySytem::instance->NowTime();
}

// Hiring and the checkouts are paid less their research discount, taken in single precision.
double Discounted(double price, float discount) {
    return price * static_cast<double>(1.0f - discount);
}

} // namespace

MarketView::MarketView() = default;
MarketView::~MarketView() = default;

void MarketView::Deserialize(FieldReader& fields) {
    fields.Read("_shopNameList", _shopNameList);
    fields.ReadRef("_busVideoTips", _busVideoTips);
    fields.ReadRef("_policeModel", _policeModel);
    fields.ReadRef("_studentModel", _studentModel);
    fields.ReadRef("checkOutSystem", checkOutSystem);
}

void MarketView::Start() {
    CheckBusCd();
}

void MarketView::Update(float) {
    // Each minute of uptime is closed once, on the first frame past its end.
    const auto minutes = static_cast<long long>(Engine::Current().time() / kSecondsPerMinute);
    if (minutes <= _closedMinutes) return;
    _closedMinutes = minutes;
    CheckIncome();
}

bool MarketView::IsBuiltNow(std::string_view name) {
    const MarketView* view = MarketSystem::_instance ? MarketSystem::_instance->_view : nullptr;
    return view && view->IsBuild(name);
}

template <class T>
T* MarketView::MakePlainModel() {
    auto model = std::make_unique<T>();
    T* raw = model.get();
    _plainModels.push_back(std::move(model));
    return raw;
}

const GeneratorStaticModel* MarketView::StaticRecord(std::string_view zone) const {
    GamePlaySytem* game = GamePlaySytem::instance;
    if (!game) return nullptr;
    const auto found = game->_generatorStaticModels.find(std::string(zone));
    return found == game->_generatorStaticModels.end() ? nullptr : &found->second;
}

GeneratorSaveModel& MarketView::SavedZone(const std::string& zone) {
    SaveModel& save = *LiveSave();
    if (!save.zones.contains(zone)) save.zones[zone] = GeneratorSaveModel::NewZone(zone);
    return save.zones[zone];
}

void MarketView::Init() {
    generatorControllers.clear();
    _parkingVisualModel = nullptr;
    if (checkOutSystem) checkOutSystem->checkOutList.clear();
    _plainModels.clear();
    SaveModel* save = LiveSave();
    GamePlaySytem* game = GamePlaySytem::instance;
    if (!save || !game) {
        Log::Error("MarketView: no live save; the market stays empty");
        return;
    }
    for (const auto& [zone, entry] : save->zones) {
        if (!StaticRecord(zone))
            Log::Warning("MarketView: the save holds the unknown zone \"", zone, "\"; it is left out");
    }

    if (const GeneratorStaticModel* record = StaticRecord(ZoneId::kParking)) {
        _parkingVisualModel = MakePlainModel<ParkingVisualModel>();
        _parkingVisualModel->Init(SavedZone(std::string(ZoneId::kParking)), *record);
    } else {
        Log::Error("MarketView: the static data has no \"PARKING\"; the market has no parking lot");
    }

    // Built shops first, as the save lists them; then the shops still to build, in the order the static data
    // was loaded in, which is the building order.
    for (const auto& [zone, entry] : save->zones) {
        const GeneratorStaticModel* record = StaticRecord(zone);
        if (!record || zone == ZoneId::kParking || ZoneId::IsCheckout(zone) || entry.level < 1) continue;
        auto* model = MakePlainModel<GeneratorModel>();
        model->Init(entry, *record);
        generatorControllers.emplace_back(zone, model);
    }
    for (const std::string& zone : game->modelIDList) {
        const GeneratorStaticModel* record = StaticRecord(zone);
        if (!record || zone == ZoneId::kParking || ZoneId::IsCheckout(zone) || FindModel(zone)) continue;
        auto* model = MakePlainModel<GeneratorModel>();
        model->Init(*record);
        generatorControllers.emplace_back(zone, model);
    }
    AddCheckouts();
    BuildExtra();
}

void MarketView::AddCheckouts() {
    if (!checkOutSystem) {
        Log::Error("MarketView: no checkout system; the market has no checkouts");
        return;
    }
    const SaveModel& save = *LiveSave();
    // Counter n always sits at index n - 1, which is also the zone its state is saved under.
    for (int number = 1; number <= MarketConfigurationStaticModel::maxCashiers; ++number) {
        const std::string zone = ZoneId::Checkout(number);
        const GeneratorStaticModel* record = StaticRecord(zone);
        if (!record) {
            Log::Error("MarketView: the static data has no \"", zone, "\"");
            break;
        }
        auto* checkout = MakePlainModel<CheckoutModel>();
        const auto saved = save.zones.find(zone);
        if (saved != save.zones.end() && saved->second.level > 0) {
            checkout->Init(saved->second, *record);
        } else {
            checkout->Init(*record);
        }
        checkOutSystem->checkOutList.push_back(checkout);
    }
}

double MarketView::money() const {
    const SaveModel* save = LiveSave();
    return save ? save->money : 0.0;
}

void MarketView::ModifyMoney(double amount) {
    SaveModel* save = LiveSave();
    if (!save) return;
    // One bad number would stay in the save for good.
    if (!std::isfinite(amount)) {
        Log::Error("MarketView: refused to add ", amount, " to the money");
        return;
    }
    save->money += amount;
}

int MarketView::gems() const {
    const SaveModel* save = LiveSave();
    return save ? save->gems : 0;
}

void MarketView::gems(int value) {
    if (SaveModel* save = LiveSave()) save->gems = value;
}

bool MarketView::IsBuild(std::string_view name) const {
    const SaveModel* save = LiveSave();
    if (!save) return false;
    // A zone the save does not know (an older save) is not built.
    const auto found = save->zones.find(std::string(name));
    return found != save->zones.end() && found->second.level > 0;
}

GeneratorModel* MarketView::GetGeneratorModel(std::string_view zone) const {
    return FindModel(zone);
}

GeneratorModel* MarketView::FindModel(std::string_view id) const {
    for (const auto& [zone, model] : generatorControllers) {
        if (zone == id) return model;
    }
    return nullptr;
}

int MarketView::GetShopBuildCount() const {
    return static_cast<int>(std::count_if(generatorControllers.begin(), generatorControllers.end(),
                                          [](const auto& entry) { return entry.second->level() > 0; }));
}

int MarketView::GetBuildIndex(std::string_view name) const {
    const auto found = std::find(_shopNameList.begin(), _shopNameList.end(), name);
    return found == _shopNameList.end() ? 0 : static_cast<int>(found - _shopNameList.begin());
}

std::string MarketView::FindPreviosShop(std::string_view id) const {
    if (_shopNameList.empty()) return {};
    const auto last = std::find(_shopNameList.rbegin(), _shopNameList.rend(), id);
    if (last == _shopNameList.rend()) return _shopNameList.front();
    const auto position = static_cast<size_t>(_shopNameList.rend() - last - 1);
    return _shopNameList[position == 0 ? 0 : position - 1];
}

bool MarketView::IsShopUnlocked(std::string_view shopId) const {
    const GeneratorModel* previous = FindModel(FindPreviosShop(shopId));
    return previous && previous->level() > 0;
}

bool MarketView::CanBuildNewShop() const {
    for (const std::string& shop : _shopNameList) {
        const GeneratorModel* model = FindModel(shop);
        const GeneratorStaticModel* record = StaticRecord(shop);
        if (model && record && model->level() < 1 && record->build_cost <= money()) return true;
    }
    return false;
}

bool MarketView::isOfficeFreeGemsCdOver() const {
    return GamePlaySytem::BuffCd.officeFreeGemsCD < Now();
}

bool MarketView::inEfficiencyUpTime() const {
    return Now() < GamePlaySytem::BuffCd.efficiencyUpCD;
}

void MarketView::CheckBusCd() {
    Engine::Current().scheduler().Cancel(_busTipsCall);
    const int left = GamePlaySytem::BuffCd.busCD - Now();
    if (left < 1) {
        ShowBusTips();
        return;
    }
    busTipsShown = false;
    if (_busVideoTips) _busVideoTips->SetActive(false);
    _busTipsCall = Engine::Current().scheduler().DelayedCall(
        static_cast<float>(left), [this] { ShowBusTips(); },
        gameObject() ? gameObject()->LifetimeToken() : std::weak_ptr<const void>());
}

void MarketView::ShowBusTips() {
    busTipsShown = true;
    if (_busVideoTips) _busVideoTips->SetActive(true);
}

void MarketView::BuildExtra() {
    const GamePlaySytem* game = GamePlaySytem::instance;
    if (!game) return;
    if (_policeModel) _policeModel->SetActive(game->_buildPoliceStation);
    if (_studentModel) _studentModel->SetActive(game->_vendingImprove > 0.0f);
}

void MarketView::CheckIncome() {
    SaveModel* save = LiveSave();
    if (save && _incomeTemp > kMinuteIncomeFloor) {
        save->lastIncome = _incomeTemp;
        SaveGame();
    }
    _incomeTemp = 0.0;
}

double MarketView::CalculateProfits() const {
    const SaveModel* save = LiveSave();
    return save ? save->lastIncome : 0.0;
}

double MarketView::SimulateMarketProduction(int startTimestamp, int endTimestamp) const {
    if (endTimestamp <= startTimestamp) return 0.0;
    const long long away = static_cast<long long>(endTimestamp) - startTimestamp;
    const long long minutes =
        std::min<long long>(away / static_cast<long long>(kSecondsPerMinute), kMaxOfflineMinutes);
    return CalculateProfits() * static_cast<double>(minutes);
}

void MarketView::LevelUpGenerator(const std::string& zone, bool /*updateVisuals*/) {
    if (ZoneId::IsCheckout(zone)) {
        CheckoutModel* checkout = CheckoutAt(zone);
        if (!checkout) return;
        // A counter is hired at its own price; levelling is for hired counters below the top.
        if (checkout->level < 1 || checkout->level >= checkout->MaxLevel) {
            Log::Warning("MarketView: checkout ", zone, " at level ", checkout->level, " of ",
                         checkout->MaxLevel, " cannot level up");
            return;
        }
        const double price = checkout->GetLevelUpPrice(checkout->level);
        if (price > money()) return;
        ModifyMoney(-price);
        checkout->level += 1;
        SaveGame();
        return;
    }
    GeneratorModel* shop = FindModel(zone);
    if (!shop) {
        Log::Warning("MarketView: no shop \"", zone, "\" to level up");
        return;
    }
    // A shop is built with the market's next stage, and stops at its last level.
    if (shop->level() < 1 || !shop->CanLevelUp()) {
        Log::Warning("MarketView: shop ", zone, " at level ", shop->level(), " of ", shop->MaxLevel,
                     " cannot level up");
        return;
    }
    const int current = shop->level();
    const double price = shop->GetLevelUpPrice(current);
    if (price > money()) return;
    ModifyMoney(-price);
    shop->level(current + 1);
    shop->BuildOrLevelUp(true);
    SaveGame();
}

void MarketView::BuyEmployeeToGenerator(const std::string& zone) {
    const float discount = GamePlaySytem::instance->_reduceSalaryCost;
    if (zone == ZoneId::kParking) {
        ParkingVisualModel* lot = _parkingVisualModel;
        // Past the last lot there is no template to build and no price to pay.
        if (!lot || !lot->canUpgrade()) {
            Log::Warning("MarketView: the parking lot cannot be upgraded further");
            return;
        }
        const double cost = lot->GetCostForUpgrade();
        if (!(cost < money())) return;
        ModifyMoney(-Discounted(cost, discount));
        TaskQueue::Instance().SetTask(std::string(TaskQueue::kBackMenu), [this] { BuildParkingAction(); });
        return;
    }
    GeneratorModel* shop = FindModel(zone);
    // Beyond the shop's places a hired employee would have nowhere to work.
    if (!shop || shop->level() < 1 || !shop->CanBuyEmployees()) {
        Log::Warning("MarketView: shop \"", zone, "\" cannot take another employee");
        return;
    }
    const double cost = shop->GetCostNextEmployee();
    if (!(cost < money())) return;
    ModifyMoney(-Discounted(cost, discount));
    shop->EmployeesBought += 1;
    shop->NewEmployee();
    SaveGame();
}

bool MarketView::LevelUpResearch(const std::string& zone) {
    if (zone == ZoneId::kParking) {
        ParkingVisualModel* lot = _parkingVisualModel;
        if (!lot || !lot->CanLevelUpResearch()) return false;
        const double cost = lot->NextLevelResearchCost();
        if (money() < cost) return false;
        lot->researchLevel += 1;
        ModifyMoney(-cost);
        SaveGame();
        return true;
    }
    GeneratorModel* shop = FindModel(zone);
    // An unbuilt shop shows its research as waiting for the building.
    if (!shop || shop->level() < 1 || !shop->CanLevelUpResearch()) return false;
    const double cost = shop->NextLevelResearchCost();
    if (money() < cost) return false;
    shop->researchLevel += 1;
    ModifyMoney(-cost);
    SaveGame();
    return true;
}

void MarketView::UpgradeCheckout(const std::string& zone) {
    CheckoutModel* checkout = CheckoutAt(zone);
    const GeneratorStaticModel* record = StaticRecord(zone);
    if (!checkout || !record) return;
    // Hiring again would charge once more and drop the counter back to level 1.
    if (checkout->level > 0) {
        Log::Warning("MarketView: checkout ", zone, " is already hired");
        return;
    }
    const double cost = record->build_cost;
    if (cost > money()) return;
    ModifyMoney(-Discounted(cost, GamePlaySytem::instance->_reduceCashierCost));
    GeneratorSaveModel& saved = SavedZone(zone);
    saved.level = 1;
    checkout->Init(saved, *record);
    SaveGame();
}

CheckoutModel* MarketView::CheckoutAt(const std::string& zone) const {
    const int number = ZoneId::FirstNumber(zone);
    if (!checkOutSystem || number < 1 || number > static_cast<int>(checkOutSystem->checkOutList.size())) {
        Log::Warning("MarketView: no checkout \"", zone, "\"");
        return nullptr;
    }
    return checkOutSystem->checkOutList[static_cast<size_t>(number - 1)];
}

void MarketView::BuildParkingAction() {
    UpgradeParking();
}

void MarketView::UpgradeParking() {
    ParkingVisualModel* lot = _parkingVisualModel;
    const GeneratorStaticModel* record = StaticRecord(ZoneId::kParking);
    if (!lot || !record) return;
    const int level = lot->level;
    const int researchLevel = lot->researchLevel;
    GeneratorSaveModel& saved = SavedZone(std::string(ZoneId::kParking));
    saved.level = level + 1;
    saved.researchLevel = researchLevel;
    lot->Init(saved, *record);
    SaveGame();
}

void MarketView::BuildNextShop() {
    // Without the money or without a next shop nothing is built: the new shop is not a gift.
    if (!BuildNewMarket()) return;
    BuildNewShop();
}

bool MarketView::BuildNewMarket() {
    SaveModel* save = LiveSave();
    if (!save) return false;
    const size_t next = static_cast<size_t>(save->evolution) + 1;
    if (save->evolution < 0 || next >= _shopNameList.size()) {
        Log::Warning("MarketView: every shop of the market is built");
        return false;
    }
    const GeneratorStaticModel* record = StaticRecord(_shopNameList[next]);
    if (!record) {
        Log::Error("MarketView: the static data has no shop \"", _shopNameList[next], "\"");
        return false;
    }
    const double price = record->build_cost;
    if (money() < price) return false;
    ModifyMoney(-price);
    save->evolution += 1;
    return true;
}

void MarketView::BuildNewShop() {
    SaveModel* save = LiveSave();
    const std::string& shop = _shopNameList[static_cast<size_t>(save->evolution)];
    const GeneratorStaticModel* record = StaticRecord(shop);
    GeneratorModel* model = FindModel(shop);
    if (!model) {
        model = MakePlainModel<GeneratorModel>();
        generatorControllers.emplace_back(shop, model);
    }
    GeneratorSaveModel& saved = SavedZone(shop);
    saved.level = 1;
    model->Init(saved, *record);
    ScanScene();
}

void MarketView::ScanScene() {
    const std::string shop = _shopNameList[static_cast<size_t>(LiveSave()->evolution)];
    Engine::Current().scheduler().DelayedCall(
        kScanSceneDelay,
        [this, shop] {
            if (shop == ZoneId::kMeat && TutorialController::_instance)
                TutorialController::_instance->CheckLatterGuide();
            SaveGame();
            if (GameSDK::_instance) GameSDK::_instance->ShowRateGame();
        },
        gameObject() ? gameObject()->LifetimeToken() : std::weak_ptr<const void>());
}

void MarketView::SaveGame() const {
    GamePlaySytem* game = GamePlaySytem::instance;
    if (game && game->_saveSystem) game->_saveSystem->Save();
}
