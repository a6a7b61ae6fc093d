/*
 * Carries out an AutoPlayer's choices as taps on the screen. Carry turns a choice into a queue of
 * step functions, _plan, and Update runs the front step until it answers Done or Failed, or has
 * been Waiting too long. Buttons and world objects are mostly looked up when a step runs, since
 * they may change after planning. _framesLeft holds the queue while a tap takes effect, and
 * _housekeeping marks plans that deal with pop-ups or leftover menus, whose failure is not
 * reported to the player.
 */
#include "ui/AutoPlayTapper.h"

#include <memory>

#include "core/AutoPlayer.h"
#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/MarketView.h"
#include "core/ZoneId.h"
#include "meta/ParkingFeeContent.h"
#include "meta/TutorialController.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "simulation/CarVipAnimator.h"
#include "simulation/CarVipController.h"
#include "simulation/CarVipSystem.h"
#include "simulation/CheckoutModel.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/ParkingVisualModel.h"
#include "simulation/RunStatistics.h"
#include "simulation/VendingMachineController.h"
#include "ui/AchievementItem.h"
#include "ui/AchievementMenu.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/CheckoutHireSlot.h"
#include "ui/CheckoutUpgradeSlot.h"
#include "ui/CheckoutsMenu.h"
#include "ui/FinancialAidItem.h"
#include "ui/FinancialAidMenu.h"
#include "ui/MainMenu.h"
#include "ui/MarketButton.h"
#include "ui/MarketToggleButton.h"
#include "ui/MissionMenu.h"
#include "ui/MultiplyEarningsMenu.h"
#include "ui/OfficeFreeGems.h"
#include "ui/OfficeManagerBuildingsTab.h"
#include "ui/OfficeManagerMenu.h"
#include "ui/OfficeManagerResearchDisplayer.h"
#include "ui/OfficeManagerShopBuilder.h"
#include "ui/ParkingManagerMenu.h"
#include "ui/ParkingMenu.h"
#include "ui/ParkingResearchDisplayer.h"
#include "ui/ParkingUpgradeDisplayer.h"
#include "ui/PopUpSystem.h"
#include "ui/Popup.h"
#include "ui/RandomEventPopup.h"
#include "ui/SellingPointHireEmployeesDisplayer.h"
#include "ui/SellingPointMenu.h"
#include "ui/SellingPointUpgradeDisplayer.h"
#include "ui/UISystem.h"
#include "ui/VideoADView.h"
#include "ui/WelcomeBackMenu.h"
#include "world/CameraMovementController.h"
#include "world/MarketVisualModel.h"
#include "world/PopTipsController.h"

namespace {

using Kind = AutoPlayChoice::Kind;

// A tap goes down on the next frame and up on the one after; the frame after that sees what it did.
constexpr int kFramesPerTap = 3;
constexpr const char* kFeeBoothTip = "PARKINGMANAGER";

// activeInHierarchy also takes the parents into account, so an element inside a hidden panel does
// not count as shown.
bool Shown(const GameObject* object) {
    return object && object->activeInHierarchy();
}

// Null counts as unusable, so a step can pass on the result of a failed lookup without a check of
// its own.
bool Usable(const MarketButton* button) {
    return button && Shown(button->gameObject()) && button->interactable();
}

MarketButton* Of(const ButtonPriceReactive* price) {
    return price ? price->button : nullptr;
}

Vector2 CentreOf(const GameObject& element) {
    const auto* rect = element.GetComponent<RectTransform>();
    // An element without a RectTransform gets a negative position, which OnScreen rejects even
    // with a margin of 0.
    if (!rect) return Vector2(-1.0f);
    const ScreenRect area = rect->screenRect();
    return Vector2(area.x + area.width * 0.5f, area.y + area.height * 0.5f);
}

// The margin is a fraction of each dimension: 0.1 on a screen of 1000 by 2000 accepts x from 100
// to 900 and y from 200 to 1800, while 0 accepts the whole screen.
bool OnScreen(Vector2 position, float margin) {
    const Screen& screen = Engine::Current().screen();
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    return position.x >= width * margin && position.x <= width * (1.0f - margin) &&
           position.y >= height * margin && position.y <= height * (1.0f - margin);
}

// Where a finger hits `object`: the middle of its selection box, else its foot.
Vector3 AimOf(const GameObject& object) {
    // The box's centre is in the object's local space and has to be transformed before the camera
    // can project it.
    const auto* box = object.GetComponent<BoxCollider>();
    return box ? object.transform().TransformPoint(box->center) : object.transform().position();
}

// Does not check for null; the plan steps rely on Update having tested the instance in the same
// frame, and the planning methods on Free or Update.
UISystem& Ui() {
    return *UISystem::instance;
}

bool Settled(const MarketMenu* menu) {
    return Ui().CurrentMenu == menu && !Ui().IsMenuTransitioning;
}

bool TutorialShowing() {
    const TutorialController* tutorial = TutorialController::_instance;
    return tutorial && tutorial->IsShowing();
}

Popup* CurrentPopup() {
    return Ui()._popupSystem ? Ui()._popupSystem->_currentPopup : nullptr;
}

// Finds what to tap for a zone id. Shops are tried first, then the parking lot and the checkouts,
// and the view's own transform for the zone is the last resort; null makes the tapping step fail.
GameObject* ZoneObject(const std::string& zone) {
    MarketView* view = MarketView::Current();
    if (!view) return nullptr;
    if (GeneratorModel* shop = view->FindModel(zone)) return shop->gameObject();
    if (zone == ZoneId::kParking)
        return view->_parkingVisualModel ? view->_parkingVisualModel->gameObject() : nullptr;
    if (ZoneId::IsCheckout(zone) && view->checkOutSystem) {
        // Checkout numbers start at 1 and the list at 0, so number 3 is element 2; a number
        // outside the list answers null.
        const int number = ZoneId::FirstNumber(zone);
        const auto& checkouts = view->checkOutSystem->checkOutList;
        if (number < 1 || number > static_cast<int>(checkouts.size())) return nullptr;
        return checkouts[static_cast<size_t>(number - 1)]->gameObject();
    }
    Transform* point = view->GetTransformForZone(zone);
    return point ? point->gameObject() : nullptr;
}

} // namespace

void AutoPlayTapper::Serve(AutoPlayer& player) {
    // Without a main menu Free could not become true, so the tapper does not offer itself to the
    // player.
    if (!UISystem::instance || !UISystem::instance->_mainMenu) return;
    _player = &player;
    player.hands = this;
}

void AutoPlayTapper::OnDestroy() {
    // The pointer is cleared only while it still names this tapper, so one that has taken over in
    // the meantime stays connected.
    if (_player && _player->hands == this) _player->hands = nullptr;
}

bool AutoPlayTapper::Free() const {
    const UISystem* menus = UISystem::instance;
    // The main menu on screen and still: the market is what the player looks at.
    const bool mainShown =
        menus && menus->_mainMenu && menus->_mainMenu->IsVisible && !menus->_mainMenu->IsTransitioning;
    // _framesLeft is tested besides the plan because the last step may have queued a tap that is
    // still being played when the plan is already empty.
    return mainShown && _plan.empty() && _framesLeft == 0 && !menus->CurrentMenu &&
           !menus->IsMenuTransitioning && !CurrentPopup() && !TutorialShowing();
}

void AutoPlayTapper::Update(float deltaTime) {
    if (!UISystem::instance || TutorialShowing()) return;
    if (_framesLeft > 0) {
        // A tap queued in frame N sets the counter to 3; frames N+1 to N+3 count it down and
        // return, and the next step runs in frame N+4.
        --_framesLeft;
        return;
    }
    if (_plan.empty()) {
        // With nothing planned, a pop-up comes before an open menu. The calls below only queue
        // steps; the first of them runs on a later frame.
        if (CurrentPopup()) {
            AnswerPopup();
        } else if (Ui().CurrentMenu && !Ui().IsMenuTransitioning) {
            _housekeeping = true;
            if (Ui().CurrentMenu == Ui().welcomeBackMenu) {
                TakeWelcomeBack();
            } else {
                // Left open when a pop-up cut a plan short.
                CloseMenu();
            }
        }
        return;
    }
    // A pop-up takes every touch until it is answered: a plan it cut short is dropped, not failed.
    if (CurrentPopup() && !_housekeeping) {
        // Housekeeping plans are exempt, since the steps that answer the pop-up have to run while
        // it is up. A menu the dropped plan had opened stays open, and the idle branch above
        // closes it once the pop-up is gone.
        _plan.clear();
        _waited = 0.0f;
        return;
    }
    // The step runs while it is still the front element of _plan, so a step must not change the
    // queue itself; it is popped here after it returns.
    switch (_plan.front()()) {
    case Progress::Done:
        _plan.pop_front();
        _waited = 0.0f;
        if (_plan.empty()) _housekeeping = false;
        return;
    case Progress::Waiting:
        // _waited adds up over the whole life of one step and starts again at zero when a step is
        // done, so a long plan is not limited as a whole, only each of its steps.
        if ((_waited += deltaTime) > kGiveUpSeconds) Fail();
        return;
    case Progress::Failed:
        Fail();
        return;
    }
}

void AutoPlayTapper::Fail() {
    if (_housekeeping) {
        // A pop-up or a menu that would not go: the next frame tries again.
        _housekeeping = false;
        // With the plan empty and the flag down, Update looks again at what is on the screen and
        // plans afresh.
        _plan.clear();
        _waited = 0.0f;
        return;
    }
    Log::Debug("AutoPlayTapper: gave up on ", _carrying.description, " with ", _plan.size(), " steps left");
    // The player hears of the failure before any menu is closed; the closing plan below belongs to
    // no choice.
    if (_player) _player->Failed(_carrying);
    _plan.clear();
    _waited = 0.0f;
    // What the plan opened is closed again.
    if (Ui().CurrentMenu) {
        // Marked as housekeeping so that a pop-up does not cut the closing short and a failed
        // close is not reported as a second failure of the same choice.
        _housekeeping = true;
        CloseMenu();
    }
}

// True means only that a plan was made. Purchases are confirmed later through RecordPurchase, and
// a plan that fails is reported through Fail. When the tapper is not free the answer is false and
// the player's Failed is not called.
bool AutoPlayTapper::Carry(const AutoPlayChoice& choice) {
    if (!Free()) return false;
    _plan.clear();
    _carrying = choice;
    // Both counters are taken before the first tap, because RecordPurchase recognises a purchase
    // by the change from these values.
    _purchasesBefore = Engine::Current().Shared<RunStatistics>().purchases;
    _gemsBefore = MarketView::Current() ? MarketView::Current()->gems() : 0;
    const bool planned = choice.IsPurchase() ? PlanPurchase(choice) : PlanReward(choice);
    if (!planned) {
        // Nothing here to carry it out with (a scene without that menu): the player tries something else.
        _plan.clear();
        if (_player) _player->Failed(choice);
    }
    return planned;
}

void AutoPlayTapper::AnswerPopup() {
    Popup* popup = CurrentPopup();
    if (!popup) return;
    // An event is solved by its video, never by its money; any other offer (the VIP car's) is taken by its
    // one button besides the close button.
    MarketButton* answer = popup->_closeButton;
    // An event whose video button cannot be pressed keeps the close button as its answer.
    if (popup == Ui()._eventPopup) {
        if (Usable(Ui()._eventPopup->videoBtn)) answer = Ui()._eventPopup->videoBtn;
    } else {
        // The first usable button that is not the close button wins; if there is none, the pop-up
        // is closed.
        for (MarketButton* button : popup->gameObject()->GetComponentsInChildren<MarketButton>()) {
            if (button != popup->_closeButton && Usable(button)) {
                answer = button;
                break;
            }
        }
    }
    _housekeeping = true;
    TapButton([answer] { return answer; });
    // The answer is over when the pop-up is gone, or the video it asked for is on its way.
    WaitUntil([popup] { return CurrentPopup() != popup; });
}

void AutoPlayTapper::TakeWelcomeBack() {
    WelcomeBackMenu* menu = Ui().welcomeBackMenu;
    WaitFor(menu);
    // The video doubles the offer; its back button would halve it, so the offer is taken by "continue".
    if (menu->_videoButton && Usable(menu->_videoButton->GetComponent<MarketButton>())) {
        TapButton([menu] { return menu->_videoButton->GetComponent<MarketButton>(); });
        // The wait also ends when the menu has gone, so the plan does not sit there until the time
        // limit.
        WaitUntil([menu] { return menu->isMultiply || Ui().CurrentMenu != menu; });
    }
    // If the menu has closed by now the null button fails the step, which in housekeeping merely
    // clears the plan.
    TapButton(
        [menu]() -> MarketButton* { return Ui().CurrentMenu == menu ? menu->_continueButton : nullptr; });
    WaitUntil([] { return !Ui().CurrentMenu && !Ui().IsMenuTransitioning; });
}

// Purchases share one pattern: tap the place in the world until its menu opens, wait for the menu
// to be still, press the buying button, check that something was paid, and close the menu. Answers
// false when the menu is absent or the kind is not a purchase.
bool AutoPlayTapper::PlanPurchase(const AutoPlayChoice& choice) {
    // Copied because the steps that capture it run in later frames, when the caller's choice may
    // be gone.
    const std::string zone = choice.zone;
    switch (choice.kind) {
    case Kind::ShopLevel:
    case Kind::ShopEmployee:
    case Kind::ShopResearch: {
        SellingPointMenu* menu = Ui()._sellingPointMenu;
        if (!menu) return false;
        TapWorld([zone] { return ZoneObject(zone); }, [menu] { return Settled(menu); });
        WaitFor(menu);
        const Kind kind = choice.kind;
        TapButton([menu, kind, zone]() -> MarketButton* {
            // The tap may have opened another shop's menu; answering null then fails the step
            // instead of buying for the wrong shop.
            if (!menu->Model || menu->Model->id != zone) return nullptr;
            if (kind == Kind::ShopLevel)
                return menu->_upgradeDisplayer ? Of(menu->_upgradeDisplayer->_upgradeButton) : nullptr;
            if (kind == Kind::ShopEmployee)
                return menu->_personalDisplayer ? Of(menu->_personalDisplayer->_hireButton) : nullptr;
            return menu->_researchDisplayer ? menu->_researchDisplayer->_upgradeButton : nullptr;
        });
        break;
    }
    case Kind::CheckoutLevel:
    case Kind::CheckoutOpening: {
        CheckoutsMenu* menu = Ui()._checkoutsMenu;
        if (!menu) return false;
        // A closed counter has nothing to tap in the world: any counter opens the same menu.
        TapWorld([] { return ZoneObject(ZoneId::Checkout(1)); }, [menu] { return Settled(menu); });
        WaitFor(menu);
        // An opening presses the hire slot's button without looking at the zone, while a level has
        // to find the slot whose model bears the zone's id.
        if (choice.kind == Kind::CheckoutOpening) {
            TapButton(
                [menu] { return menu->_hireSlotPrefab ? Of(menu->_hireSlotPrefab->_button) : nullptr; });
        } else {
            TapButton([menu, zone]() -> MarketButton* {
                for (CheckoutUpgradeSlot* slot : menu->_upgradeSlots) {
                    if (slot->_model && slot->_model->id == zone) return slot->_upgradeButton;
                }
                return nullptr;
            });
        }
        break;
    }
    case Kind::ParkingLot:
    case Kind::ParkingResearch: {
        ParkingMenu* menu = Ui()._parkingMenu;
        if (!menu) return false;
        TapWorld([] { return ZoneObject(std::string(ZoneId::kParking)); }, [menu] { return Settled(menu); });
        WaitFor(menu);
        if (choice.kind == Kind::ParkingLot) {
            TapButton([menu] {
                return menu->_upgradeDisplayer ? Of(menu->_upgradeDisplayer->_upgradeButton) : nullptr;
            });
        } else {
            TapButton(
                [menu] { return menu->_parkingResearch ? menu->_parkingResearch->_upgradeButton : nullptr; });
        }
        break;
    }
    case Kind::NextShop: {
        OfficeManagerMenu* menu = Ui()._officeManagerMenu;
        if (!menu) return false;
        TapWorld([] { return ZoneObject(std::string(ZoneId::kOffice)); }, [menu] { return Settled(menu); });
        WaitFor(menu);
        TapButton([menu, zone]() -> MarketButton* {
            // The buildings tab is expected at index 0; a missing tab or one of another type
            // yields no button, and the step fails.
            auto* buildings =
                menu->_tabs.empty() ? nullptr : dynamic_cast<OfficeManagerBuildingsTab*>(menu->_tabs[0]);
            if (!buildings) return nullptr;
            for (OfficeManagerShopBuilder* builder : buildings->_builders) {
                if (builder->Shop == zone) return builder->_buildButton;
            }
            return nullptr;
        });
        // The build closes the office by itself, and the shop rises as it leaves.
        _plan.push_back(
            [] { return Ui().CurrentMenu || Ui().IsMenuTransitioning ? Progress::Waiting : Progress::Done; });
        // The payment is checked after the office has closed, and the return skips the shared
        // ending, which would check and close once more.
        RecordPurchase(choice);
        return true;
    }
    case Kind::FeeLevel: {
        ParkingManagerMenu* menu = Ui()._parkingManagerMenu;
        // The booth is tested here for planning and again inside the step, since it may disappear
        // before the step runs.
        if (!menu || !ParkingFeeContent::instance) return false;
        TapWorld(
            [] { return ParkingFeeContent::instance ? ParkingFeeContent::instance->gameObject() : nullptr; },
            [menu] { return Settled(menu); });
        WaitFor(menu);
        TapButton([menu] { return menu->upgradeButton; });
        break;
    }
    default:
        return false;
    }
    // The check comes before the closing: if nothing was paid the step fails, and Fail closes the
    // menu in place of the steps queued here.
    RecordPurchase(choice);
    CloseMenu();
    return true;
}

// Plans for rewards do not go through RecordPurchase, as they spend nothing. Those collected in a
// menu end by closing it; those collected in the world end when their own state shows that the tap
// worked.
bool AutoPlayTapper::PlanReward(const AutoPlayChoice& choice) {
    MainMenu* main = Ui()._mainMenu;
    switch (choice.kind) {
    case Kind::MissionReward: {
        MissionMenu* menu = Ui()._missionMenu;
        if (!menu) return false;
        TapButton([main] { return main->_missionButton; });
        WaitFor(menu);
        TapButton([menu] { return menu->getRewardBtn; });
        CloseMenu();
        return true;
    }
    case Kind::AchievementTier: {
        AchievementMenu* menu = Ui()._achievementMenu;
        if (!menu) return false;
        TapButton([main] { return main->_achievementButton; });
        WaitFor(menu);
        const int id = choice.index;
        // Rows are matched by id because the menu moves them around on the screen according to
        // their claim state.
        TapButton([menu, id]() -> MarketButton* {
            for (AchievementItem* row : menu->items) {
                if (row->id == id) return row->rewardBtn;
            }
            return nullptr;
        });
        CloseMenu();
        return true;
    }
    case Kind::PowerUpVideo: {
        MultiplyEarningsMenu* menu = Ui()._multiplyEarningsMenu;
        if (!menu) return false;
        TapButton([main] { return main->_multiplyButton; });
        WaitFor(menu);
        TapButton([menu]() -> MarketButton* {
            return menu->_watchMoreButton ? menu->_watchMoreButton->gameObject()->GetComponent<MarketButton>()
                                          : nullptr;
        });
        CloseMenu();
        return true;
    }
    case Kind::AidVideo: {
        FinancialAidMenu* menu = Ui()._financialAidMenu;
        if (!menu) return false;
        TapButton([main] { return main->_financialAidButton; });
        WaitFor(menu);
        // The video offer that pays the most minutes of income.
        TapButton([menu]() -> MarketButton* {
            MarketButton* best = nullptr;
            int bestMinutes = 0;
            for (const FinancialAidItem* row : menu->FAList) {
                if (row->faData.aType != FinancialAidType::video || row->incd || !Usable(row->videoBtn))
                    continue;
                // The strict comparison keeps the first of equal offers: of 30, 60 and 60 minutes
                // the second row is chosen. An offer of 0 minutes is not taken, and with no
                // candidate the null fails the step.
                if (row->faData.timeOfIncome > bestMinutes) {
                    best = row->videoBtn;
                    bestMinutes = row->faData.timeOfIncome;
                }
            }
            return best;
        });
        CloseMenu();
        return true;
    }
    case Kind::BoostVideo: {
        MultiplyEarningsMenu* menu = Ui()._multiplyEarningsMenu;
        if (!menu) return false;
        TapButton([main] { return main->_multiplyButton; });
        WaitFor(menu);
        // The video button of the boost's row in the earnings menu's list.
        TapButton([menu, row = choice.zone]() -> MarketButton* {
            // For this kind the choice's zone holds the name of the row's object, not a place in
            // the market.
            for (VideoADView* panel : menu->gameObject()->GetComponentsInChildren<VideoADView>()) {
                if (panel->gameObject()->name == row && panel->videoBtn)
                    return panel->videoBtn->GetComponent<MarketButton>();
            }
            return nullptr;
        });
        CloseMenu();
        return true;
    }
    case Kind::OfficeFreeGems: {
        OfficeManagerMenu* menu = Ui()._officeManagerMenu;
        // The enum value serves as an index, so the list has to be longer than it before the tab
        // button can be read below.
        if (!menu || menu->_tabButtons.size() <= static_cast<size_t>(OfficeManagerMenu::Tab::FreeGems))
            return false;
        TapWorld([] { return ZoneObject(std::string(ZoneId::kOffice)); }, [menu] { return Settled(menu); });
        WaitFor(menu);
        MarketToggleButton* tab = menu->_tabButtons[static_cast<size_t>(OfficeManagerMenu::Tab::FreeGems)];
        TapObject([tab] { return tab ? tab->gameObject() : nullptr; });
        WaitUntil([menu] { return menu->SelectedTab == OfficeManagerMenu::Tab::FreeGems; });
        // Waits a second time so that the contents of the newly selected tab have been still for a
        // while before the gift button is pressed.
        WaitFor(menu);
        TapButton([menu]() -> MarketButton* {
            const size_t index = static_cast<size_t>(OfficeManagerMenu::Tab::FreeGems);
            auto* gift =
                index < menu->_tabs.size() ? dynamic_cast<OfficeFreeGems*>(menu->_tabs[index]) : nullptr;
            return gift ? gift->rewardBtn : nullptr;
        });
        CloseMenu();
        return true;
    }
    case Kind::FeeBoothReward:
        TapTip(kFeeBoothTip, [] {
            return ParkingFeeContent::instance ? ParkingFeeContent::instance->transform() : nullptr;
        });
        // A booth that has gone counts as finished too, as there is nothing left to collect.
        WaitUntil([] { return !ParkingFeeContent::instance || !ParkingFeeContent::instance->canGet; });
        return true;
    case Kind::VendingMachineReward: {
        // The machine whose tip bears the choice's key.
        const std::string key = choice.zone;
        // The machine is searched for anew on each call, because the current view model may be
        // replaced while the plan runs.
        const auto machine = [key]() -> VendingMachineController* {
            const MarketView* view = MarketView::Current();
            if (!view || !view->_currentViewModel) return nullptr;
            for (VendingMachineController* each :
                 view->_currentViewModel->gameObject()->GetComponentsInChildren<VendingMachineController>()) {
                // A machine with index 2 matches the key "VENDINGMACHINE_2", the same key under
                // which TapTip looks for its tip.
                if (VendingMachineController::kTipsPrefix + std::to_string(each->vendingMachineindex) == key)
                    return each;
            }
            return nullptr;
        };
        TapTip(key, [machine] { return machine() ? machine()->transform() : nullptr; });
        WaitUntil([machine] { return !machine() || !machine()->canGet; });
        return true;
    }
    case Kind::VipCar:
        TapWorld(
            []() -> GameObject* {
                const GamePlaySytem* game = GamePlaySytem::instance;
                CarVipController* car =
                    game && game->carVipSystem ? game->carVipSystem->_currentVipCar : nullptr;
                // The body that takes the tap.
                if (car && car->_carAnimator) return car->_carAnimator->gameObject();
                return car ? car->gameObject() : nullptr;
            },
            [] {
                // A car that has left counts as done here, but TapWorld asks this only after a
                // tap; with no car to begin with the step fails.
                const GamePlaySytem* game = GamePlaySytem::instance;
                const CarVipController* car =
                    game && game->carVipSystem ? game->carVipSystem->_currentVipCar : nullptr;
                return !car || car->HasBeenClicked();
            });
        return true;
    default:
        return false;
    }
}

void AutoPlayTapper::QueueTap(Vector2 position) {
    Engine::Current().QueueTap(position);
    // Holds back the following steps until the tap has gone down and up and the game has reacted
    // to it.
    _framesLeft = kFramesPerTap;
}

// Answers true only when it has started a camera move. Without a camera, or with the place already
// inside the margin, it answers false and the caller goes on in the same frame.
bool AutoPlayTapper::PanTo(const Vector3& world) {
    const Camera* camera = Camera::main();
    if (!camera || OnScreen(Vector2(camera->WorldToScreenPoint(world)), kScreenMargin)) return false;
    CameraMovementController::MoveCamera(world, kPanSeconds);
    return true;
}

// The function is called when the step runs, not when it is queued, so it sees the menu as it is
// then. The step fails at once instead of waiting, which is why plans put a WaitFor in front of
// it.
void AutoPlayTapper::TapButton(std::function<MarketButton*()> button) {
    _plan.push_back([this, button = std::move(button)] {
        MarketButton* target = button();
        // A button the player could not press now (short of money, off the screen) ends the plan.
        if (!Usable(target)) return Progress::Failed;
        const Vector2 centre = CentreOf(*target->gameObject());
        if (!OnScreen(centre, 0.0f)) return Progress::Failed;
        QueueTap(centre);
        return Progress::Done;
    });
}

// Works like TapButton for an element that is not handed over as a MarketButton: it has to be
// shown and on the screen, but there is no test of whether it is interactable.
void AutoPlayTapper::TapObject(std::function<GameObject*()> element) {
    _plan.push_back([this, element = std::move(element)] {
        const GameObject* target = element();
        if (!Shown(target)) return Progress::Failed;
        const Vector2 centre = CentreOf(*target);
        if (!OnScreen(centre, 0.0f)) return Progress::Failed;
        QueueTap(centre);
        return Progress::Done;
    });
}

// One step that stays at the front of the plan over many frames: it pans if needed, taps, and taps
// again at intervals until `done` answers true. The time limit in Update covers all of this
// together.
void AutoPlayTapper::TapWorld(std::function<GameObject*()> object, std::function<bool()> done) {
    struct State {
        bool panned = false;
        int taps = 0;
        float sinceTap = 0.0f;
    };
    // The lambda is not mutable, so its own captures are constant; the shared pointer lets the
    // state change from one frame to the next.
    auto state = std::make_shared<State>();
    _plan.push_back([this, object = std::move(object), done = std::move(done), state] {
        // The condition counts only after a tap, so one that happens to hold beforehand does not
        // pass for success.
        if (state->taps > 0 && done()) return Progress::Done;
        const GameObject* target = object();
        Camera* camera = Camera::main();
        if (!target || !camera) return Progress::Failed;
        // The camera is moved at most once per step, since repeated calls would order a new move
        // in each frame of the journey.
        if (!state->panned && PanTo(AimOf(*target))) {
            state->panned = true;
            return Progress::Waiting;
        }
        const Vector2 point(camera->WorldToScreenPoint(AimOf(*target)));
        // The camera is still on its way.
        if (!OnScreen(point, kScreenMargin)) return Progress::Waiting;
        // A tap that came to nothing (a label floating over the place took it) is made again, as a player
        // would; never onto the interface.
        if (state->taps > 0 && (state->sinceTap += Engine::Current().deltaTime()) < kRetapSeconds)
            return Progress::Waiting;
        // A place covered by the interface is not tapped, as the touch would press whatever lies
        // on top; the step waits for it to come free or for the time limit.
        if (UIEventSystem::instance && UIEventSystem::instance->ClickInUI(point)) return Progress::Waiting;
        QueueTap(point);
        ++state->taps;
        // Counted from here in frames when the step runs, so the frames Update spends on the tap
        // itself are not part of the interval.
        state->sinceTap = 0.0f;
        return Progress::Waiting;
    });
}

// Taps the "Icon" child of the tip with this key, while `place` only says where the camera should
// go. The tap is made once, so callers add a WaitUntil that watches for the reward being taken.
void AutoPlayTapper::TapTip(std::string key, std::function<Transform*()> place) {
    auto panned = std::make_shared<bool>(false);
    _plan.push_back([this, key = std::move(key), place = std::move(place), panned] {
        const MarketView* view = MarketView::Current();
        const Transform* where = place();
        GameObject* tip = view && view->ptc ? view->ptc->GetTips(key) : nullptr;
        Transform* icon = tip ? tip->transform().Find("Icon") : nullptr;
        // A missing tip or place ends the plan, whereas a tip that exists but is hidden for the
        // moment is waited for below.
        if (!where || !icon || !Camera::main()) return Progress::Failed;
        if (!Shown(icon->gameObject())) return Progress::Waiting;
        // A tip near the edge may lie under the buttons along it: the place comes to the middle first.
        const Vector2 centre = CentreOf(*icon->gameObject());
        if (!OnScreen(centre, kScreenMargin)) {
            // After the one move the step keeps waiting until the icon has come inside the margin,
            // and gives up through Update's limit if it does not.
            if (!*panned) CameraMovementController::MoveCamera(where->position(), kPanSeconds);
            *panned = true;
            return Progress::Waiting;
        }
        QueueTap(centre);
        return Progress::Done;
    });
}

// Has no limit of its own: if the condition stays false, Update fails the step after
// kGiveUpSeconds.
void AutoPlayTapper::WaitUntil(std::function<bool()> done) {
    _plan.push_back([done = std::move(done)] { return done() ? Progress::Done : Progress::Waiting; });
}

void AutoPlayTapper::WaitFor(MarketMenu* menu) {
    // Open, and still: its rows have faded in and take taps.
    auto still = std::make_shared<float>(0.0f);
    _plan.push_back([menu, still] {
        // Any unsettled frame sets the count back to zero, so the menu has to be open and still
        // for kStillSeconds without a break.
        if (!Settled(menu)) {
            *still = 0.0f;
            return Progress::Waiting;
        }
        *still += Engine::Current().deltaTime();
        return *still >= kStillSeconds ? Progress::Done : Progress::Waiting;
    });
}

// Queues two steps, the tap on the back button and the wait until the menu has gone. With no menu
// open both are done at once, so it can end any plan.
void AutoPlayTapper::CloseMenu() {
    _plan.push_back([this] {
        MarketMenu* open = Ui().CurrentMenu;
        if (!open) return Progress::Done;
        // The back button is pressed only once the menu stands still.
        if (Ui().IsMenuTransitioning) return Progress::Waiting;
        if (!Usable(open->BackButton)) return Progress::Failed;
        QueueTap(CentreOf(*open->BackButton->gameObject()));
        return Progress::Done;
    });
    _plan.push_back(
        [] { return Ui().CurrentMenu || Ui().IsMenuTransitioning ? Progress::Waiting : Progress::Done; });
}

void AutoPlayTapper::RecordPurchase(const AutoPlayChoice& choice) {
    _plan.push_back([this, choice] {
        const MarketView* view = MarketView::Current();
        // Either sign is enough: with 12 purchases and 50 gems before, 13 purchases or 40 gems now
        // count as paid, while 12 and 50 fail the step, and the player is told that the choice
        // failed.
        const bool paid = Engine::Current().Shared<RunStatistics>().purchases > _purchasesBefore ||
                          (view && view->gems() < _gemsBefore);
        if (!paid) return Progress::Failed;
        AutoPlayer::Record(choice);
        return Progress::Done;
    });
}
