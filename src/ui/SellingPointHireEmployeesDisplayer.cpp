/*
 * Offers the next employee of one shop and carries out the hire. Show binds the button and the
 * icon to a model, and Refresh chooses between the price and the maximum state. A click buys
 * through the current MarketView, and only after a successful purchase come the achievement, the
 * new Show and the callback, in that order. The model is not owned, so it has to be alive whenever
 * Refresh or a click uses it.
 */
#include "ui/SellingPointHireEmployeesDisplayer.h"

#include "core/GamePlaySytem.h"
#include "core/GeneratorModel.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "meta/AchievementCtrl.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/MarketButton.h"

namespace {

// Changes only the letters A to Z, whatever the locale: "FRUIT" becomes "fruit", which makes the
// icon "icon_add_fruit_clerk".
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

} // namespace

void SellingPointHireEmployeesDisplayer::Deserialize(FieldReader& fields) {
    fields.ReadRef("_hireButton", _hireButton);
    fields.ReadRef("_icon", _icon);
}

void SellingPointHireEmployeesDisplayer::Initialize() {
    if (_hireButton && _hireButton->button) {
        // Every call adds one more listener, so a second Initialize would make one click try to
        // hire twice.
        _hireButton->button->onClick.AddListener([this] { OnHireClicked(); }, gameObject()->LifetimeToken());
    }
}

void SellingPointHireEmployeesDisplayer::Show(GeneratorModel& model) {
    _model = &model;
    if (_hireButton) {
        const std::string id = model.id;
        // Captures the id and not the model, so the quote still works after the shop's model is
        // replaced. The view is looked up each time the quote is asked; without one the quote is
        // empty.
        _hireButton->SetQuote([id] {
            const MarketView* view = MarketView::Current();
            return view ? view->QuoteEmployee(id) : PurchaseQuote{};
        });
    }
    if (_icon) _icon->sprite = "icon_add_" + Lower(model.id) + "_clerk";
    Refresh();
}

void SellingPointHireEmployeesDisplayer::Refresh() {
    if (!_model || !_hireButton) return;
    if (_model->CanBuyEmployees()) {
        _hireButton->ShowAsNormal();
    } else {
        _hireButton->ShowAsMaxReached();
    }
    _hireButton->Refresh();
}

void SellingPointHireEmployeesDisplayer::OnHireClicked() {
    MarketView* view = MarketView::Current();
    if (!_model || !view) return;
    if (!view->BuyEmployeeToGenerator(_model->id)) return;
    if (AchievementCtrl* achievements = AchievementCtrl::Current())
        achievements->SetProgress(kHireAchievement, AchievementCtrl::kAddOne);
    // Looks the shop up again, as its model may no longer be the same object after the purchase.
    // If none is found, the row keeps the model it had.
    if (GeneratorModel* current = view->FindModel(_model->id)) Show(*current);
    // Comes last, so that the listener finds `_model` already up to date.
    if (OnPersonalHiredAction) OnPersonalHiredAction();
}
