#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UiEvent.h"

class ButtonPriceReactive;
class GameObject;
class GeneratorModel;
class Image;
class Label;
class MarketButton;

// One row of the office's building list: a shop, built (checked), next in line (buildable at
// its price) or locked behind the shop before it. Building closes the menu and the shop rises
// as the menu leaves.
//
// Template fields: "Shop" (the zone id), refs "_titleLabel", "_descriptionLabel", "_btnLabel"
// (Labels), "_icon" (Image), "_buildButton" (MarketButton), "_priceButton"
// (ButtonPriceReactive), "_builtCheck" (object); the four title/description colours.
class OfficeManagerShopBuilder : public Component {
public:
    std::string Shop;
    Color _titleUnlockedColor{1.0f};
    Color _titleLockedColor{1.0f};
    Color _descriptionUnlockedColor{1.0f};
    Color _descriptionLockedColor{1.0f};
    Label* _titleLabel = nullptr;
    Label* _descriptionLabel = nullptr;
    Label* _btnLabel = nullptr;
    Image* _icon = nullptr;
    MarketButton* _buildButton = nullptr;
    ButtonPriceReactive* _priceButton = nullptr;
    GameObject* _builtCheck = nullptr;
    // Raised when the row's build was queued.
    UiEvent<> OnBuildShopClicked;
    GeneratorModel* shopModel = nullptr;

    void Deserialize(FieldReader& fields) override;

    // Shows shop `shopId`; the first call names the build button and binds it.
    void Show(const std::string& shopId);
    // Built, next in line or locked, against the money now.
    void Refresh();
    // Queues the build for the menu's closing and closes the menu, when the shop can be built.
    void OnBuildButtonClicked();
    // The price button is usable: the shop can be built now.
    bool CanPurchase() const;

private:
    bool _bound = false;
};
