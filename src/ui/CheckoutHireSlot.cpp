/*
 * Fills the hire row in one of two states: an offer with a live price and a click handler, or a
 * notice naming the shop the counter waits for. Both store the record and give the button a quote
 * that asks the current MarketView. Refresh then hides the row or updates its price and texts from
 * the stored record and reachRequirement, so these must be set before it runs.
 */
#include "ui/CheckoutHireSlot.h"

#include "common/LocalizedText.h"
#include "core/MarketView.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/MarketButton.h"
#include "ui/TextFormat.h"

namespace {

// Refresh comes here repeatedly through OnTranslate, so a label is written only when its text
// differs; a null label is skipped.
void SetText(Label* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

} // namespace

void CheckoutHireSlot::Deserialize(FieldReader& fields) {
    fields.ReadRef("_button", _button);
    fields.ReadRef("_titleLabel", _titleLabel);
    fields.ReadRef("_descriptionLabel", _descriptionLabel);
    fields.ReadRef("_btnLabel", _btnLabel);
    fields.Read("_unlockedColor", _unlockedColor);
    fields.Read("_lockedColor", _lockedColor);
}

void CheckoutHireSlot::SetModel(const GeneratorStaticModel& record, HireCallback hireCallback) {
    reachRequirement = true;
    _model = record;
    _hireCallback = std::move(hireCallback);
    if (_descriptionLabel) {
        _descriptionLabel->text = LocalizedText("CHECKOUT_HIRE_DESCRIPTION", "UI");
        _descriptionLabel->color = _unlockedColor;
    }
    if (_button) {
        WatchQuote(record.id);
        if (MarketButton* button = _button->button) {
            // SetModel may run many times on the same button; without the removal one click would
            // call the callback once per earlier run.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(
                [this] {
                    if (_hireCallback) _hireCallback(_model);
                },
                gameObject()->LifetimeToken());
        }
    }
    Refresh();
}

void CheckoutHireSlot::SetRequirementNotMet(const GeneratorStaticModel& record, bool reach) {
    OnTranslate();
    reachRequirement = reach;
    _model = record;
    _hireCallback = nullptr;
    if (_descriptionLabel) {
        _descriptionLabel->text = TextFormat::Format(LocalizedText("CHECKOUT_HIRE_NOT_MET", "UI"),
                                                     {LocalizedText(record.requirement, "SHOPS")});
        _descriptionLabel->color = _lockedColor;
    }
    if (!_button) return;
    if (_button->button) _button->button->onClick.RemoveAllListeners();
    // The price is written for the player to plan by; the quote keeps the button unusable while the shop is
    // missing.
    WatchQuote(record.id);
    _button->ShowAsNormal();
}

void CheckoutHireSlot::Refresh() {
    // An empty id, which the menu passes when it finds no record for the next counter, hides the
    // row, as does CHECKOUT5.
    if (_model.id.empty() || _model.id == kNeverHired) {
        if (gameObject()->activeSelf()) gameObject()->SetActive(false);
        return;
    }
    if (reachRequirement && _button) {
        _button->ShowAsNormal();
        _button->Refresh();
    }
    OnTranslate();
}

void CheckoutHireSlot::WatchQuote(const std::string& id) {
    // Callers must have checked _button. The id is copied because the quote is kept after the
    // record's reference is gone.
    _button->SetQuote([id] {
        const MarketView* view = MarketView::Current();
        return view ? view->QuoteCheckout(id) : PurchaseQuote{};
    });
}

void CheckoutHireSlot::OnTranslate() {
    SetText(_titleLabel, LocalizedText("CHECKOUT_HIRE", "UI"));
    SetText(_btnLabel, LocalizedText("HIRE_TITLE", "UI"));
}
