/*
 * Builds the market from the live save and carries out its purchases. Init makes the lot and the
 * market building first, then stands shops and counters at that building's points; without
 * placement points it makes models of numbers alone. A zone purchase starts from its Quote method,
 * goes ahead on the affordable flag, and pays through ModifyMoney, which keeps the ledger and
 * tells the listeners. New shop looks and bigger lots wait for the menu to close and may finish in
 * the build effect's callback, so one purchase can span many frames. Update closes each minute's
 * income, the rate for offline earnings.
 */
#include "core/MarketView.h"

#include "persistence/DateTimeExtensions.h"

#include <algorithm>
#include <cmath>

#include "common/TextLocalizeWorldLabel.h"
#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/GeneratorStaticModel.h"
#include "core/MarketConfigurationStaticModel.h"
#include "core/MarketSystem.h"
#include "core/MenuOpeners.h"
#include "core/ZoneId.h"
#include "meta/GameSDK.h"
#include "meta/TutorialController.h"
#include "persistence/SaveModel.h"
#include "persistence/SaveSystem.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PathFinder.h"
#include "platform/RenderSettings.h"
#include "platform/Scene.h"
#include "simulation/CarController.h"
#include "simulation/CarMovementView.h"
#include "simulation/CheckoutModel.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/EmployeeController.h"
#include "simulation/ParkingQueueSlot.h"
#include "simulation/ParkingVisualModel.h"
#include "simulation/PeopleController.h"
#include "simulation/PeopleView.h"
#include "simulation/RunStatistics.h"
#include "simulation/TaskQueue.h"
#include "world/BuildEffet.h"
#include "world/CameraMovementController.h"
#include "world/MarketVisualModel.h"
#include "world/PopTipsController.h"
#include "world/SelectController.h"

namespace {

constexpr double kSecondsPerMinute = 60.0;
// The path-finding graph is rescanned this long after a new shop stands.
constexpr float kScanSceneDelay = 0.1f;
// The tip over the bus stop's video.
constexpr const char* kBusTip = "BUS";
// The lot's build effect plays this far up the lot from its placement point, in its middle.
constexpr float kParkingEffectAhead = 14.0f;
// The decoration around the market, loaded beside the game scene.
constexpr const char* kDecorationScene = "MarketView";
// Besides the sun, the market gets a grey light from all around.
constexpr Color kAmbientLight{0.85f, 0.85f, 0.85f, 1.0f};
constexpr const char* kTemplateFolder = "supermarket/";
constexpr const char* kMarketTemplate = "supermarket/market/market_lvl_";
// The lot's sanitation worker, a child of every lot.
constexpr const char* kSanitationWorker = "SANITATIONWORKER";

// Runs `action` on the next frame, never on this one: a call made during a frame's updates comes back in the
// same frame's delayed calls and waits once more, one made among the delayed calls waits for the next frame.
void OnNextFrame(std::function<void()> action, const std::weak_ptr<const void>& link) {
    Scheduler& scheduler = Engine::Current().scheduler();
    const uint64_t frame = Engine::Current().frameCount();
    scheduler.DelayedCall(
        0.0f,
        [frame, action = std::move(action), link] {
            if (Engine::Current().frameCount() != frame) {
                action();
                return;
            }
            Engine::Current().scheduler().DelayedCall(0.0f, action, link);
        },
        link);
}

// A shop is tapped for its menu through its selection handle; an object made without one gets it.
void GiveShopHandle(GeneratorModel& shop) {
    GameObject* object = shop.gameObject();
    if (object && !object->GetComponent<SelectController>())
        object->AddComponent<SelectController>()->type = SelectController::eType::ZONE;
}

// Hiring and the checkouts are paid less their research discount, taken in single precision.
double Discounted(double price, float discount) {
    // A price of 1000 with a discount of 0.25 is charged as 750.
    return price * static_cast<double>(1.0f - discount);
}

float SalaryDiscount() {
    return GamePlaySytem::instance ? GamePlaySytem::instance->_reduceSalaryCost : 0.0f;
}

float CashierDiscount() {
    return GamePlaySytem::instance ? GamePlaySytem::instance->_reduceCashierCost : 0.0f;
}

// A money quote; `passes` is the purchase's own check of the money against the shown price.
PurchaseQuote MoneyQuote(double shownPrice, double chargedPrice, bool available, bool passes) {
    // The affordable flag already includes availability, so a purchase needs to test that one flag
    // before it changes anything.
    return PurchaseQuote{Currency::Normal, shownPrice, chargedPrice, available, available && passes};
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
    fields.ReadRef("parkingPosition", parkingPosition);
    fields.ReadRef("marketPosition", marketPosition);
    fields.ReadRef("buildEffet", buildEffet);
    fields.ReadRef("ptc", ptc);
}

// The cleaner is looked up in the market building and the sanitation worker in the lot, both made
// by Init. While these are missing, the two calls return without effect.
void MarketView::Start() {
    CheckCleaner();
    CheckBusCd();
    if (ptc) ptc->Init(this);
    const GamePlaySytem* game = GamePlaySytem::instance;
    FixedSanitationWorker(game && game->_increaseCarNum > 0.0f);
}

void MarketView::Update(float) {
    // Each minute of uptime is closed once, on the first frame past its end.
    const auto minutes = static_cast<long long>(Engine::Current().time() / kSecondsPerMinute);
    // At 125 seconds of uptime the minute count is 2, so the second minute closes on the first
    // frame at or past 120 seconds. A frame long enough to cross several minute ends closes them
    // together, as one.
    if (minutes <= _closedMinutes) return;
    _closedMinutes = minutes;
    CheckIncome();
}

MarketView* MarketView::Current() {
    return MarketSystem::_instance ? MarketSystem::_instance->_view : nullptr;
}

bool MarketView::IsBuiltNow(std::string_view name) {
    const MarketView* view = Current();
    return view && view->IsBuild(name);
}

template <class T>
T* MarketView::MakePlainModel() {
    // The view owns the model through _plainModels until the next Init. The raw pointer handed out
    // survives growth of that list, because the list moves the owning pointers and not the models.
    // A plain model stays owned here even after a built one has taken its place in the market.
    auto model = std::make_unique<T>();
    T* raw = model.get();
    _plainModels.push_back(std::move(model));
    return raw;
}

template <class T>
T* MarketView::MakeZoneModel(const std::string& zone, const GeneratorStaticModel& record, int stage) {
    GameObject* object = MakeZoneObject(zone, record, stage);
    // A template that cannot be made still gives a model, one without an object in the scene.
    // Callers can therefore run Init on the result without a null check, and the economy works
    // where the visuals are missing.
    if (!object) return MakePlainModel<T>();
    T* model = object->GetComponent<T>();
    return model ? model : object->AddComponent<T>();
}

GameObject* MarketView::MakeZoneObject(const std::string& zone, const GeneratorStaticModel& record,
                                       int stage) {
    if (!parkingPosition || !marketPosition) return nullptr;
    const std::string name = kTemplateFolder + record._visualLevelPrefab + "_" + std::to_string(stage);
    GameObject* object = Engine::Current().prefabs().Instantiate(name, parkingPosition->parent());
    if (!object) return nullptr;
    PlaceZone(*object, zone);
    return object;
}

void MarketView::PlaceZone(GameObject& object, std::string_view zone) const {
    // The position comes from the current market building, so _currentViewModel has to be set
    // before a zone is placed. A zone the building does not know keeps the position it had, and
    // takes the market's rotation all the same.
    if (Transform* point = GetTransformForZone(zone)) {
        object.transform().SetPosition(point->position());
    } else {
        Log::Warning("MarketView: the market building has no place for \"", zone, "\"");
    }
    if (marketPosition) object.transform().SetRotation(marketPosition->rotation());
}

ParkingVisualModel* MarketView::MakeParkingLot(const GeneratorStaticModel& record, int level) {
    if (!parkingPosition || !marketPosition) return MakePlainModel<ParkingVisualModel>();
    // The lot's template is numbered by its level, while a shop's is numbered by its product index
    // plus one. The lot also stands at its own placement point and not at a point of the market
    // building, so it can be made before the building.
    const std::string name = kTemplateFolder + record._visualLevelPrefab + "_" + std::to_string(level);
    GameObject* object = Engine::Current().prefabs().Instantiate(
        name, marketPosition->parent(), parkingPosition->position(), marketPosition->rotation());
    if (!object) return MakePlainModel<ParkingVisualModel>();
    auto* lot = object->GetComponent<ParkingVisualModel>();
    return lot ? lot : object->AddComponent<ParkingVisualModel>();
}

MarketVisualModel* MarketView::MakeMarketBuilding(int stage) {
    if (!marketPosition) return nullptr;
    GameObject* object = Engine::Current().prefabs().Instantiate(
        kMarketTemplate + std::to_string(stage), marketPosition->parent(), marketPosition->position(),
        marketPosition->rotation());
    if (!object) return nullptr;
    auto* model = object->GetComponent<MarketVisualModel>();
    if (!model) model = object->AddComponent<MarketVisualModel>();
    model->Init(_shopNameList);
    return model;
}

Transform* MarketView::GetTransformForZone(std::string_view zone) const {
    return _currentViewModel ? _currentViewModel->Find(zone) : nullptr;
}

const GeneratorStaticModel* MarketView::StaticRecord(std::string_view zone) const {
    GamePlaySytem* game = GamePlaySytem::instance;
    if (!game) return nullptr;
    const auto found = game->_generatorStaticModels.find(std::string(zone));
    // The pointer leads into the dictionary itself, which keeps its entries in a vector: adding or
    // removing a record would leave it dangling.
    return found == game->_generatorStaticModels.end() ? nullptr : &found->second;
}

GeneratorSaveModel& MarketView::SavedZone(const std::string& zone) {
    SaveModel& save = *GamePlaySytem::LiveSave();
    // A zone the save does not hold yet gets a fresh entry first. The result refers into the live
    // save, so what callers write to it is part of the next save. There is no check for a missing
    // save here; callers make sure of it beforehand.
    if (!save.zones.contains(zone)) save.zones[zone] = GeneratorSaveModel::NewZone(zone);
    return save.zones[zone];
}

void MarketView::Init() {
    // The lists let go of their pointers before _plainModels is cleared, because that clearing
    // destroys the models some of them point to.
    generatorControllers.clear();
    _parkingVisualModel = nullptr;
    _currentViewModel = nullptr;
    if (checkOutSystem) checkOutSystem->checkOutList.clear();
    _plainModels.clear();
    SaveModel* save = GamePlaySytem::LiveSave();
    GamePlaySytem* game = GamePlaySytem::instance;
    if (!save || !game) {
        Log::Error("MarketView: no live save; the market stays empty");
        return;
    }
    for (const auto& [zone, entry] : save->zones) {
        if (!StaticRecord(zone))
            Log::Warning("MarketView: the save holds the unknown zone \"", zone, "\"; it is left out");
    }
    // A market without placement points is a model of the economy only (tests of the numbers).
    if (marketPosition) {
        if (!Engine::Current().LoadScene(kDecorationScene, true))
            Log::Warning("MarketView: the decoration scene \"", kDecorationScene, "\" is missing");
        Engine::Current().Shared<RenderSettings>().ambientLight = kAmbientLight;
    }
    // The order matters: BuildVisuals makes the market building, and BuildMarketVisual asks that
    // building where each built shop and opened counter stands.
    BuildVisuals();
    BuildMarketVisual();
    BuildExtra();
}

void MarketView::BuildVisuals() {
    if (const GeneratorStaticModel* record = StaticRecord(ZoneId::kParking)) {
        GeneratorSaveModel& saved = SavedZone(std::string(ZoneId::kParking));
        _parkingVisualModel = MakeParkingLot(*record, saved.level);
        _parkingVisualModel->Init(saved, *record);
    } else {
        Log::Error("MarketView: the static data has no \"PARKING\"; the market has no parking lot");
    }
    // Evolution is the index of the newest shop in _shopNameList, and building stages count from
    // 1: evolution 0 loads "supermarket/market/market_lvl_1".
    _currentViewModel = MakeMarketBuilding(GamePlaySytem::LiveSave()->evolution + 1);
}

void MarketView::BuildMarketVisual() {
    const SaveModel& save = *GamePlaySytem::LiveSave();
    // Built shops first, as the save lists them; then the shops still to build, in the order the static data
    // was loaded in, which is the building order.
    for (const auto& [zone, entry] : save.zones) {
        const GeneratorStaticModel* record = StaticRecord(zone);
        if (!record || zone == ZoneId::kParking || ZoneId::IsCheckout(zone) || entry.level < 1) continue;
        // Stages count from 1 and product indexes from 0, so a shop on product index 2 is made
        // from its stage 3 template.
        auto* model = MakeZoneModel<GeneratorModel>(zone, *record, entry.productIndex + 1);
        model->Init(entry, *record);
        GiveShopHandle(*model);
        generatorControllers.emplace_back(zone, model);
    }
    for (const std::string& zone : GamePlaySytem::instance->modelIDList) {
        const GeneratorStaticModel* record = StaticRecord(zone);
        // FindModel passes over the shops added by the loop above, so a zone gets one entry here
        // even when it is both saved and in the static data.
        if (!record || zone == ZoneId::kParking || ZoneId::IsCheckout(zone) || FindModel(zone)) continue;
        // Shops still to build are in the list too, as plain models without an object. Quotes and
        // unlock checks can then ask for their level and price like those of any other shop.
        auto* model = MakePlainModel<GeneratorModel>();
        model->Init(*record);
        generatorControllers.emplace_back(zone, model);
    }
    AddCheckouts();
}

void MarketView::AddCheckouts() {
    if (!checkOutSystem) {
        Log::Error("MarketView: no checkout system; the market has no checkouts");
        return;
    }
    const SaveModel& save = *GamePlaySytem::LiveSave();
    // Counter n always sits at index n - 1, which is also the zone its state is saved under.
    for (int number = 1; number <= MarketConfigurationStaticModel::maxCashiers; ++number) {
        const std::string zone = ZoneId::Checkout(number);
        const GeneratorStaticModel* record = StaticRecord(zone);
        if (!record) {
            Log::Error("MarketView: the static data has no \"", zone, "\"");
            // Stopping here rather than going on keeps number and index in step: were counter 2
            // left out and counter 3 added, counter 3 would sit at index 1 and be taken for
            // counter 2.
            break;
        }
        const auto saved = save.zones.find(zone);
        CheckoutModel* checkout = nullptr;
        if (saved != save.zones.end() && saved->second.level > 0) {
            checkout = MakeZoneModel<CheckoutModel>(zone, *record, saved->second.productIndex + 1);
            checkout->Init(saved->second, *record);
        } else {
            checkout = MakePlainModel<CheckoutModel>();
            checkout->Init(*record);
        }
        checkOutSystem->checkOutList.push_back(checkout);
    }
}

double MarketView::money() const {
    const SaveModel* save = GamePlaySytem::LiveSave();
    return save ? save->money : 0.0;
}

void MarketView::ModifyMoney(double amount) {
    SaveModel* save = GamePlaySytem::LiveSave();
    if (!save) return;
    // One bad number would stay in the save for good.
    if (!std::isfinite(amount)) {
        Log::Error("MarketView: refused to add ", amount, " to the money");
        return;
    }
    // There is no floor at zero here. The purchase methods check their quote before they pay, and
    // that check is what keeps the money from going negative.
    save->money += amount;
    // The run's ledger sees every change of the money, whatever made it.
    RunStatistics& ledger = Engine::Current().Shared<RunStatistics>();
    if (amount >= 0.0) {
        ledger.credited += amount;
    } else {
        // The amount is negative in this branch, so subtracting it adds the cost: a change of -50
        // raises purchases by 50.
        ledger.purchases -= amount;
    }
    // Sent after the save has changed, so a listener that asks for the money itself gets the same
    // amount it was sent.
    SendNotice();
}

void MarketView::SendNotice() {
    notice.SendMoneyNotice(money());
}

int MarketView::gems() const {
    const SaveModel* save = GamePlaySytem::LiveSave();
    return save ? save->gems : 0;
}

void MarketView::Pay(double amount) {
    ModifyMoney(-amount);
}

void MarketView::Rescan() {
    if (PathFinder::instance) PathFinder::instance->Scan();
}

void MarketView::gems(int value) {
    SaveModel* save = GamePlaySytem::LiveSave();
    if (!save) return;
    RunStatistics& ledger = Engine::Current().Shared<RunStatistics>();
    // Taken in 64 bits, because the distance between two 32-bit counts may not fit in 32: from
    // -2,000,000,000 to 2,000,000,000 it is 4,000,000,000.
    const long long change = static_cast<long long>(value) - save->gems;
    if (change >= 0) {
        ledger.gems_credited += change;
    } else {
        ledger.gems_spent -= change;
    }
    save->gems = value;
}

bool MarketView::IsBuild(std::string_view name) const {
    const SaveModel* save = GamePlaySytem::LiveSave();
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
    // Counted from the models and not from the save's evolution: a shop that is paid for but still
    // under its build effect does not count until BuildNewShop puts its model in the list.
    return static_cast<int>(std::count_if(generatorControllers.begin(), generatorControllers.end(),
                                          [](const auto& entry) { return entry.second->level() > 0; }));
}

int MarketView::GetBuildIndex(std::string_view name) const {
    const auto found = std::find(_shopNameList.begin(), _shopNameList.end(), name);
    // An unknown name gives 0, the same as the first shop, so the caller has to know that the name
    // is in the list.
    return found == _shopNameList.end() ? 0 : static_cast<int>(found - _shopNameList.begin());
}

std::string MarketView::FindPreviosShop(std::string_view id) const {
    if (_shopNameList.empty()) return {};
    // With shops A, B and C, looking for C gives position 2 and returns B. A has nothing before it
    // and returns itself, and an unknown id also returns A. The search runs from the end, so of
    // two equal names the later one counts.
    const auto last = std::find(_shopNameList.rbegin(), _shopNameList.rend(), id);
    if (last == _shopNameList.rend()) return _shopNameList.front();
    const auto position = static_cast<size_t>(_shopNameList.rend() - last - 1);
    return _shopNameList[position == 0 ? 0 : position - 1];
}

bool MarketView::IsShopUnlocked(std::string_view shopId) const {
    // For the first shop the previous one is that shop itself, so the question becomes whether it
    // is built.
    const GeneratorModel* previous = FindModel(FindPreviosShop(shopId));
    return previous && previous->level() > 0;
}

bool MarketView::CanBuildNewShop() const {
    for (const std::string& shop : _shopNameList) {
        const GeneratorModel* model = FindModel(shop);
        const GeneratorStaticModel* record = StaticRecord(shop);
        // Any unbuilt shop in the list counts, not just the next in line, and money equal to the
        // price is enough.
        if (model && record && model->level() < 1 && record->build_cost <= money()) return true;
    }
    return false;
}

bool MarketView::isOfficeFreeGemsCdOver() const {
    // The comparison is strict: at the very moment the cooldown ends it still counts as running.
    return GamePlaySytem::BuffCd.officeFreeGemsCD < GamePlaySytem::CurrentTime();
}

bool MarketView::inEfficiencyUpTime() const {
    return GamePlaySytem::CurrentTime() < GamePlaySytem::BuffCd.efficiencyUpCD;
}

void MarketView::CheckCleaner() {
    Transform* cleaner = GetTransformForZone(ZoneId::kCleaner);
    if (!cleaner) return;
    // The boost may have been prolonged since the last call. Without cancelling, the earlier timer
    // would hide the cleaner at the old end while the boost still runs.
    Engine::Current().scheduler().Cancel(_cleanerCall);
    const int left = DateTimeExtensions::SecondsBetween(GamePlaySytem::CurrentTime(),
                                                        GamePlaySytem::BuffCd.efficiencyUpCD);
    if (left < 1) {
        HideCleaner();
        return;
    }
    cleaner->gameObject()->SetActive(true);
    _cleanerCall = Engine::Current().scheduler().DelayedCall(
        static_cast<float>(left), [this] { HideCleaner(); },
        gameObject() ? gameObject()->LifetimeToken() : std::weak_ptr<const void>());
}

void MarketView::HideCleaner() {
    // Looked up again at this moment instead of being kept from CheckCleaner, because a new market
    // building may have replaced the one that held the cleaner.
    if (Transform* cleaner = GetTransformForZone(ZoneId::kCleaner)) cleaner->gameObject()->SetActive(false);
}

void MarketView::FixedSanitationWorker(bool isShow) {
    if (!_parkingVisualModel || !_parkingVisualModel->gameObject()) return;
    if (Transform* worker = _parkingVisualModel->transform()->Find(kSanitationWorker))
        worker->gameObject()->SetActive(isShow);
}

void MarketView::CheckBusCd() {
    // A single pending call is kept: one left from an earlier cooldown would bring the tip back
    // before the new cooldown is over.
    Engine::Current().scheduler().Cancel(_busTipsCall);
    const int left =
        DateTimeExtensions::SecondsBetween(GamePlaySytem::CurrentTime(), GamePlaySytem::BuffCd.busCD);
    if (left < 1) {
        ShowBusTips();
        return;
    }
    busTipsShown = false;
    if (_busVideoTips) _busVideoTips->SetActive(false);
    if (ptc) ptc->ShowTip(kBusTip, false);
    _busTipsCall = Engine::Current().scheduler().DelayedCall(
        static_cast<float>(left), [this] { ShowBusTips(); },
        gameObject() ? gameObject()->LifetimeToken() : std::weak_ptr<const void>());
}

void MarketView::ShowBusTips() {
    busTipsShown = true;
    if (_busVideoTips) _busVideoTips->SetActive(true);
    if (ptc) ptc->ShowTip(kBusTip, true);
}

void MarketView::BuildExtra() {
    const GamePlaySytem* game = GamePlaySytem::instance;
    if (!game) return;
    // Both are switched on or off from the current unlocks, so calling this again after an unlock
    // is enough to make the extra appear.
    if (_policeModel) _policeModel->SetActive(game->_buildPoliceStation);
    if (_studentModel) _studentModel->SetActive(game->_vendingImprove > 0.0f);
}

void MarketView::TranslateMarket() {
    // Titles under hidden stages too: a stage shown later must not keep the old language.
    for (Transform* root : gameObject()->scene().RootTransforms()) {
        for (auto* title : root->gameObject()->GetComponentsInChildren<TextLocalizeWorldLabel>(true))
            title->Localize();
    }
}

void MarketView::CheckIncome() {
    SaveModel* save = GamePlaySytem::LiveSave();
    // A minute at or below the floor leaves lastIncome alone, so an idle minute does not wipe out
    // the rate that offline earnings are based on. Its small income is dropped below, not carried
    // into the next minute. Tips are not part of the sum, which CheckOut alone adds to in the
    // market system.
    if (save && _incomeTemp > kMinuteIncomeFloor) {
        save->lastIncome = _incomeTemp;
        SaveGame();
    }
    _incomeTemp = 0.0;
}

double MarketView::CalculateProfits() const {
    const SaveModel* save = GamePlaySytem::LiveSave();
    return save ? save->lastIncome : 0.0;
}

double MarketView::SimulateMarketProduction(int startTimestamp, int endTimestamp) const {
    if (endTimestamp <= startTimestamp) return 0.0;
    const long long away = static_cast<long long>(endTimestamp) - startTimestamp;
    // Whole minutes are paid: 150 seconds away at a last income of 40 make 2 minutes and 80 money.
    // Longer absences stop at kMaxOfflineMinutes, and a clock that was set back has already given
    // 0 above.
    const long long minutes =
        std::min<long long>(away / static_cast<long long>(kSecondsPerMinute), kMaxOfflineMinutes);
    return CalculateProfits() * static_cast<double>(minutes);
}

PurchaseQuote MarketView::QuoteLevelUp(std::string_view zone) const {
    if (ZoneId::IsCheckout(zone)) {
        const CheckoutModel* checkout = CheckoutAt(zone);
        // A counter is opened at its own price; levelling is for opened counters below the top.
        if (!checkout || !checkout->_dataModel) return {};
        const bool available = checkout->level >= 1 && checkout->level < checkout->MaxLevel;
        // The price is worked out even when the level cannot be bought, so that a menu has
        // something to show next to the blocked purchase.
        const double price = checkout->GetLevelUpPrice(checkout->level);
        return MoneyQuote(price, price, available, money() >= price);
    }
    const GeneratorModel* shop = FindModel(zone);
    if (!shop || !shop->_dataModel) return {};
    // A shop is built with the market's next stage, and stops at its last level.
    const bool available = shop->level() >= 1 && shop->CanLevelUp();
    const double price = shop->GetLevelUpPrice(shop->level());
    return MoneyQuote(price, price, available, money() >= price);
}

PurchaseQuote MarketView::QuoteEmployee(std::string_view zone) const {
    if (zone == ZoneId::kParking) return QuoteParking();
    const GeneratorModel* shop = FindModel(zone);
    if (!shop || !shop->_dataModel) return {};
    // Beyond the shop's places a hired employee would have nowhere to work.
    const bool available = shop->level() >= 1 && shop->CanBuyEmployees();
    // Without a free place the next price is not asked for, and the quote shows 0. When there is
    // one, the money is held against the price before the discount and must exceed it: at 1000
    // with a discount of 0.25 the charge is 750, but 1000 in hand is not enough.
    const double price = available ? shop->GetCostNextEmployee() : 0.0;
    return MoneyQuote(price, Discounted(price, SalaryDiscount()), available, price < money());
}

PurchaseQuote MarketView::QuoteResearch(std::string_view zone) const {
    if (zone == ZoneId::kParking) {
        const ParkingVisualModel* lot = _parkingVisualModel;
        if (!lot || !lot->_dataModel) return {};
        const bool available = lot->CanLevelUpResearch();
        const double price = available ? lot->NextLevelResearchCost() : 0.0;
        return MoneyQuote(price, price, available, money() >= price);
    }
    const GeneratorModel* shop = FindModel(zone);
    if (!shop || !shop->_dataModel) return {};
    // An unbuilt shop shows its research as waiting for the building, at its first price.
    const bool available = shop->level() >= 1 && shop->CanLevelUpResearch();
    // The price hangs on the research level alone and not on the building, which is what lets an
    // unbuilt shop show it. At the top level there is no next price, so it is 0.
    const double price = shop->CanLevelUpResearch() ? shop->NextLevelResearchCost() : 0.0;
    return MoneyQuote(price, price, available, money() >= price);
}

PurchaseQuote MarketView::QuoteCheckout(std::string_view zone) const {
    const CheckoutModel* checkout = CheckoutAt(zone);
    const GeneratorStaticModel* record = StaticRecord(zone);
    if (!checkout || !record || !checkOutSystem) return {};
    const double price = record->build_cost;
    const int number = ZoneId::FirstNumber(zone);
    // Counters open in their order, each once its required shop stands; opening one again would charge once
    // more and drop it back to level 1.
    const bool inLine = checkOutSystem->GetCurrentCountCashiers() == number - 1;
    const GeneratorModel* requiredShop = FindModel(record->requirement);
    const bool required =
        record->requirement == CheckoutSystem::kNoRequirement || (requiredShop && requiredShop->level() > 0);
    const bool available = checkout->level < 1 && inLine && required;
    return MoneyQuote(price, Discounted(price, CashierDiscount()), available, price <= money());
}

PurchaseQuote MarketView::QuoteNextShop() const {
    const SaveModel* save = GamePlaySytem::LiveSave();
    // A negative evolution is turned away before the cast, which would make a huge index of it.
    if (!save || save->evolution < 0) return {};
    const size_t next = static_cast<size_t>(save->evolution) + 1;
    // With four shops and evolution 3 the next index is 4, past the end: the market is complete
    // and there is nothing to quote.
    if (next >= _shopNameList.size()) return {};
    const GeneratorStaticModel* record = StaticRecord(_shopNameList[next]);
    if (!record) return {};
    // The construction on its way ends with its own callback only: a shop paid now would never be built.
    const bool available = !(buildEffet && buildEffet->building);
    const double price = record->build_cost;
    return MoneyQuote(price, price, available, money() >= price);
}

PurchaseQuote MarketView::QuoteParking() const {
    const ParkingVisualModel* lot = _parkingVisualModel;
    if (!lot || !lot->_dataModel) return {};
    // Past the last lot there is no template to build; a second lot bought before the first stands would be
    // paid and never built.
    const bool available = lot->canUpgrade() && !_parkingUpgradePending;
    // The price depends on canUpgrade and not on the pending flag, so the menu goes on showing a
    // price while a paid lot waits to be built.
    const double price = lot->canUpgrade() ? lot->GetCostForUpgrade() : 0.0;
    return MoneyQuote(price, Discounted(price, SalaryDiscount()), available, price < money());
}

PurchaseQuote MarketView::QuotePrice(Currency currency, double price) const {
    const double balance = currency == Currency::Premium ? static_cast<double>(gems()) : money();
    // A price that is not a number, or below nothing, would give rather than take.
    const bool available = std::isfinite(price) && price >= 0.0;
    return PurchaseQuote{currency, price, price, available, available && balance >= price};
}

bool MarketView::PayPrice(Currency currency, double price) {
    const PurchaseQuote quote = QuotePrice(currency, price);
    if (!quote.affordable) return false;
    if (currency == Currency::Premium) {
        // Gems are whole, so a fraction is rounded up: a price of 2.5 takes 3. That cannot
        // overdraw, since a whole balance of at least 2.5 is at least 3. The cast fits as well,
        // because the price is no higher than the balance.
        gems(gems() - static_cast<int>(std::ceil(quote.chargedPrice)));
    } else {
        Pay(quote.chargedPrice);
    }
    return true;
}

bool MarketView::LevelUpGenerator(const std::string& zone, bool /*updateVisuals*/) {
    const PurchaseQuote quote = QuoteLevelUp(zone);
    if (!quote.available) Log::Warning("MarketView: \"", zone, "\" has no level to buy");
    // An affordable quote also means that the zone's model was found, which is why the lines below
    // use the checkout or shop without testing for null.
    if (!quote.affordable) return false;
    if (ZoneId::IsCheckout(zone)) {
        CheckoutAt(zone)->level += 1;
        Pay(quote.chargedPrice);
        SaveGame();
        return true;
    }
    GeneratorModel* shop = FindModel(zone);
    // Read before the level goes up: it is the old side of the comparison below, which decides
    // whether the shop gets a new look.
    const int before = shop->FindIndexForLevel(shop->level());
    shop->level(shop->level() + 1);
    shop->BuildOrLevelUp(true);
    Pay(quote.chargedPrice);
    if (before < shop->ProductIndex) {
        // The new look is built once the menu is closed, so that the player sees it go up.
        TaskQueue::Instance().SetTask(std::string(TaskQueue::kBackMenu), [this, zone] {
            Transform* point = GetTransformForZone(zone);
            if (!buildEffet || !point) {
                // Without an effect, or without a place to show it, the new look comes at once;
                // otherwise the effect's callback brings it.
                UpgradeShop(zone);
                return;
            }
            CameraMovementController::MoveCamera(point->position(), 0.0f);
            buildEffet->buildOverCallback = [this, zone] { UpgradeShop(zone); };
            buildEffet->PlaySmoke(point->position(), false);
        });
        if (const MenuOpeners& menus = Engine::Current().Shared<MenuOpeners>(); menus.HideCurrentMenu)
            menus.HideCurrentMenu();
    }
    SaveGame();
    return true;
}

void MarketView::UpgradeShop(const std::string& zone) {
    GeneratorModel* old = FindModel(zone);
    const GeneratorStaticModel* record = StaticRecord(zone);
    // A shop without an object exists in numbers alone and has no look to replace; its level is
    // already raised.
    if (!old || !record || !old->gameObject()) return;
    GameObject* object = MakeZoneObject(zone, *record, old->ProductIndex + 1);
    if (!object) return;
    auto* model = object->GetComponent<GeneratorModel>();
    if (!model) model = object->AddComponent<GeneratorModel>();
    // The new model takes its state from the old one and not from the save, and the old one stays
    // in the list until the next frame.
    model->Init(*old, *record);
    GiveShopHandle(*model);
    // For one frame both stand: the old shop still serves its queues while the new one wakes up.
    OnNextFrame(
        [this, zone, old, model] {
            // The list may have changed during the wait. The old pointer is compared without being
            // followed, so this holds even if that shop is already gone.
            if (FindModel(zone) != old) return;
            // The handover runs in a fixed order: queue and employees move to the new shop, the
            // list switches to it, and then the old object is destroyed. Destroying first would
            // lose the two lists that are being handed over. The rescan comes last, for the
            // changed buildings.
            old->HideAllProgress();
            model->RefreshPeopleInQueue(old->_queueList);
            model->RefreshEmployees(old->_employeeList);
            for (auto& entry : generatorControllers) {
                if (entry.first == zone) entry.second = model;
            }
            Engine::Current().scene().Destroy(old->gameObject());
            Rescan();
        },
        object->LifetimeToken());
}

bool MarketView::BuyEmployeeToGenerator(const std::string& zone) {
    const PurchaseQuote quote = QuoteEmployee(zone);
    if (!quote.available) Log::Warning("MarketView: \"", zone, "\" has no employee or bigger lot to buy");
    if (!quote.affordable) return false;
    if (zone == ZoneId::kParking) {
        // Blocks a second lot from being quoted as available until UpgradeParking clears the flag.
        // This branch does not save by itself: the level has not changed yet, and UpgradeParking
        // saves once it has.
        _parkingUpgradePending = true;
        TaskQueue::Instance().SetTask(std::string(TaskQueue::kBackMenu), [this] { BuildParkingAction(); });
        Pay(quote.chargedPrice);
        return true;
    }
    GeneratorModel* shop = FindModel(zone);
    // The charge was fixed in the quote above, so raising the count first does not move it on to
    // the price of the employee after this one.
    shop->EmployeesBought += 1;
    shop->NewEmployee();
    Pay(quote.chargedPrice);
    SaveGame();
    return true;
}

bool MarketView::LevelUpResearch(const std::string& zone) {
    const PurchaseQuote quote = QuoteResearch(zone);
    if (!quote.affordable) return false;
    if (zone == ZoneId::kParking) {
        // The lot's new interval applies from the next car.
        _parkingVisualModel->researchLevel += 1;
        Pay(quote.chargedPrice);
        SaveGame();
        return true;
    }
    GeneratorModel* shop = FindModel(zone);
    shop->researchLevel += 1;
    // Those serving now keep their customer's time; the shorter one counts from their next customer.
    const size_t working =
        std::min(shop->_employeeList.size(), static_cast<size_t>(std::max(shop->TotalEmployees, 0)));
    for (size_t index = 0; index < working; ++index) {
        if (EmployeeController* employee = shop->_employeeList[index])
            employee->timeToProducting = shop->GetTimeToProduce();
    }
    Pay(quote.chargedPrice);
    SaveGame();
    return true;
}

bool MarketView::UpgradeCheckout(const std::string& zone) {
    const PurchaseQuote quote = QuoteCheckout(zone);
    if (!quote.available) Log::Warning("MarketView: checkout \"", zone, "\" cannot be opened now");
    if (!quote.affordable) return false;
    // The affordable quote has already proved that the record, the checkout system and this
    // counter's place in the list exist.
    const GeneratorStaticModel& record = *StaticRecord(zone);
    GeneratorSaveModel& saved = SavedZone(zone);
    saved.level = 1;
    auto* opened = MakeZoneModel<CheckoutModel>(zone, record, 1);
    opened->Init(saved, record);
    // The opened counter takes the index of its plain model, so number 2 replaces index 1 and the
    // other counters keep their places.
    checkOutSystem->checkOutList[static_cast<size_t>(ZoneId::FirstNumber(zone) - 1)] = opened;
    Pay(quote.chargedPrice);
    SaveGame();
    // The new counter stands where there was none, so the path-finding graph has to be scanned
    // again before walkers can take it into account.
    Rescan();
    return true;
}

CheckoutModel* MarketView::CheckoutAt(std::string_view zone) const {
    const int number = ZoneId::FirstNumber(zone);
    // Numbers run from 1 to the length of the list. A list cut short by a missing record gives
    // null for the later counters instead of reading past the end.
    if (!ZoneId::IsCheckout(zone) || !checkOutSystem || number < 1 ||
        number > static_cast<int>(checkOutSystem->checkOutList.size()))
        return nullptr;
    return checkOutSystem->checkOutList[static_cast<size_t>(number - 1)];
}
void MarketView::BuildParkingAction() {
    if (!buildEffet || !parkingPosition) {
        UpgradeParking();
        return;
    }
    const Vector3 site = parkingPosition->position() + Vector3(0.0f, 0.0f, kParkingEffectAhead);
    CameraMovementController::MoveCamera(site, 0.0f);
    // The callback is set before the effect starts, so that it is in place whenever the effect
    // ends.
    buildEffet->buildOverCallback = [this] { UpgradeParking(); };
    buildEffet->ShowEffect(site);
}

void MarketView::UpgradeParking() {
    ParkingVisualModel* lot = _parkingVisualModel;
    const GeneratorStaticModel* record = StaticRecord(ZoneId::kParking);
    if (!lot || !record) return;
    _parkingUpgradePending = false;
    // Both values are read before the old lot is destroyed and reach the new one through the save
    // entry: a lot of level 2 with research 3 becomes level 3 with research 3.
    const int level = lot->level;
    const int researchLevel = lot->researchLevel;
    if (lot->gameObject()) Engine::Current().scene().Destroy(lot->gameObject());
    GeneratorSaveModel& saved = SavedZone(std::string(ZoneId::kParking));
    saved.level = level + 1;
    saved.researchLevel = researchLevel;
    _parkingVisualModel = lot->gameObject() ? MakeParkingLot(*record, saved.level) : lot;
    _parkingVisualModel->Init(saved, *record);
    // Cars are sorted onto the lot that _parkingVisualModel points to, so this has to wait until
    // the new lot is in place and initialised.
    ResetParking();
    _parkingVisualModel->UsageDisplayRefresh();
    const GamePlaySytem* game = GamePlaySytem::instance;
    // The new lot brings its own sanitation worker, which has to be shown or hidden anew; the
    // setting made on the old lot's worker went with it.
    FixedSanitationWorker(game && game->_increaseCarNum > 0.0f);
    SaveGame();
}

bool MarketView::BuildNextShop() {
    // Without the money or without a next shop nothing is built: the new shop is not a gift.
    if (!BuildNewMarket()) return false;
    // BuildNewMarket has already raised evolution, so this index is the shop just paid for: from
    // evolution 2 it is now 3. Its place is looked up in the new building for the same reason.
    const std::string& shop = _shopNameList[static_cast<size_t>(GamePlaySytem::LiveSave()->evolution)];
    Transform* point = GetTransformForZone(shop);
    if (!buildEffet || !point) {
        BuildNewShop();
        return true;
    }
    CameraMovementController::MoveCamera(point->position(), 0.0f);
    buildEffet->buildOverCallback = [this] { BuildNewShop(); };
    buildEffet->ShowEffect(point->position());
    return true;
}

bool MarketView::BuildNewMarket() {
    const PurchaseQuote quote = QuoteNextShop();
    if (!quote.available) Log::Warning("MarketView: there is no next shop to build now");
    if (!quote.affordable) return false;
    SaveModel* save = GamePlaySytem::LiveSave();
    // Raised before the payment, because Pay sends the money notice: a listener that asks for the
    // next shop during that call already gets the one after this.
    save->evolution += 1;
    Pay(quote.chargedPrice);
    MarketVisualModel* old = _currentViewModel;
    MarketVisualModel* market = MakeMarketBuilding(save->evolution + 1);
    // The shop is paid for by now, so a missing building still counts as success: the old building
    // stays, and the caller goes on to build the shop.
    if (!market) return true;
    // Switched before the loops below, as PlaceZone takes its points from the current building;
    // with the old one they would put everything back where it was.
    _currentViewModel = market;
    // The bigger building moves every place; shops and checkouts follow theirs with their queues.
    for (const auto& [zone, model] : generatorControllers) {
        if (model->level() < 1 || !model->gameObject()) continue;
        PlaceZone(*model->gameObject(), zone);
        model->SortAllPeopleInQueue();
    }
    if (checkOutSystem) {
        for (size_t index = 0; index < checkOutSystem->checkOutList.size(); ++index) {
            CheckoutModel* checkout = checkOutSystem->checkOutList[index];
            if (checkout->level < 1 || !checkout->gameObject()) continue;
            PlaceZone(*checkout->gameObject(), ZoneId::Checkout(static_cast<int>(index) + 1));
            checkout->SortAllPeopleInQueue();
        }
    }
    // Destroyed last, when shops and counters have taken their places in the new building.
    if (old) Engine::Current().scene().Destroy(old->gameObject());
    return true;
}

void MarketView::BuildNewShop() {
    SaveModel* save = GamePlaySytem::LiveSave();
    const std::string& shop = _shopNameList[static_cast<size_t>(save->evolution)];
    const GeneratorStaticModel* record = StaticRecord(shop);
    GeneratorSaveModel& saved = SavedZone(shop);
    // The shop counts as built from here on and not from the payment: until the effect ends,
    // IsBuild and the models still report it as unbuilt.
    saved.level = 1;
    auto* model = MakeZoneModel<GeneratorModel>(shop, *record, 1);
    model->Init(saved, *record);
    GiveShopHandle(*model);
    bool placed = false;
    for (auto& entry : generatorControllers) {
        if (entry.first != shop) continue;
        // The built model replaces the plain one in the same entry, so the order of the list stays
        // as it was and FindModel finds one model for the shop.
        entry.second = model;
        placed = true;
    }
    if (!placed) generatorControllers.emplace_back(shop, model);
    ScanScene();
}

void MarketView::ScanScene() {
    // A copy of the name, taken now: evolution may have moved on to another shop by the time the
    // delayed call runs.
    const std::string shop = _shopNameList[static_cast<size_t>(GamePlaySytem::LiveSave()->evolution)];
    Engine::Current().scheduler().DelayedCall(
        kScanSceneDelay,
        [this, shop] {
            Rescan();
            // The tips and tags judge the money again, now against the market the new shop made.
            SendNotice();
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

void MarketView::ResetParking() {
    ParkingVisualModel* lot = _parkingVisualModel;
    MarketSystem* market = MarketSystem::_instance;
    if (!lot || !market) return;
    // Slots are emptied first and the waiting cars seated again further down, so the new lot
    // starts without places marked as used by nobody.
    for (ParkingQueueSlot* slot : lot->QueueSlots) {
        if (slot->IsUsed) slot->Free();
    }
    // The exit queue holds bare pointers. It is emptied before leaving cars are destroyed, so that
    // ReleaseCar cannot reach a car that is gone.
    market->_carExitQueue.clear();
    // Leaving cars have their customers on board; they go with the old lot.
    std::vector<GameObject*> leaving;
    std::vector<CarMovementView*> waiting;
    auto& cars = market->_carSystemList;
    for (CarController*& car : cars) {
        CarMovementView* driving = car->_car;
        using Phase = CarMovementView::Phase;
        // Cars fall into three groups: those on their way out are removed, those parked or heading
        // for a slot are parked on the new lot at once, and those in or heading for the queue are
        // gathered to be seated in order. A car in any other phase is left as it is.
        switch (driving->currentPhase) {
        case Phase::CheckExit:
            driving->ClearCheckExit();
            [[fallthrough]];
        case Phase::Exit:
        case Phase::ExitParking:
            leaving.push_back(car->gameObject());
            // Marked rather than erased, because erasing here would shift the list under the
            // running loop; the marked entries are dropped in one go below.
            car = nullptr;
            break;
        case Phase::TravelingToParking:
            // A car still under way gives back the slot it was heading for before it is parked,
            // while a parked one goes straight to ForceToPark.
            driving->FreeParkingSlot();
            driving->ForceToPark();
            break;
        case Phase::Parked:
            driving->ForceToPark();
            break;
        case Phase::TravelingToQueue:
        case Phase::WaitingOnParkingQueue:
        case Phase::EditPositionInQueue:
            waiting.push_back(driving);
            break;
        default:
            break;
        }
    }
    // Front places first, so a car that must give way never takes the place of one further ahead.
    std::stable_sort(waiting.begin(), waiting.end(), [](const CarMovementView* a, const CarMovementView* b) {
        return a->waitingInQueueIndex < b->waitingInQueueIndex;
    });
    for (CarMovementView* driving : waiting)
        driving->SeatInQueue();
    // The list is cleared of leaving cars before their objects are destroyed, so it holds no
    // pointer to a destroyed car afterwards.
    cars.erase(std::remove(cars.begin(), cars.end(), nullptr), cars.end());
    for (GameObject* object : leaving)
        Engine::Current().scene().Destroy(object);
    Engine::Current().Shared<RunStatistics>().cars_left += static_cast<long long>(leaving.size());
    for (PeopleController* customer : market->_peopleSystemList) {
        // Customers walking between the lot and the market were following the old layout, so they
        // are sent back to their car. This comes after the cars have been settled; customers in
        // any other state are left alone.
        const auto status = customer->status;
        if (status == PeopleController::eStatus::WAY_TO_MARKET ||
            status == PeopleController::eStatus::WAY_TO_PARKING)
            customer->peopleView->ForceToReturnCar();
    }
}

int MarketView::GetTotalCarParked() const {
    return _parkingVisualModel ? _parkingVisualModel->GetEmptySlots() : 0;
}
