/*
 * Decides whether a priced button can be used, either from a purchase quote or by comparing the
 * balance with a stored price. Price, quote and maximum-mode changes all lead to Apply, which
 * records the decision, passes it to the button and swaps the background sprite. Nothing here
 * watches the balance, so the owner must call Refresh when the money or the quote's outcome may
 * have changed.
 */
#include "ui/ButtonPriceReactive.h"

#include <array>

#include "common/ExtensionsUtil.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NamedChoice.h"
#include "ui/MarketButton.h"

namespace {

constexpr std::array<std::pair<std::string_view, Currency>, 2> kCurrencies{{
    {"Normal", Currency::Normal},
    {"Premium", Currency::Premium},
}};

void SetShown(GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

std::string PriceText(double price, Currency currency) {
    if (currency == Currency::Premium) {
        std::string unit;
        const std::string number = ExtensionsUtil::ToShortNoDecimalsUnit(price, unit);
        return number + unit;
    }
    return ExtensionsUtil::ToShortUnitWithUnits(price);
}

} // namespace

void ButtonPriceReactive::Deserialize(FieldReader& fields) {
    fields.ReadRef("_textPrice", _textPrice);
    fields.ReadRef("button", button);
    fields.ReadRef("_normalArea", _normalArea);
    fields.ReadRef("_maxArea", _maxArea);
    ReadNamedChoice(fields, "_currency", kCurrencies, _currency);
    fields.Read("_normalSprite", _normalSprite);
    fields.Read("_shortSprite", _shortSprite);
}

void ButtonPriceReactive::requiredPrice(double value) {
    _price = value;
    SetPrice();
}

void ButtonPriceReactive::SetPrice() {
    if (_textPrice) {
        const std::string text = PriceText(_price, _currency);
        if (_textPrice->text != text) _textPrice->text = text;
    }
    Refresh();
}

void ButtonPriceReactive::SetQuote(std::function<PurchaseQuote()> quote) {
    _quote = std::move(quote);
    Refresh();
}

double ButtonPriceReactive::Balance() const {
    const MarketSystem* market = _marketSystem ? _marketSystem : MarketSystem::_instance;
    // Without a market or its view the balance counts as 0, so only a price of 0 or less stays
    // usable.
    if (!market || !market->_view) return 0.0;
    return _currency == Currency::Premium ? static_cast<double>(market->_view->gems()) : market->GetMoney();
}

void ButtonPriceReactive::Refresh() {
    if (_quote) {
        // The quote overrules the stored currency and price, including a price just set through
        // requiredPrice. The label is rewritten only when the price differs or the text is still
        // empty.
        const PurchaseQuote quote = _quote();
        _currency = quote.currency;
        if (quote.shownPrice != _price || (_textPrice && _textPrice->text.empty())) {
            _price = quote.shownPrice;
            if (_textPrice) _textPrice->text = PriceText(_price, _currency);
        }
        Apply(!_isMaxMode && quote.available && quote.affordable);
        return;
    }
    Apply(!_isMaxMode && Balance() >= _price);
}

void ButtonPriceReactive::Apply(bool usable) {
    interactable = usable;
    if (!button) return;
    button->interactable(usable);
    // The grey look tells the player the money is short before they tap.
    Image* background = button->_background;
    if (!background || _shortSprite.empty()) return;
    // The template's sprite must be remembered before the first swap; afterwards the background
    // may already show the short one, and the normal look would be lost.
    if (_normalSprite.empty()) _normalSprite = background->sprite;
    const std::string& sprite = usable ? _normalSprite : _shortSprite;
    if (background->sprite != sprite) background->sprite = sprite;
}

void ButtonPriceReactive::ShowAsMaxReached() {
    // The flag outlasts this call: a later Refresh still yields unusable, whatever the balance,
    // until ShowAsNormal clears it.
    _isMaxMode = true;
    SetShown(_maxArea, true);
    SetShown(_normalArea, false);
    Apply(false);
}

void ButtonPriceReactive::ShowAsNormal() {
    _isMaxMode = false;
    SetShown(_maxArea, false);
    SetShown(_normalArea, true);
    Refresh();
}

void ButtonPriceReactive::SetCurrency(Currency currency) {
    // Neither the label nor the button changes here; call SetPrice afterwards to show the new
    // currency. With a quote set, the next Refresh replaces this value.
    _currency = currency;
}
