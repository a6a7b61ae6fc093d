/*
 * Ties the game's component classes to the text names that scene and template data use for them.
 * It keeps no state of its own: one function runs down a flat list and hands the registry a class
 * and a string per entry. A registry has to pass through here before these names can be looked up
 * in it. The objects meet later, at run time: GamePlaySytem, for instance, reads references to its
 * market, save and mission objects from its serialized fields.
 */
#include "core/GameComponents.h"

#include "common/Atlas.h"
#include "common/AudioSystem.h"
#include "common/TextLocalize.h"
#include "common/TextLocalizeWorldLabel.h"
#include "common/TranslateTools.h"
#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "meta/AchievementCtrl.h"
#include "meta/GameSDK.h"
#include "meta/IAPManager.h"
#include "meta/MissionController.h"
#include "meta/ParkingFeeContent.h"
#include "meta/RandomEventCtrl.h"
#include "meta/RandomEventEffect.h"
#include "meta/TutorialController.h"
#include "persistence/SaveSystem.h"
#include "platform/ComponentRegistry.h"
#include "simulation/BusController.h"
#include "simulation/CarController.h"
#include "simulation/CarLightRotate.h"
#include "simulation/CarMovementView.h"
#include "simulation/CarVipAnimator.h"
#include "simulation/CarVipController.h"
#include "simulation/CarVipMovement.h"
#include "simulation/CarVipSystem.h"
#include "simulation/CheckoutModel.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/EmployeeController.h"
#include "simulation/EmployeesProgressSystem.h"
#include "simulation/EmployeesProgressWidget.h"
#include "simulation/ParkingLane.h"
#include "simulation/ParkingLaneWalkway.h"
#include "simulation/ParkingQueueSlot.h"
#include "simulation/ParkingSlot.h"
#include "simulation/ParkingUndergroundLane.h"
#include "simulation/ParkingVisualModel.h"
#include "simulation/PeopleController.h"
#include "simulation/PeopleView.h"
#include "simulation/SceneObjectPool.h"
#include "simulation/VendingMachineController.h"
#include "world/BuildEffet.h"
#include "world/CameraFraming.h"
#include "world/CameraMovementController.h"
#include "world/CameraZoomController.h"
#include "world/EmojiCtrl.h"
#include "world/MarketVisualFeedbackSystem.h"
#include "world/MarketVisualModel.h"
#include "world/MoneyFeedback.h"
#include "world/NextShopPrice.h"
#include "world/PopTipsController.h"
#include "world/PoptipsClickEvent.h"
#include "world/PoptipsMotion.h"
#include "world/QuickJumpController.h"
#include "world/SelectController.h"
#include "world/SelectSystem.h"

// The class goes in as a template argument and the name as a string. The compiler checks the class
// but not the string, so renaming a class leaves the old string standing, and data with the new
// name would not match it. In every entry the string is spelled exactly like the class. A new
// component needs its header included above, as an undeclared type cannot be a template argument,
// and an entry here.
void GameComponents::Register(ComponentRegistry& registry) {
    // GamePlaySytem reaches this one through GameSDK::_instance to show the banner after the
    // welcome step; with no instance the banner is skipped.
    registry.Register<GameSDK>("GameSDK");
    registry.Register<IAPManager>("IAPManager");
    registry.Register<Atlas>("Atlas");
    registry.Register<AudioSystem>("AudioSystem");
    registry.Register<TextLocalize>("TextLocalize");
    registry.Register<TextLocalizeWorldLabel>("TextLocalizeWorldLabel");
    registry.Register<TranslateTools>("TranslateTools");
    // GameReport adds up the copies this pool holds and reports 0 when there is no pool.
    registry.Register<SceneObjectPool>("SceneObjectPool");
    // The string follows the class's spelling, Sytem included; changing the string alone would
    // part it from the class and from data that uses the name.
    registry.Register<GamePlaySytem>("GamePlaySytem");
    registry.Register<MarketSystem>("MarketSystem");
    registry.Register<MarketView>("MarketView");
    registry.Register<GeneratorModel>("GeneratorModel");
    registry.Register<CheckoutSystem>("CheckoutSystem");
    registry.Register<CheckoutModel>("CheckoutModel");
    registry.Register<ParkingVisualModel>("ParkingVisualModel");
    registry.Register<ParkingLane>("ParkingLane");
    registry.Register<ParkingSlot>("ParkingSlot");
    registry.Register<ParkingQueueSlot>("ParkingQueueSlot");
    registry.Register<ParkingLaneWalkway>("ParkingLaneWalkway");
    registry.Register<ParkingUndergroundLane>("ParkingUndergroundLane");
    registry.Register<CarController>("CarController");
    registry.Register<CarMovementView>("CarMovementView");
    registry.Register<CarLightRotate>("CarLightRotate");
    registry.Register<BusController>("BusController");
    registry.Register<CarVipSystem>("CarVipSystem");
    registry.Register<CarVipController>("CarVipController");
    registry.Register<CarVipMovement>("CarVipMovement");
    registry.Register<CarVipAnimator>("CarVipAnimator");
    registry.Register<ParkingFeeContent>("ParkingFeeContent");
    registry.Register<PeopleController>("PeopleController");
    registry.Register<PeopleView>("PeopleView");
    registry.Register<EmployeeController>("EmployeeController");
    // GamePlaySytem::Awake finds this through its static instance, not through a serialized
    // reference, and goes on without it when there is none.
    registry.Register<EmployeesProgressSystem>("EmployeesProgressSystem");
    registry.Register<EmployeesProgressWidget>("EmployeesProgressWidget");
    registry.Register<VendingMachineController>("VendingMachineController");
    // When no save system supplies a save, GamePlaySytem plays a new game that is never written.
    registry.Register<SaveSystem>("SaveSystem");
    // This and the next two receive their saved progress through InitList, which
    // GamePlaySytem::Awake calls once the save model exists.
    registry.Register<MissionController>("MissionController");
    registry.Register<AchievementCtrl>("AchievementCtrl");
    registry.Register<RandomEventCtrl>("RandomEventCtrl");
    registry.Register<RandomEventEffect>("RandomEventEffect");
    registry.Register<TutorialController>("TutorialController");
    registry.Register<SelectController>("SelectController");
    registry.Register<SelectSystem>("SelectSystem");
    registry.Register<CameraMovementController>("CameraMovementController");
    registry.Register<CameraZoomController>("CameraZoomController");
    registry.Register<CameraFraming>("CameraFraming");
    registry.Register<EmojiCtrl>("EmojiCtrl");
    registry.Register<QuickJumpController>("QuickJumpController");
    // Two of these three names have a small t in Poptips and one a capital; copy them letter for
    // letter.
    registry.Register<PoptipsClickEvent>("PoptipsClickEvent");
    registry.Register<PopTipsController>("PopTipsController");
    registry.Register<PoptipsMotion>("PoptipsMotion");
    registry.Register<MarketVisualModel>("MarketVisualModel");
    registry.Register<BuildEffet>("BuildEffet");
    registry.Register<MarketVisualFeedbackSystem>("MarketVisualFeedbackSystem");
    registry.Register<MoneyFeedback>("MoneyFeedback");
    registry.Register<NextShopPrice>("NextShopPrice");
}
