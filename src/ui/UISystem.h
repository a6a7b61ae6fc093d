#pragma once

#include <string>

#include "platform/Component.h"
#include "ui/MenusBackgroundController.h"

class AchievementMenu;
class CheckoutsMenu;
class GeneratorModel;
class Label;
class MainMenu;
class MarketMenu;
class MissionMenu;
class OfficeManagerMenu;
class PremiumResearchesMenu;
class ParkingManagerMenu;
class ParkingMenu;
class ParkingVisualModel;
class PopUpSystem;
class RandomEventPopup;
class SellingPointMenu;
class SettingsMenu;
class ShopMenu;
class UIEffectController;
class UniversalProgress;
class WelcomeBackMenu;
class MultiplyEarningsMenu;
class FinancialAidMenu;

// The menu manager: every full-screen menu is its child, one of them is open at a time, and
// it plays the choreography of opening and closing (the shared backdrop, the menu's own
// groups, the main menu that leaves and comes back). It also keeps the HUD labels along the
// top of the screen current.
//
// A close asked for while a menu opens or closes is dropped (the player taps again); an
// opening is never dropped: it closes the open menu at once. Whatever the timing, the menu
// on screen is CurrentMenu, so its back button always closes it. The game reaches the menus
// only through the MenuOpeners it owns, which the manager fills while it lives.
//
// Template fields: refs to the menus ("_mainMenu", "_sellingPointMenu", "welcomeBackMenu",
// "_checkoutsMenu", "_parkingMenu", "_parkingManagerMenu", "_multiplyEarningsMenu",
// "_financialAidMenu", "_preminumResearchMenu", "_officeManagerMenu", "_settingMenu",
// "_shopMenu"), the panels
// "_missionMenu", "_achievementMenu" and the event popup "_eventPopup", the services
// ("_backgroundController", "_popupSystem", "_universalProgress", "_uiEffect") and the HUD
// labels ("_moneyLabel", "_moneyUnitLabel", "_profitsPerMinuteLabel", "_preminumLabel").
class UISystem : public Component {
public:
    // Seconds the menu waits for the backdrop before it animates in, and the length of every
    // menu's show and hide.
    static constexpr float kMenuDelay = 0.1f;
    static constexpr float kMenuDuration = 0.2f;

    static UISystem* instance;

    UISystem();
    ~UISystem() override;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    MainMenu* _mainMenu = nullptr;
    SellingPointMenu* _sellingPointMenu = nullptr;
    WelcomeBackMenu* welcomeBackMenu = nullptr;
    PremiumResearchesMenu* _preminumResearchMenu = nullptr;
    OfficeManagerMenu* _officeManagerMenu = nullptr;
    SettingsMenu* _settingMenu = nullptr;
    ShopMenu* _shopMenu = nullptr;
    CheckoutsMenu* _checkoutsMenu = nullptr;
    ParkingMenu* _parkingMenu = nullptr;
    ParkingManagerMenu* _parkingManagerMenu = nullptr;
    MultiplyEarningsMenu* _multiplyEarningsMenu = nullptr;
    FinancialAidMenu* _financialAidMenu = nullptr;
    UniversalProgress* _universalProgress = nullptr;
    UIEffectController* _uiEffect = nullptr;
    PopUpSystem* _popupSystem = nullptr;
    MenusBackgroundController* _backgroundController = nullptr;
    Label* _moneyLabel = nullptr;
    Label* _moneyUnitLabel = nullptr;
    Label* _profitsPerMinuteLabel = nullptr;
    Label* _preminumLabel = nullptr;
    MissionMenu* _missionMenu = nullptr;
    AchievementMenu* _achievementMenu = nullptr;
    RandomEventPopup* _eventPopup = nullptr;

    bool IsMenuTransitioning = false;
    MarketMenu* CurrentMenu = nullptr;

    // Sets up the backdrop and every menu, once, on the manager's first frame.
    void Initialize();
    // The HUD labels and the main menu's refresh, every frame.
    void Tick(float deltaTime);

    // The shop's menu.
    void ShowSellingPointMenu(GeneratorModel& generator);
    // The checkouts menu.
    void ShowCashierMenu();
    // The parking lot's menu.
    void ShowParkingMenu(ParkingVisualModel& parking);
    // The parking fee levels, from the fee booth.
    void ShowParkingManagerMenu();
    // The offline earnings offer: `earnedMoney` for `timeStamp` seconds away.
    void ShowComeBackMenu(double oldMoney, double earnedMoney, int timeStamp);
    // The current mission's panel.
    void ShowMissionMenu();
    // The achievements panel.
    void ShowAchievementMenu();
    // The earnings power-up menu; a non-empty `name` scrolls its list to that item.
    void ShowMultiplyEarningMenu(const std::string& name);
    // The financial aid menu, every row refreshed.
    void ShowFinancialAidMenu();
    // The premium research menu, its widgets refreshed.
    void ShowPreminumResearchMenu();
    // The office manager menu on tab `tab` (0 buildings, 1 free gems, 2 statistics).
    void ShowOfficeManagerMenu(int tab);
    // The settings, from the main menu's settings button.
    void ShowSettingMenu();
    // The gem shop, from the main menu's shop button.
    void ShowShopMenu();
    // Closes the open menu and runs the work queued for that moment ("BACKMENU").
    void HideCurrentMenu();
    // Brings the main menu back over `duration`.
    void ShowMainMenu(float duration);
    // Any pointer of this frame, or held down, is over the interface.
    bool ClickInUI() const;
    // Income per minute.
    double CalculateProfits() const;

    // Opens `menu` with the full choreography (closing the open one at once).
    void ShowMenu(MarketMenu* menu, MenusBackgroundController::Theme theme);
    // Closes `menu` with the full choreography, unless a transition runs.
    void HideMenu(MarketMenu* menu, MenusBackgroundController::Theme theme);
    // Closes `menu` at once, leaving the backdrop and the main menu to the menu that opens.
    void HideMenuImmediately(MarketMenu* menu);

private:
    void FillMenuOpeners();
    void HideMainMenu();
    void RefreshHud();
    static void PlaySound(const char* name);

    bool _initialized = false;
};
