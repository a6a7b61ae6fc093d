/*
 * Starts the game in a fixed order, ticks it every frame and keeps the modifiers that researches
 * and the video power-up change. Awake loads the balance, reads the owned researches from the
 * preference store, brings up the save and hands its parts to missions, achievements and events
 * before the market starts. A research bought later is written to the store and also sets its
 * modifier at once, so it works without a restart. The timed parts share one clock, NowTime, and
 * the static BuffCd. Other code reaches the running game through the static instance.
 */
#include "core/GamePlaySytem.h"

#include "persistence/DateTimeExtensions.h"

#include "common/Atlas.h"
#include "common/AudioSystem.h"
#include "core/DataJsonSystem.h"
#include "core/MarketConfigurationStaticModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "core/MenuOpeners.h"
#include "core/ZoneId.h"
#include "meta/AchievementCtrl.h"
#include "meta/GameSDK.h"
#include "meta/MissionController.h"
#include "meta/RandomEventCtrl.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "persistence/SaveModel.h"
#include "persistence/SaveSystem.h"
#include "persistence/ServerTimeController.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scheduler.h"
#include "platform/Sequence.h"
#include "platform/Transform.h"
#include "simulation/CarVipSystem.h"
#include "simulation/EmployeesProgressSystem.h"
#include "simulation/WayPointPools.h"

GamePlaySytem* GamePlaySytem::instance = nullptr;
CDTime GamePlaySytem::BuffCd;

namespace {

constexpr int kTargetFrameRate = 60;

// What each premium research is worth.
constexpr float kClientSpeedBonus = 0.2f;
constexpr float kCheckoutSpeedBonus = 0.2f;
constexpr float kSalaryDiscount = 0.2f;
constexpr float kCashierDiscount = 0.2f;
constexpr float kVipRewardBonus = 0.5f;
constexpr float kCityEarningBonus = 0.2f;
// Seconds, 20 minutes: AddVideoPowerUp adds them when a new power-up starts and also to the limit
// on its length.
constexpr int kMarketingSeconds = 1200;
constexpr float kCarNumBonus = 0.1f;
// Stored as this float value, not as a 0/1 flag like the other researches, so RefreshResearchData
// takes it back as it stands.
constexpr float kVendingBonus = 1.0f;
// The meat counter's crowd slows everyone down until the police station keeps order.
constexpr float kMeatWalkPenalty = -0.3f;
constexpr float kEfficiencyUpFactor = 1.2f;

// The earnings video power-up counts on the missions and the achievements.
constexpr int kVideoPowerUpMission = 6;
constexpr int kVideoPowerUpAchievement = 14;

// The welcome sequence: the main menu comes first, the welcome-back offer after it.
constexpr float kMainMenuDelay = 0.1f;
constexpr float kWelcomeBackDelay = 0.5f;
constexpr const char* kBannerId = "X";
constexpr double kLeastWelcomeBackEarnings = 1.0;

// Exactly 1 counts as owned, the value Store writes; a key never written gives its default.
bool Owned(const PreferenceStore& store, const PreferenceKey<int>& key) {
    return store.GetInt(key.name, key.defaultValue) == 1;
}

// A research is paid for before it is stored; a store that cannot write loses it at the next start, which the
// player must hear about.
void Store(const PreferenceKey<int>& key) {
    // A failed write is only logged. The caller still sets its modifier, so the research works for
    // the rest of this session.
    if (!Engine::Current().preferences().SetInt(key.name, 1)) {
        Log::Error("GamePlaySytem: the research \"", key.name,
                   "\" could not be stored; it holds until the game closes");
    }
}

} // namespace

GamePlaySytem::GamePlaySytem()
    : _serverTimer(std::make_unique<ServerTimeController>(Engine::Current().clock())) {
    // The newest object becomes the current game. BuffCd is static and would otherwise carry the
    // timers of an earlier game into this one.
    instance = this;
    BuffCd = CDTime{};
}

// Defined here because the header only forward-declares SaveModel and ServerTimeController, and
// unique_ptr needs the full types to delete them. If a newer object has already taken over
// instance, the shared state belongs to that one and is left alone.
GamePlaySytem::~GamePlaySytem() {
    if (instance != this) return;
    instance = nullptr;
    BuffCd = CDTime{};
}

// The pointer is borrowed: _saveModel keeps ownership, so it must not be deleted or kept beyond
// the game object's life.
SaveModel* GamePlaySytem::LiveSave() {
    return instance ? instance->_saveModel.get() : nullptr;
}

int GamePlaySytem::CurrentTime() {
    return instance ? instance->NowTime() : 0;
}

// The strings are the field names in the scene data, so renaming a member here must not change its
// string unless the data changes too.
void GamePlaySytem::Deserialize(FieldReader& fields) {
    fields.ReadRef("marketSystem", marketSystem);
    fields.ReadRef("carVipSystem", carVipSystem);
    fields.ReadRef("_saveSystem", _saveSystem);
    fields.ReadRef("_atlas", _atlas);
    fields.ReadRef("_audioSystem", _audioSystem);
    fields.ReadRef("_missionCtrl", _missionCtrl);
    fields.ReadRef("_achvCtrl", _achvCtrl);
    fields.ReadRef("_eventCtrl", _eventCtrl);
    fields.Read("modelIDList", modelIDList);
}

void GamePlaySytem::Awake() {
    Engine& engine = Engine::Current();
    engine.targetFrameRate = kTargetFrameRate;
    if (_audioSystem) _audioSystem->InitializeSounds();
    if (_atlas) _atlas->SetUp();

    // Without the whole balance no zone can be priced; the save stays untouched for a build whose data loads.
    GeneratorStaticModelDictionary records;
    // The load fills a local dictionary, so a balance that fails halfway leaves
    // _generatorStaticModels as it was.
    if (!_dataObject.LoadData(modelIDList, records)) {
        Log::Error("GamePlaySytem: the static data could not be loaded; the game does not start");
        return;
    }
    // The records have to be in place before the save is set up, since a new game's save is built
    // from their zone ids.
    _generatorStaticModels.insert(records.begin(), records.end());
    RefreshResearchData();

    if (_saveSystem) _saveSystem->Init();
    if (!_saveModel) {
        Log::Error("GamePlaySytem: no save system gave a save; playing a new game that is never written");
        _saveModel = std::make_unique<SaveModel>(
            SaveModel::CreateInitialModel(SaveSystem::ZoneIds(_generatorStaticModels)));
    }
    // The timers come from the save; a save without them starts with a fresh record.
    BuffCd = _saveModel->cd ? *_saveModel->cd : CDTime{};

    if (_missionCtrl) _missionCtrl->InitList(_saveModel->missionList, _saveModel->missionProgress);
    if (_achvCtrl) _achvCtrl->InitList(_saveModel->achievementProgresses);
    if (_eventCtrl)
        _eventCtrl->InitList(_saveModel->eventProgress ? *_saveModel->eventProgress : EventProgress{});
    // RefreshResearchData sets the client speed without the meat counter's penalty; this replaces
    // it with the sum of both.
    RefreshExtraBuff();

    if (marketSystem) {
        marketSystem->Init();
    } else {
        Log::Error("GamePlaySytem: the scene has no market");
    }
    if (carVipSystem) carVipSystem->Init();
    // The pool of bars over serving employees is started with the interface, headless runs included.
    if (EmployeesProgressSystem::instance) EmployeesProgressSystem::instance->Init();
    WayPointPools::Instance().Init();

    // The two waits add up, so the callback runs 0.6 seconds after start-up. It captures this,
    // which is why the sequence is linked to the game object's lifetime. It is set up only after
    // _saveModel exists, which ShowWelcomeMenu relies on.
    engine.scheduler()
        .NewSequence()
        .AppendInterval(kMainMenuDelay)
        .AppendInterval(kWelcomeBackDelay)
        .AppendCallback([this] {
            ShowWelcomeMenu();
            if (GameSDK::_instance) GameSDK::_instance->ShowBanner(kBannerId);
        })
        .SetLink(gameObject()->LifetimeToken());
}

void GamePlaySytem::Update(float deltaTime) {
    // The menus plug in through optional hooks; an unset Tick is skipped, so the game also runs
    // without an interface.
    if (const MenuOpeners& menus = Engine::Current().Shared<MenuOpeners>(); menus.Tick) menus.Tick(deltaTime);
    if (marketSystem) marketSystem->Tick(deltaTime);
    if (carVipSystem) carVipSystem->Tick(deltaTime);
}

int GamePlaySytem::NowTime() const {
    return _serverTimer->GetServerTimestamp();
}

float GamePlaySytem::_efficiencyUp() const {
    const MarketView* view = MarketView::Current();
    return view && view->inEfficiencyUpTime() ? kEfficiencyUpFactor : 1.0f;
}

// An unset IsMenuOpen hook counts as no menu being open.
bool GamePlaySytem::CheckInMainView() const {
    const MenuOpeners& menus = Engine::Current().Shared<MenuOpeners>();
    if (menus.IsMenuOpen && menus.IsMenuOpen()) return false;
    return TutorialController::IsGuideOverNow();
}

float GamePlaySytem::PersonMoveDebuff() const {
    const MarketView* view = MarketView::Current();
    const bool meatBuilt = view && view->IsBuild(ZoneId::kMeat);
    return meatBuilt && !_buildPoliceStation ? kMeatWalkPenalty : 0.0f;
}

// The fields set with a condition and no alternative keep their value when the research is not
// owned, so they rely on starting at 0. The others are overwritten on each call.
void GamePlaySytem::RefreshResearchData() {
    const PreferenceStore& store = Engine::Current().preferences();
    _vendingImprove = store.GetFloat(PrefKeys::VendingImprove.name, PrefKeys::VendingImprove.defaultValue);
    _unlockUsher = Owned(store, PrefKeys::Usher);
    _increaseCarNum = Owned(store, PrefKeys::CarNumUp) ? kCarNumBonus : 0.0f;
    _buildPoliceStation = Owned(store, PrefKeys::PoliceStation);
    _multiSpeedClient = Owned(store, PrefKeys::ClientSpeed) ? kClientSpeedBonus : 0.0f;
    if (Owned(store, PrefKeys::CheckoutSpeed)) _multiSpeedCheckout = kCheckoutSpeedBonus;
    if (Owned(store, PrefKeys::SalaryCost)) _reduceSalaryCost = kSalaryDiscount;
    if (Owned(store, PrefKeys::CashierCost)) _reduceCashierCost = kCashierDiscount;
    if (Owned(store, PrefKeys::RewardVip)) _increaseRewardVip = kVipRewardBonus;
    if (Owned(store, PrefKeys::CityEarning)) _increaseCityEarning = kCityEarningBonus;
    if (Owned(store, PrefKeys::Marketing)) _increaseMarketingCampain = kMarketingSeconds;
}

// Computes the value afresh instead of adding to it, so repeated calls do not pile up. With the
// meat counter built, no police station and the speed research owned, it gives -0.3 + 0.2 = -0.1.
// It needs _buildPoliceStation to be current, as PersonMoveDebuff reads it.
void GamePlaySytem::RefreshExtraBuff() {
    const bool clientSpeed = Owned(Engine::Current().preferences(), PrefKeys::ClientSpeed);
    _multiSpeedClient = PersonMoveDebuff() + (clientSpeed ? kClientSpeedBonus : 0.0f);
}

void GamePlaySytem::IncreaseClientSpeed() {
    Store(PrefKeys::ClientSpeed);
    _multiSpeedClient = PersonMoveDebuff() + kClientSpeedBonus;
}

void GamePlaySytem::IncreaseCheckoutSpeed() {
    Store(PrefKeys::CheckoutSpeed);
    _multiSpeedCheckout = kCheckoutSpeedBonus;
}

void GamePlaySytem::ReduceSalaryCost() {
    Store(PrefKeys::SalaryCost);
    _reduceSalaryCost = kSalaryDiscount;
}

void GamePlaySytem::ReduceCashierCost() {
    Store(PrefKeys::CashierCost);
    _reduceCashierCost = kCashierDiscount;
}

void GamePlaySytem::IncreaseRewardVip() {
    Store(PrefKeys::RewardVip);
    _increaseRewardVip = kVipRewardBonus;
}

void GamePlaySytem::IncreaseCityEarning() {
    Store(PrefKeys::CityEarning);
    _increaseCityEarning = kCityEarningBonus;
}

void GamePlaySytem::IncreaseMarketing() {
    Store(PrefKeys::Marketing);
    _increaseMarketingCampain = kMarketingSeconds;
}

// The stored flag covers later starts; the usher's object is switched on here so that it appears
// at once, if the market view has one.
void GamePlaySytem::UnlockUsher() {
    Store(PrefKeys::Usher);
    _unlockUsher = true;
    MarketView* view = MarketView::Current();
    if (Transform* usher = view ? view->GetTransformForZone(ZoneId::kUsher) : nullptr)
        usher->gameObject()->SetActive(true);
}

void GamePlaySytem::IncreaseCarNum() {
    Store(PrefKeys::CarNumUp);
    _increaseCarNum = kCarNumBonus;
    if (MarketView* view = MarketView::Current()) view->FixedSanitationWorker(true);
}

void GamePlaySytem::BuildPoliceStation() {
    Store(PrefKeys::PoliceStation);
    _buildPoliceStation = true;
    // With the station built the penalty is 0, so only the research counts: a client speed of -0.1
    // becomes 0.2.
    _multiSpeedClient =
        Owned(Engine::Current().preferences(), PrefKeys::ClientSpeed) ? kClientSpeedBonus : 0.0f;
    if (MarketView* view = MarketView::Current()) view->BuildExtra();
}

void GamePlaySytem::BuildSchool() {
    _vendingImprove = kVendingBonus;
    // Store writes the integer 1, so this float has its own write and its own error message.
    if (!Engine::Current().preferences().SetFloat(PrefKeys::VendingImprove.name, kVendingBonus)) {
        Log::Error("GamePlaySytem: the research \"", PrefKeys::VendingImprove.name,
                   "\" could not be stored; it holds until the game closes");
    }
    if (MarketView* view = MarketView::Current()) view->BuildExtra();
}

int GamePlaySytem::GetVideoMultiplierTimeLeft() const {
    return DateTimeExtensions::SecondsBetween(NowTime(), BuffCd.finishVideoPowerUpTimer);
}

// Extends a running power-up by one video's duration, or starts a new one from now with the
// marketing seconds on top. If now is 1000 and finish 1500, the duration is added to 1500; if
// finish is 900, it is added to 1000, plus 1200 with the marketing research.
void GamePlaySytem::AddVideoPowerUp() {
    const int now = NowTime();
    const int marketing = _increaseMarketingCampain;
    int& finish = BuffCd.finishVideoPowerUpTimer;
    Log::Debug("AddVideoPowerUp: finish ", finish, ", now ", now);
    // A power-up that ends in this very second still counts as running and is extended.
    if (finish >= now) {
        finish = DateTimeExtensions::AddSeconds(finish, GetVideoBonusDuration());
    } else {
        finish = DateTimeExtensions::AddSeconds(now, std::int64_t{marketing} + GetVideoBonusDuration());
    }
    // The limit counts from now, so videos watched in a row cannot push the end further than the
    // maximum plus the marketing seconds. The sum is made in 64 bits so that it cannot overflow an
    // int before AddSeconds takes it.
    const int latest =
        DateTimeExtensions::AddSeconds(now, std::int64_t{GetMaxVideoPowerUpDuration()} + marketing);
    if (finish > latest) finish = latest;
    if (_missionCtrl) _missionCtrl->SetProgress(kVideoPowerUpMission);
    if (_achvCtrl) _achvCtrl->SetProgress(kVideoPowerUpAchievement, AchievementCtrl::kAddOne);
}

int GamePlaySytem::GetVideoBonusDuration() const {
    return MarketConfigurationStaticModel::videoPowerUpDuration;
}

int GamePlaySytem::GetMaxVideoPowerUpDuration() const {
    return MarketConfigurationStaticModel::maxVideoPowerUpDuration;
}

// Needs _saveModel. Offers what the market earned between the last save and now, and gives up
// quietly when there is nothing to offer.
void GamePlaySytem::ShowWelcomeMenu() {
    const int lastSave = _saveModel->timestamp;
    // A timestamp below 1 means there is no earlier save to count from.
    if (lastSave < 1) return;
    const int now = NowTime();
    const bool guideOver = TutorialController::IsGuideOverNow();
    // A clock that stands at or before the last save gives no time away; past this check now -
    // lastSave is at least 1.
    if (now <= lastSave || !guideOver) {
        Log::Info("ZERO");
        return;
    }
    MarketView* view = MarketView::Current();
    if (!view) return;
    Log::Debug("ShowWelcomeMenu: evolution ", _saveModel->evolution, ", generators ",
               view->generatorControllers.size());
    const double earned = view->SimulateMarketProduction(lastSave, now);
    // Earnings of 0.9 bring up no offer, 1.0 does.
    if (earned < kLeastWelcomeBackEarnings) return;
    const MenuOpeners& menus = Engine::Current().Shared<MenuOpeners>();
    if (menus.ShowWelcomeBackMenu) {
        menus.ShowWelcomeBackMenu(view->money(), earned, now - lastSave);
        return;
    }
    Log::Info("Welcome back: ", earned, " earned in ", now - lastSave, " s away, with ", view->money(),
              " in the till; the offer waits for the menus");
}
