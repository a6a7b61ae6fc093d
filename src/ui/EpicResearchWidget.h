#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "ui/PremiumResearchStaticModel.h"

class ButtonPriceReactive;
class GameObject;
class Image;
class Label;
class MarketButton;

// One premium research of the research menu: its name, what it does, its price and, once
// bought, its completed mark for good. Buying it applies its effect to the market at once and
// keeps it across restarts (the effect's flag in the preference store tells it is owned).
//
// Template fields: refs "_titleLabel", "_desLabel", "_priceTitleLabel", "_priceValueLabel"
// (Labels), "_icon", "_currencyIcon" (Images), "_priceReactiveBtn" (ButtonPriceReactive),
// "_upgradeButton" (MarketButton), "_completeObject", "_inProgressObject" (objects); the two
// currency sprites "img_gems", "img_money".
class EpicResearchWidget : public Component {
public:
    Label* _titleLabel = nullptr;
    Label* _desLabel = nullptr;
    Image* _icon = nullptr;
    Label* _priceTitleLabel = nullptr;
    Label* _priceValueLabel = nullptr;
    Image* _currencyIcon = nullptr;
    std::string img_gems = "icon_gems";
    std::string img_money = "icon_coin";
    ButtonPriceReactive* _priceReactiveBtn = nullptr;
    MarketButton* _upgradeButton = nullptr;
    bool _isComplete = false;
    GameObject* _completeObject = nullptr;
    GameObject* _inProgressObject = nullptr;
    PremiumResearchStaticModel _model;

    void Deserialize(FieldReader& fields) override;

    // Binds the research and draws it; the buy button's handler is added on the first call.
    void LoadData(const PremiumResearchStaticModel& model);
    // The title and the description with its bonus and shop.
    void RefreshText();
    // The price look: yellow while the player can pay, white otherwise.
    void RefreshButtonColor();
    // Completed or on offer, listed or hidden, then the price and the texts.
    void RefreshVisuals();
    // Buys the research when the player can pay; otherwise nothing happens.
    void BuyInGame();
    // Applies the effect of research `id`; police station and school also queue their guide for the
    // menu's closing.
    static void ProcessResearchUpgrade(const std::string& id);
    // Whether `id` is a research the game can apply.
    static bool IsKnown(std::string_view id);
    // Whether the stored flag of research `id` says it is owned.
    static bool IsOwned(std::string_view id);

    // The name of `type`, which its description key starts with.
    static std::string_view TypeName(PremiumResearchStaticModel::eResearchType type);
    // The type named `name`; false when no type has that name.
    static bool TypeFromName(std::string_view name, PremiumResearchStaticModel::eResearchType& type);

private:
    bool _clickBound = false;
};
