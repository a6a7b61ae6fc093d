/*
 * Opens and closes the full-screen menus one at a time and refreshes the HUD texts. The game calls
 * closures stored in the shared MenuOpeners; those that open a menu lead to a Show method, which
 * readies the menu and hands it to ShowMenu. That ends the open menu, sends the main menu away and
 * queues a timed sequence; HideMenu runs the reverse. CurrentMenu is set as soon as an opening
 * starts and cleared when a close ends, while IsMenuTransitioning blocks a close during either.
 * Awake fills the closures and Start initializes the menus.
 */
#include "ui/UISystem.h"

#include "common/AudioSystem.h"
#include "core/GeneratorModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "core/MenuOpeners.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIEventSystem.h"
#include "simulation/TaskQueue.h"
#include "ui/AchievementMenu.h"
#include "ui/CheckoutsMenu.h"
#include "ui/FinancialAidMenu.h"
#include "ui/HudText.h"
#include "ui/MainMenu.h"
#include "ui/MissionMenu.h"
#include "ui/MultiplyEarningsMenu.h"
#include "ui/OfficeManagerMenu.h"
#include "ui/ParkingManagerMenu.h"
#include "ui/ParkingMenu.h"
#include "ui/PopUpSystem.h"
#include "ui/PremiumResearchesMenu.h"
#include "ui/RandomEventPopup.h"
#include "ui/SellingPointMenu.h"
#include "ui/SettingsMenu.h"
#include "ui/ShopMenu.h"
#include "ui/UIAnimations.h"
#include "ui/UIEffectController.h"
#include "ui/UniversalProgress.h"
#include "ui/WatchVipVideoPopup.h"
#include "ui/WelcomeBackMenu.h"

UISystem* UISystem::instance = nullptr;

namespace {

using Theme = MenusBackgroundController::Theme;

// Writes only when the text differs, so a call every frame leaves an unchanged label untouched; a
// null label is skipped.
void SetText(Label* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

} // namespace

UISystem::UISystem() {
    instance = this;
}

// Clears the pointer only if it still names this manager, so that one created later stays
// reachable.
UISystem::~UISystem() {
    if (instance == this) instance = nullptr;
}

void UISystem::Deserialize(FieldReader& fields) {
    fields.ReadRef("_mainMenu", _mainMenu);
    fields.ReadRef("_sellingPointMenu", _sellingPointMenu);
    fields.ReadRef("welcomeBackMenu", welcomeBackMenu);
    fields.ReadRef("_preminumResearchMenu", _preminumResearchMenu);
    fields.ReadRef("_officeManagerMenu", _officeManagerMenu);
    fields.ReadRef("_settingMenu", _settingMenu);
    fields.ReadRef("_shopMenu", _shopMenu);
    fields.ReadRef("_checkoutsMenu", _checkoutsMenu);
    fields.ReadRef("_parkingMenu", _parkingMenu);
    fields.ReadRef("_parkingManagerMenu", _parkingManagerMenu);
    fields.ReadRef("_multiplyEarningsMenu", _multiplyEarningsMenu);
    fields.ReadRef("_financialAidMenu", _financialAidMenu);
    fields.ReadRef("_universalProgress", _universalProgress);
    fields.ReadRef("_uiEffect", _uiEffect);
    fields.ReadRef("_popupSystem", _popupSystem);
    fields.ReadRef("_backgroundController", _backgroundController);
    fields.ReadRef("_moneyLabel", _moneyLabel);
    fields.ReadRef("_moneyUnitLabel", _moneyUnitLabel);
    fields.ReadRef("_profitsPerMinuteLabel", _profitsPerMinuteLabel);
    fields.ReadRef("_preminumLabel", _preminumLabel);
    fields.ReadRef("_missionMenu", _missionMenu);
    fields.ReadRef("_achievementMenu", _achievementMenu);
    fields.ReadRef("_eventPopup", _eventPopup);
}

void UISystem::Awake() {
    FillMenuOpeners();
}

void UISystem::Start() {
    Initialize();
}

// The stored closures capture `this`, so they are replaced with empty ones before the manager
// goes. The check covers a shutdown in which the engine is already gone.
void UISystem::OnDestroy() {
    if (Engine::Exists()) Engine::Current().Shared<MenuOpeners>() = MenuOpeners{};
}

void UISystem::FillMenuOpeners() {
    MenuOpeners& openers = Engine::Current().Shared<MenuOpeners>();
    openers.ShowSellingPointMenu = [this](GeneratorModel& generator) { ShowSellingPointMenu(generator); };
    openers.ShowWelcomeBackMenu = [this](double oldMoney, double earnedMoney, int secondsAway) {
        ShowComeBackMenu(oldMoney, earnedMoney, secondsAway);
    };
    openers.ShowPreminumResearchMenu = [this] { ShowPreminumResearchMenu(); };
    openers.ShowEarningsMultiplierMenu = [this](const std::string& item) { ShowMultiplyEarningMenu(item); };
    openers.ShowOfficeManagerBuildings = [this] { ShowOfficeManagerMenu(0); };
    openers.ShowCashierMenu = [this] { ShowCashierMenu(); };
    openers.ShowParkingMenu = [this](ParkingVisualModel& parking) { ShowParkingMenu(parking); };
    openers.ShowParkingManagerMenu = [this] { ShowParkingManagerMenu(); };
    openers.HideCurrentMenu = [this] { HideCurrentMenu(); };
    // True from the moment ShowMenu accepts a menu until its close has finished, so both
    // animations count as open.
    openers.IsMenuOpen = [this] { return CurrentMenu != nullptr; };
    openers.Tick = [this](float deltaTime) { Tick(deltaTime); };
    // Returns false when there is no popup to fill, so the caller learns that no offer was shown.
    // One reward is set, gems when `hasGems` is true and money otherwise; the other amount is
    // ignored.
    openers.ShowVipOffer = [this](bool hasGems, int gems, double money, const Vector3& carPosition) {
        WatchVipVideoPopup* popup = _popupSystem ? _popupSystem->ShowWatchVipVideoPopup() : nullptr;
        if (!popup) return false;
        popup->Init(hasGems);
        popup->_vipCarPos = carPosition;
        if (hasGems) {
            popup->RewardGems(gems);
        } else {
            popup->RewardMoney(money);
        }
        return true;
    };
    // No callback is passed, so the bar only shows the time and nothing runs here at its end.
    openers.ShowTimedProgress = [this](GameObject& target, float seconds) {
        if (_universalProgress) _universalProgress->StartProgress(&target, seconds, nullptr);
    };
}

// The flag is set first, so a repeated or nested call returns at once. The backdrop is initialized
// before the menus and hidden after them, with a duration of 0.
void UISystem::Initialize() {
    if (_initialized) return;
    _initialized = true;
    if (_backgroundController) _backgroundController->Initialize();
    if (_sellingPointMenu) _sellingPointMenu->Initialize();
    if (_mainMenu) _mainMenu->Initialize();
    if (_shopMenu) _shopMenu->Initialize();
    // The main menu is set up in two steps, with the shop menu initialized in between.
    if (_mainMenu) _mainMenu->InitializeInternal();
    if (_settingMenu) _settingMenu->Initialize();
    if (welcomeBackMenu) welcomeBackMenu->Initialize();
    if (_missionMenu) _missionMenu->Initialize();
    if (_achievementMenu) _achievementMenu->Initialize();
    if (_eventPopup) _eventPopup->Initialize();
    if (_preminumResearchMenu) {
        _preminumResearchMenu->Initialize();
        _preminumResearchMenu->InitializeInternal();
    }
    if (_officeManagerMenu) _officeManagerMenu->Initialize();
    if (_parkingManagerMenu) _parkingManagerMenu->Initialize();
    // The checkouts and parking menus prepare themselves each time they open.
    if (_checkoutsMenu) _checkoutsMenu->Initialize();
    if (_parkingMenu) _parkingMenu->Initialize();
    if (_multiplyEarningsMenu) _multiplyEarningsMenu->Initialize();
    if (_financialAidMenu) _financialAidMenu->Initialize();
    if (_backgroundController) _backgroundController->Hide(0.0f, Theme::Light);
}

// Reached through the Tick closure in MenuOpeners; the elapsed time is not used. The event popup
// also needs the popup system, which Follow takes by reference.
void UISystem::Tick(float) {
    RefreshHud();
    if (_mainMenu) _mainMenu->Tick();
    if (_eventPopup && _popupSystem) _eventPopup->Follow(*_popupSystem);
}

// Without a market or its view the labels keep their last texts. The number and its unit come from
// one split of the same balance, so the two labels cannot disagree.
void UISystem::RefreshHud() {
    const MarketSystem* market = MarketSystem::_instance;
    if (!market || !market->_view) return;
    const HudText::Split money = HudText::Money(market->GetMoney());
    SetText(_moneyLabel, money.number);
    SetText(_moneyUnitLabel, money.unit);
    SetText(_profitsPerMinuteLabel, HudText::PerMinute(CalculateProfits()));
    SetText(_preminumLabel, HudText::Gems(market->_view->gems()));
}

// The check compares only the menu, not the generator: to show another shop, the menu has to close
// first.
void UISystem::ShowSellingPointMenu(GeneratorModel& generator) {
    if (!_sellingPointMenu) return;
    // A second tap on the shop whose menu is open changes nothing.
    if (CurrentMenu == _sellingPointMenu) return;
    _sellingPointMenu->AsssociateWith(generator);
    ShowMenu(_sellingPointMenu, Theme::Light);
}

// The content is filled before the menu animates in, and the check keeps a repeated call from
// filling the open panel again.
void UISystem::ShowMissionMenu() {
    if (!_missionMenu || CurrentMenu == _missionMenu) return;
    _missionMenu->ShowContent();
    ShowMenu(_missionMenu, Theme::Light);
}

void UISystem::ShowAchievementMenu() {
    if (!_achievementMenu || CurrentMenu == _achievementMenu) return;
    _achievementMenu->RefreshView();
    ShowMenu(_achievementMenu, Theme::Light);
}

// Needs no checks of its own, because ShowMenu ignores both a null menu and the one already open.
void UISystem::ShowSettingMenu() {
    ShowMenu(_settingMenu, Theme::Light);
}

void UISystem::ShowShopMenu() {
    ShowMenu(_shopMenu, Theme::Light);
}

void UISystem::ShowCashierMenu() {
    if (!_checkoutsMenu || CurrentMenu == _checkoutsMenu) return;
    _checkoutsMenu->Populate();
    ShowMenu(_checkoutsMenu, Theme::Light);
}

void UISystem::ShowParkingMenu(ParkingVisualModel& parking) {
    if (!_parkingMenu || CurrentMenu == _parkingMenu) return;
    _parkingMenu->AssociateWith(parking);
    ShowMenu(_parkingMenu, Theme::Light);
}

// RefreshView runs after ShowMenu has queued the opening but before its callback activates the
// menu object, kMenuDelay later.
void UISystem::ShowParkingManagerMenu() {
    if (!_parkingManagerMenu || CurrentMenu == _parkingManagerMenu) return;
    ShowMenu(_parkingManagerMenu, Theme::Light);
    _parkingManagerMenu->RefreshView();
}

// A second call while this menu is open overwrites the three figures and runs InitializeInternal
// again; ShowMenu then returns early, so no new animation starts.
void UISystem::ShowComeBackMenu(double oldMoney, double earnedMoney, int timeStamp) {
    if (!welcomeBackMenu) return;
    welcomeBackMenu->_oldMoney = oldMoney;
    welcomeBackMenu->_moneyEarned = earnedMoney;
    welcomeBackMenu->_timeLapsed = timeStamp;
    welcomeBackMenu->InitializeInternal();
    ShowMenu(welcomeBackMenu, Theme::Light);
}

// If this menu is already open, ShowMenu does nothing but the scroll still runs, so a name can
// move the list of an open menu. An empty name leaves the list where it is.
void UISystem::ShowMultiplyEarningMenu(const std::string& name) {
    if (!_multiplyEarningsMenu) return;
    _multiplyEarningsMenu->GetFocus();
    ShowMenu(_multiplyEarningsMenu, Theme::Light);
    if (!name.empty()) _multiplyEarningsMenu->ScrollToItem(name);
}

void UISystem::ShowFinancialAidMenu() {
    if (!_financialAidMenu) return;
    _financialAidMenu->RefreshAllItem();
    ShowMenu(_financialAidMenu, Theme::Light);
}

// A repeated call skips the animation and just refreshes the widgets, since only ShowMenu checks
// for the open menu.
void UISystem::ShowPreminumResearchMenu() {
    if (!_preminumResearchMenu) return;
    ShowMenu(_preminumResearchMenu, Theme::Light);
    _preminumResearchMenu->RefreshResearches();
}

// The check comes first so that a repeated call cannot change the tab of the open menu. The tab is
// set after InitializeInternal, so the requested one has the last word.
void UISystem::ShowOfficeManagerMenu(int tab) {
    if (!_officeManagerMenu || CurrentMenu == _officeManagerMenu) return;
    _officeManagerMenu->InitializeInternal();
    _officeManagerMenu->SelectedTab = OfficeManagerMenu::TabFromIndex(tab);
    ShowMenu(_officeManagerMenu, Theme::Light);
}

void UISystem::ShowMenu(MarketMenu* menu, Theme theme) {
    if (!menu || menu == CurrentMenu) return;
    PlaySound("ui_open_popup");
    // Has to come before the flag is raised and CurrentMenu is set below, because it resets both.
    if (CurrentMenu) HideMenuImmediately(CurrentMenu);
    if (menu->IsVisible) return;
    HideMainMenu();
    IsMenuTransitioning = true;
    if (_backgroundController) _backgroundController->Show(theme);

    Scheduler& tweens = Engine::Current().scheduler();
    // The target lets HideMenuImmediately find this sequence by the menu's object. The link binds
    // it to that object's lifetime, which matters because the callbacks hold a raw menu pointer.
    Sequence& opening = tweens.NewSequence()
                            .SetId(UIAnimations::kSequenceId)
                            .SetTarget(menu->gameObject())
                            .SetLink(menu->gameObject()->LifetimeToken());
    opening.AppendInterval(kMenuDelay);
    opening.AppendCallback([this, menu, theme] {
        menu->SubscribeToEvents();
        menu->gameObject()->SetActive(true);
        if (_backgroundController) _backgroundController->Transition(theme);
    });
    opening.Append(menu->ShowAnimated(kMenuDuration));
    opening.AppendCallback([this] { IsMenuTransitioning = false; });
    // Set in this call rather than when the animation ends, so that another opening during the
    // delay finds this menu and ends it first.
    CurrentMenu = menu;
}

// The queued work runs within this call, without waiting for the closing animation.
void UISystem::HideCurrentMenu() {
    if (!CurrentMenu) return;
    HideMenu(CurrentMenu, Theme::Light);
    TaskQueue::Instance().RunTask(std::string(TaskQueue::kBackMenu));
}

void UISystem::HideMenu(MarketMenu* menu, Theme theme) {
    if (!menu || IsMenuTransitioning || !menu->IsVisible) return;
    PlaySound("ui_close_popup");
    IsMenuTransitioning = true;
    // Unsubscribed at the start of the close, so the menu no longer handles events while it moves
    // out.
    menu->UnSubscribeToEvents();

    Scheduler& tweens = Engine::Current().scheduler();
    Sequence& closing = tweens.NewSequence()
                            .SetId(UIAnimations::kSequenceId)
                            .SetTarget(menu->gameObject())
                            .SetLink(menu->gameObject()->LifetimeToken());
    // Insert places pieces at absolute times, so the main menu starts to return at 0.1 s while
    // this menu is still leaving. Appended pieces would wait for the end of the hide.
    closing.Insert(0.0f, menu->HideAnimated(kMenuDuration));
    closing.InsertCallback(kMenuDelay, [this, theme] {
        if (_backgroundController) _backgroundController->Hide(theme);
        ShowMainMenu(kMenuDuration);
    });
    // The menu object is switched off once the backdrop has had its time. Without a backdrop
    // kMenuDuration stands in: 0.1 + 0.2 = 0.3 s.
    const float backdrop = _backgroundController ? _backgroundController->TransitionDuration : kMenuDuration;
    closing.InsertCallback(kMenuDelay + backdrop, [this, menu] {
        menu->gameObject()->SetActive(false);
        menu->LoseFocus();
        // A menu opened meanwhile is the current one now; its close must not forget it.
        if (CurrentMenu == menu) CurrentMenu = nullptr;
        IsMenuTransitioning = false;
    });
}

void UISystem::HideMenuImmediately(MarketMenu* menu) {
    if (!menu) return;
    // Whatever the menu was doing (opening, closing) ends now, so that it cannot later undo the
    // menu that takes its place.
    Scheduler& tweens = Engine::Current().scheduler();
    tweens.CompleteTarget(menu->gameObject());
    menu->UnSubscribeToEvents();
    menu->HideAnimated(0.0f);
    menu->gameObject()->SetActive(false);
    menu->LoseFocus();
    // Both are reset whatever stage the old menu had reached, so ShowMenu begins the next opening
    // from a known state.
    CurrentMenu = nullptr;
    IsMenuTransitioning = false;
}

// HideMenu calls this 0.1 s into a close. The object is activated before its animation starts,
// because HideMainMenu leaves it inactive.
void UISystem::ShowMainMenu(float duration) {
    if (!_mainMenu) return;
    // A hide still on its way would put the main menu away again at its end.
    Engine::Current().scheduler().KillTarget(_mainMenu->gameObject());
    _mainMenu->gameObject()->SetActive(true);
    _mainMenu->ShowAnimated(duration);
}

// Does nothing when the main menu is already inactive, as when one menu replaces another, so its
// exit is not played twice. The object is switched off only after the animation, and the target
// set here is what ShowMainMenu uses to kill a hide in progress.
void UISystem::HideMainMenu() {
    if (!_mainMenu || !_mainMenu->gameObject()->activeSelf()) return;
    MainMenu* mainMenu = _mainMenu;
    Sequence& hide = Engine::Current()
                         .scheduler()
                         .NewSequence()
                         .SetId(UIAnimations::kSequenceId)
                         .SetTarget(mainMenu->gameObject())
                         .SetLink(mainMenu->gameObject()->LifetimeToken());
    hide.Append(mainMenu->HideAnimated(kMenuDuration));
    hide.AppendCallback([mainMenu] { mainMenu->gameObject()->SetActive(false); });
}

bool UISystem::ClickInUI() const {
    return UIEventSystem::instance && UIEventSystem::instance->ClickInUI();
}

// Gives 0 without a market or its view, so callers need no check of their own.
double UISystem::CalculateProfits() const {
    const MarketSystem* market = MarketSystem::_instance;
    return market && market->_view ? market->_view->CalculateProfits() : 0.0;
}

void UISystem::PlaySound(const char* name) {
    if (AudioSystem::_instance) AudioSystem::_instance->Play(name);
}
