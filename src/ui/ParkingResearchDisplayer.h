#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UiEvent.h"

class ButtonPriceReactive;
class GameObject;
class Image;
class Label;
class MarketButton;
class MarketSlider;
class ParkingVisualModel;

// The parking lot's research row: its level, the bonus it gives and the price of the next level; locked, with
// the missing-building text, while the lot is not built.
//
// Template fields: refs "_levelArea" (object), "_levelLabel", "_titleLabel", "_descriptionLabel",
// "_bonusValue" (Labels), "_icon", "_bonusIcon" (Images), "_upgradeButton" (MarketButton), "_priceLabel"
// (ButtonPriceReactive), "_progressSlider" (MarketSlider); "_bonusFormatKey", "_unlockedlSize",
// "_lockedSize" and the four title/description colours.
class ParkingResearchDisplayer : public Component {
public:
    GameObject* _levelArea = nullptr;
    Label* _levelLabel = nullptr;
    Label* _titleLabel = nullptr;
    Label* _descriptionLabel = nullptr;
    Image* _icon = nullptr;
    MarketButton* _upgradeButton = nullptr;
    ButtonPriceReactive* _priceLabel = nullptr;
    MarketSlider* _progressSlider = nullptr;
    Image* _bonusIcon = nullptr;
    Label* _bonusValue = nullptr;
    std::string _bonusFormatKey = "GENERIC_BONUS_FORMAT";
    float _unlockedlSize = 300.0f;
    float _lockedSize = 220.0f;
    Color _titleUnlockedColor{1.0f};
    Color _titleLockedColor{1.0f};
    Color _descriptionUnlockedColor{1.0f};
    Color _descriptionLockedColor{1.0f};
    // Raised after each level bought.
    UiEvent<> OnPurchased;
    ParkingVisualModel* _model = nullptr;

    void Deserialize(FieldReader& fields) override;

    // Starts listening to the button (once until DetachHandler).
    void AttachHandler();
    void DetachHandler();
    // The row of `lot`; nothing (the row hidden) without one.
    void Show(ParkingVisualModel* lot);
    // The price button follows the money while the lot is built.
    void Refresh();
    // One research level, when the purchase goes through.
    void OnUpgradeClicked();

private:
    void ShowUnlocked(const ParkingVisualModel& lot);
    void ShowLocked(const ParkingVisualModel& lot);

    UiEvent<>::ListenerId _clickListener = 0;
};
