/*
 * Draws the lot's research row and buys research on a click. Show keeps the lot in _model for the
 * other methods, and OnUpgradeClicked buys through the market view and then shows the view's lot
 * again.
 */
#include "ui/ParkingResearchDisplayer.h"

#include "core/MarketView.h"
#include "core/ZoneId.h"
#include "platform/GameObject.h"
#include "simulation/ParkingVisualModel.h"
#include "ui/MarketButton.h"

void ParkingResearchDisplayer::AttachHandler() {
    if (!_upgradeButton) return;
    // Dropping the former listener first keeps one per button, so one click buys once.
    DetachHandler();
    _clickListener =
        _upgradeButton->onClick.AddListener([this] { OnUpgradeClicked(); }, gameObject()->LifetimeToken());
}

void ParkingResearchDisplayer::DetachHandler() {
    if (_upgradeButton && _clickListener) _upgradeButton->onClick.RemoveListener(_clickListener);
    _clickListener = 0;
}

void ParkingResearchDisplayer::Show(ParkingVisualModel* lot) {
    _model = lot;
    if (!lot) {
        HideRow();
        return;
    }
    // A lot at level 0 counts as not built. The price callback captures nothing and looks the view
    // up on each call, so it holds no pointer to the lot.
    ShowRow(FactsOf(*lot, lot->level >= 1), [] {
        const MarketView* view = MarketView::Current();
        return view ? view->QuoteResearch(ZoneId::kParking) : PurchaseQuote{};
    });
}

bool ParkingResearchDisplayer::ShowsBuiltZone() const {
    return _model && _model->level >= 1;
}

void ParkingResearchDisplayer::OnUpgradeClicked() {
    MarketView* view = MarketView::Current();
    if (!_model || !view) return;
    view->LevelUpResearch(_model->id);
    Show(view->_parkingVisualModel);
    OnPurchased.Invoke();
}
