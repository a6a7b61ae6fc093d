/*
 * Runs the button that buys the next lot. Show gives the button its name and price source, Refresh
 * picks its look from the market's present lot, and OnUpgradeClicked buys, counts the achievement
 * and closes the menu. The lot is looked up in the market view each time and never kept here.
 */
#include "ui/ParkingUpgradeDisplayer.h"

#include "core/GamePlaySytem.h"
#include "core/MarketView.h"
#include "meta/AchievementCtrl.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "simulation/ParkingVisualModel.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/MarketButton.h"
#include "ui/UISystem.h"

void ParkingUpgradeDisplayer::Deserialize(FieldReader& fields) {
    fields.ReadRef("_upgradeButton", _upgradeButton);
}

void ParkingUpgradeDisplayer::AttachHandler() {
    // The click event belongs to the plain button inside the price button, so both must be set.
    if (!_upgradeButton || !_upgradeButton->button) return;
    DetachHandler();
    _clickListener = _upgradeButton->button->onClick.AddListener([this] { OnUpgradeClicked(); },
                                                                 gameObject()->LifetimeToken());
}

void ParkingUpgradeDisplayer::DetachHandler() {
    if (_upgradeButton && _upgradeButton->button && _clickListener)
        _upgradeButton->button->onClick.RemoveListener(_clickListener);
    // An id of 0 means not listening, which makes a second detach harmless.
    _clickListener = 0;
}

// The argument is not read: both the quote and Refresh take the lot from the market view.
void ParkingUpgradeDisplayer::Show(ParkingVisualModel&) {
    if (_upgradeButton) {
        if (_upgradeButton->button) _upgradeButton->button->gameObject()->name = kButtonName;
        _upgradeButton->SetQuote([] {
            const MarketView* view = MarketView::Current();
            return view ? view->QuoteParking() : PurchaseQuote{};
        });
    }
    Refresh();
}

void ParkingUpgradeDisplayer::Refresh() {
    if (!_upgradeButton) return;
    const MarketView* view = MarketView::Current();
    const ParkingVisualModel* lot = view ? view->_parkingVisualModel : nullptr;
    // No lot and a lot that can't grow further look alike: both show the maximum as reached.
    if (lot && lot->canUpgrade()) {
        _upgradeButton->ShowAsNormal();
    } else {
        _upgradeButton->ShowAsMaxReached();
    }
    _upgradeButton->Refresh();
}

void ParkingUpgradeDisplayer::OnUpgradeClicked() {
    MarketView* view = MarketView::Current();
    if (!view || !view->_parkingVisualModel) return;
    // A refused purchase ends here, leaving the menu open and the achievement unchanged.
    if (!view->BuyEmployeeToGenerator(view->_parkingVisualModel->id)) return;
    if (AchievementCtrl* achievements = AchievementCtrl::Current())
        achievements->SetProgress(kUpgradeAchievement, AchievementCtrl::kAddOne);
    // Closing runs the rebuild the purchase queued for that moment.
    if (UISystem::instance) UISystem::instance->HideCurrentMenu();
}
