/*
 * Shows one gem pack as a row and carries its purchase through from the click to the saved game.
 * LoadData copies the pack into the row, and the later steps use that copy. BuyInApp hands the
 * store a callback and returns at once; OnPurchased runs when the callback comes, credits the
 * gems, plays the burst and then saves.
 */
#include "ui/ShopInAppWidget.h"

#include <string>

#include "core/GamePlaySytem.h"
#include "core/MarketSystem.h"
#include "meta/GameSDK.h"
#include "persistence/SaveSystem.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/MarketButton.h"
#include "ui/UIEffectController.h"
#include "ui/UISystem.h"

void ShopInAppWidget::Deserialize(FieldReader& fields) {
    fields.ReadRef("_amountLabel", _amountLabel);
    fields.ReadRef("_priceLabel", _priceLabel);
    fields.ReadRef("_titleLabel", _titleLabel);
    fields.ReadRef("_icon", _icon);
    fields.ReadRef("_buyButton", _buyButton);
}

void ShopInAppWidget::Awake() {
    if (_buyButton) _buyButton->onClick.AddListener([this] { BuyInApp(); }, gameObject()->LifetimeToken());
}

void ShopInAppWidget::LoadData(const InAppStaticModel& pack) {
    // The whole pack is copied, because OnPurchased reads the reward from it long after the
    // caller's reference may be gone.
    model = pack;
    _id = pack.id;
    if (_amountLabel) _amountLabel->text = std::to_string(pack.reward);
    if (_priceLabel) _priceLabel->text = pack.price;
    if (_titleLabel) _titleLabel->text = pack.name;
    if (_icon) _icon->sprite = pack.icon;
}

void ShopInAppWidget::BuyInApp() {
    GameSDK* sdk = GameSDK::_instance;
    if (!sdk) {
        Log::Warning("Shop: no store bridge; gem pack ", _id, " cannot be bought");
        return;
    }
    // The row may be gone when the store answers (the game closing): the action dies with it.
    std::weak_ptr<const void> alive = gameObject()->LifetimeToken();
    // The store knows the pack by its numeric id written as text, so pack 3 is asked for as "3";
    // the sku is not used here.
    sdk->IAP(std::to_string(_id), [this, alive] {
        if (!alive.expired()) OnPurchased();
    });
}

void ShopInAppWidget::OnPurchased() {
    MarketSystem* market = MarketSystem::_instance;
    if (!market) {
        Log::Error("Shop: gem pack ", _id, " was paid for with no market to credit");
        return;
    }
    // The gems go in before SaveNow, so that the save holds them. The burst between the two is
    // optional, and a missing UI or rectangle does not hold back the save.
    market->AddGems(model.reward);
    UISystem* ui = UISystem::instance;
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (ui && ui->_uiEffect && rect) {
        // The burst goes off where the row is on the screen.
        const ScreenRect onScreen = rect->screenRect();
        // The middle of the row's rectangle: a row at x 100 with a width of 300 gives 100 + 150 =
        // 250.
        ui->_uiEffect->BombGems(
            Vector3(onScreen.x + onScreen.width * 0.5f, onScreen.y + onScreen.height * 0.5f, 0.0f));
    }
    GamePlaySytem* game = GamePlaySytem::instance;
    if (!game || !game->_saveSystem) return;
    // The result is checked because the save can fail. The gems then stay in the running game, and
    // the failure is logged with the pack's id.
    const AtomicFileWriter::Result saved = game->_saveSystem->SaveNow();
    if (!saved) Log::Error("Shop: the game could not be saved after gem pack ", _id, ": ", saved.error);
}
