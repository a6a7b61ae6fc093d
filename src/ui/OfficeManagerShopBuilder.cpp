/*
 * Shows one shop of the building list and starts its construction. Show looks up the model, binds
 * the button once and gives the price button a quote function; Refresh then derives the row's look
 * from the shop's level and whether it is unlocked. The price button decides whether the shop can
 * be bought, and CanPurchase merely reads its state, so that button must be refreshed before
 * anyone asks. A click queues the build, tells the listeners and then closes the menu.
 */
#include "ui/OfficeManagerShopBuilder.h"

#include "common/LocalizedText.h"
#include "core/GeneratorModel.h"
#include "core/GeneratorStaticModel.h"
#include "core/MarketView.h"
#include "core/MenuOpeners.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "simulation/TaskQueue.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/MarketButton.h"

namespace {

void SetShown(GameObject* object, bool shown) {
    // Skips the call when the object is already in the wanted state.
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

} // namespace

void OfficeManagerShopBuilder::Deserialize(FieldReader& fields) {
    fields.Read("Shop", Shop);
    fields.Read("_titleUnlockedColor", _titleUnlockedColor);
    fields.Read("_titleLockedColor", _titleLockedColor);
    fields.Read("_descriptionUnlockedColor", _descriptionUnlockedColor);
    fields.Read("_descriptionLockedColor", _descriptionLockedColor);
    fields.ReadRef("_titleLabel", _titleLabel);
    fields.ReadRef("_descriptionLabel", _descriptionLabel);
    fields.ReadRef("_btnLabel", _btnLabel);
    fields.ReadRef("_icon", _icon);
    fields.ReadRef("_buildButton", _buildButton);
    fields.ReadRef("_priceButton", _priceButton);
    fields.ReadRef("_builtCheck", _builtCheck);
}

void OfficeManagerShopBuilder::Show(const std::string& shopId) {
    const MarketView* view = MarketView::Current();
    shopModel = view ? view->GetGeneratorModel(shopId) : nullptr;
    // Show runs on every opening of the list, so the flag keeps the click handler from being added
    // again. The button keeps the name made from the first shop id.
    if (!_bound && _buildButton) {
        _bound = true;
        _buildButton->gameObject()->name = "Build" + shopId + "Button";
        _buildButton->onClick.AddListener([this] { OnBuildButtonClicked(); }, gameObject()->LifetimeToken());
    }
    if (_priceButton && !shopModel) _priceButton->SetQuote(nullptr);
    if (_priceButton && shopModel) {
        // Only the next shop in line can be bought; a locked row shows its price, never usable.
        const std::string shop = shopId;
        // Asked again at each evaluation, so it captures the id and looks up market and model
        // afresh. An unbuilt, unlocked shop gets the market's quote for the next shop. A locked
        // one with a build_cost of 500 gets a quote of 500 with both flags false, and a missing
        // model or data gives a price of 0.
        _priceButton->SetQuote([shop] {
            const MarketView* market = MarketView::Current();
            const GeneratorModel* model = market ? market->GetGeneratorModel(shop) : nullptr;
            const double price = model && model->_dataModel ? model->_dataModel->build_cost : 0.0;
            if (market && model && model->level() < 1 && market->IsShopUnlocked(shop))
                return market->QuoteNextShop();
            return PurchaseQuote{Currency::Normal, price, price, false, false};
        });
    }
    Refresh();
}

void OfficeManagerShopBuilder::Refresh() {
    const MarketView* view = MarketView::Current();
    if (!shopModel || !view) return;
    if (_icon) _icon->sprite = shopModel->IconName();
    if (_titleLabel) _titleLabel->text = LocalizedText(shopModel->NameKey());
    if (_btnLabel) _btnLabel->text = LocalizedText("BUILD", "UI");
    if (_descriptionLabel) _descriptionLabel->text = LocalizedText(shopModel->DescriptionKey());
    const bool built = shopModel->level() >= 1;
    // A built shop counts as unlocked whatever the market says, so its row keeps the unlocked
    // colours and stays interactable.
    const bool unlocked = built || view->IsShopUnlocked(Shop);
    SetShown(_builtCheck, built);
    if (_priceButton) {
        if (built) {
            _priceButton->ShowAsMaxReached();
        } else {
            // The normal look is restored before the price is refreshed, and both happen before
            // CanPurchase is read for the build button below.
            _priceButton->ShowAsNormal();
            _priceButton->Refresh();
        }
    }
    if (_buildButton) _buildButton->interactable(!built && unlocked && CanPurchase());
    if (auto* group = gameObject()->GetComponent<CanvasGroup>()) group->interactable = unlocked;
    if (_titleLabel) _titleLabel->color = unlocked ? _titleUnlockedColor : _titleLockedColor;
    if (_descriptionLabel)
        _descriptionLabel->color = unlocked ? _descriptionUnlockedColor : _descriptionLockedColor;
}

bool OfficeManagerShopBuilder::CanPurchase() const {
    return _priceButton && _priceButton->interactable;
}

void OfficeManagerShopBuilder::OnBuildButtonClicked() {
    // Checked again on the click itself, using the state from the price button's last refresh.
    if (!CanPurchase()) return;
    // Queued before the menu is told to close, because the task waits for that closing.
    // BuildNextShop takes no id: it builds the shop next in line, which is this row's shop because
    // only an unlocked, unbuilt row gets a real quote. The market is looked up when the task runs.
    TaskQueue::Instance().SetTask(std::string(TaskQueue::kBackMenu), [] {
        if (MarketView* view = MarketView::Current()) view->BuildNextShop();
    });
    OnBuildShopClicked.Invoke();
    const MenuOpeners& menus = Engine::Current().Shared<MenuOpeners>();
    if (menus.HideCurrentMenu) menus.HideCurrentMenu();
}
