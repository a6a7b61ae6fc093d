/*
 * Enters the component classes of the interface in a registry, each under a text name equal to its
 * class name. It is one flat list that runs once per call of Register and keeps no state of its
 * own. The names are the link between the data that mentions a component and the C++ type behind
 * it, so renaming a class and renaming its string are two separate changes. The headers above
 * supply the full class definitions that the template calls are given.
 */
#include "ui/MenuComponents.h"

#include "platform/ComponentRegistry.h"
#include "ui/AchievementItem.h"
#include "ui/AchievementMenu.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/CheckboxButton.h"
#include "ui/CheckoutHireSlot.h"
#include "ui/CheckoutUpgradeSlot.h"
#include "ui/CheckoutsMenu.h"
#include "ui/EpicResearchWidget.h"
#include "ui/FinancialAidItem.h"
#include "ui/FinancialAidMenu.h"
#include "ui/LanguageListItem.h"
#include "ui/MainMenu.h"
#include "ui/MarketButton.h"
#include "ui/MarketRepeatableButton.h"
#include "ui/MarketSlider.h"
#include "ui/MarketToggleButton.h"
#include "ui/MenusBackgroundController.h"
#include "ui/MissionMenu.h"
#include "ui/MultiplyEarningsMenu.h"
#include "ui/NativeBackButtonController.h"
#include "ui/OfficeFreeGems.h"
#include "ui/OfficeManagerBuildingsTab.h"
#include "ui/OfficeManagerMenu.h"
#include "ui/OfficeManagerResearchDisplayer.h"
#include "ui/OfficeManagerShopBuilder.h"
#include "ui/OfficeManagerStatsTab.h"
#include "ui/ParkingCurrentLevelDisplayer.h"
#include "ui/ParkingManagerMenu.h"
#include "ui/ParkingMenu.h"
#include "ui/ParkingResearchDisplayer.h"
#include "ui/ParkingUpgradeDisplayer.h"
#include "ui/PopUpSystem.h"
#include "ui/Popup.h"
#include "ui/PremiumResearchesMenu.h"
#include "ui/RandomEventPopup.h"
#include "ui/ScreenColumn.h"
#include "ui/ScreenEdgeDock.h"
#include "ui/SellingPointCurrentLevelDisplayer.h"
#include "ui/SellingPointHireEmployeesDisplayer.h"
#include "ui/SellingPointMenu.h"
#include "ui/SellingPointUpgradeDisplayer.h"
#include "ui/SettingsMenu.h"
#include "ui/ShopInAppWidget.h"
#include "ui/ShopMenu.h"
#include "ui/UIEffectController.h"
#include "ui/UISystem.h"
#include "ui/UiBurst.h"
#include "ui/UniversalProgress.h"
#include "ui/UpgradeArrow.h"
#include "ui/WelcomeBackMenu.h"

// No line uses the result of another, so entries can be grouped freely. The registry belongs to
// the caller.
void MenuComponents::Register(ComponentRegistry& registry) {
    // MarketMenu closes itself through UISystem::instance; while that is null, a back click does
    // nothing.
    registry.Register<UISystem>("UISystem");
    registry.Register<MenusBackgroundController>("MenusBackgroundController");
    registry.Register<PopUpSystem>("PopUpSystem");
    registry.Register<ScreenColumn>("ScreenColumn");
    registry.Register<ScreenEdgeDock>("ScreenEdgeDock");
    registry.Register<Popup>("Popup");
    registry.Register<NativeBackButtonController>("NativeBackButtonController");
    // The base MarketMenu has no entry because its pure virtual methods keep it from being
    // created. Each concrete menu derived from it needs a line of its own.
    registry.Register<MainMenu>("MainMenu");
    registry.Register<SellingPointMenu>("SellingPointMenu");
    registry.Register<SellingPointCurrentLevelDisplayer>("SellingPointCurrentLevelDisplayer");
    registry.Register<SellingPointUpgradeDisplayer>("SellingPointUpgradeDisplayer");
    registry.Register<SellingPointHireEmployeesDisplayer>("SellingPointHireEmployeesDisplayer");
    registry.Register<OfficeManagerResearchDisplayer>("OfficeManagerResearchDisplayer");
    registry.Register<WelcomeBackMenu>("WelcomeBackMenu");
    // The name chosen decides the behaviour: this one clicks on release, while the next one clicks
    // repeatedly during the hold. The repeatable button reads the fields of this one first, so the
    // same field data serves both.
    registry.Register<MarketButton>("MarketButton");
    registry.Register<MarketRepeatableButton>("MarketRepeatableButton");
    registry.Register<ButtonPriceReactive>("ButtonPriceReactive");
    registry.Register<CheckboxButton>("CheckboxButton");
    // Despite its name it does not derive from MarketButton, so it does not satisfy a reference of
    // that type. It works on an engine Toggle of the same object.
    registry.Register<MarketToggleButton>("MarketToggleButton");
    // Needs an engine Slider on the same object; without one its value reads as 0 and setting it
    // has no effect.
    registry.Register<MarketSlider>("MarketSlider");
    // The effect type behind "_onClickedFx" of the buttons and "_onValueChangedFx" of the slider.
    // Both owners test the reference first, so an effect may be left out.
    registry.Register<UiBurst>("UiBurst");
    registry.Register<UpgradeArrow>("UpgradeArrow");
    registry.Register<UniversalProgress>("UniversalProgress");
    registry.Register<UIEffectController>("UIEffectController");
    registry.Register<MissionMenu>("MissionMenu");
    registry.Register<AchievementMenu>("AchievementMenu");
    registry.Register<AchievementItem>("AchievementItem");
    registry.Register<RandomEventPopup>("RandomEventPopup");
    registry.Register<PremiumResearchesMenu>("PremiumResearchesMenu");
    registry.Register<EpicResearchWidget>("EpicResearchWidget");
    registry.Register<OfficeManagerMenu>("OfficeManagerMenu");
    registry.Register<OfficeManagerBuildingsTab>("OfficeManagerBuildingsTab");
    registry.Register<OfficeManagerShopBuilder>("OfficeManagerShopBuilder");
    registry.Register<OfficeFreeGems>("OfficeFreeGems");
    registry.Register<OfficeManagerStatsTab>("OfficeManagerStatsTab");
    registry.Register<SettingsMenu>("SettingsMenu");
    registry.Register<LanguageListItem>("LanguageListItem");
    registry.Register<ShopMenu>("ShopMenu");
    registry.Register<ShopInAppWidget>("ShopInAppWidget");
    registry.Register<CheckoutsMenu>("CheckoutsMenu");
    registry.Register<CheckoutUpgradeSlot>("CheckoutUpgradeSlot");
    registry.Register<CheckoutHireSlot>("CheckoutHireSlot");
    registry.Register<ParkingMenu>("ParkingMenu");
    registry.Register<ParkingCurrentLevelDisplayer>("ParkingCurrentLevelDisplayer");
    registry.Register<ParkingUpgradeDisplayer>("ParkingUpgradeDisplayer");
    registry.Register<ParkingResearchDisplayer>("ParkingResearchDisplayer");
    registry.Register<ParkingManagerMenu>("ParkingManagerMenu");
    registry.Register<MultiplyEarningsMenu>("MultiplyEarningsMenu");
    registry.Register<FinancialAidMenu>("FinancialAidMenu");
    // A further component is added in the same way: its header among the includes and a line here,
    // with the string spelled exactly like the class.
    registry.Register<FinancialAidItem>("FinancialAidItem");
}
