/*
 * Writes the next shop's price into the label on its own object, at the start and again after a
 * language change.
 */
#include "world/NextShopPrice.h"

#include "common/ExtensionsUtil.h"
#include "core/MarketView.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"

void NextShopPrice::Start() {
    Refresh();
}

void NextShopPrice::OnLanguageChanged(LanguageId) {
    Refresh();
}

void NextShopPrice::Refresh() {
    TextLabel* label = gameObject()->GetComponent<TextLabel>();
    if (!label) return;
    const MarketView* view = MarketView::Current();
    const PurchaseQuote quote = view ? view->QuoteNextShop() : PurchaseQuote{};
    // A price of zero or less empties the label, which also clears an earlier price.
    label->text =
        quote.shownPrice > 0.0 ? ExtensionsUtil::ToShortUnitWithUnits(quote.shownPrice) : std::string();
}
