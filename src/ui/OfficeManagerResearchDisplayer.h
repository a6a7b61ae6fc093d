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
class LayoutElement;
class MarketButton;
class MarketSlider;

// One research row: a shop's research level, its bonus and the price of the next level. A
// shop that is not built yet shows its row locked, with the missing-building text. A bought
// level counts for the research mission and achievement.
//
// Template fields: refs "_levelArea" (object), "_levelLabel", "_titleLabel", "_descriptionLabel"
// (Labels), "_icon", "_bonusIcon" (Images), "_bonusValue" (Label), "_upgradeButton"
// (MarketButton), "_priceLabel" (ButtonPriceReactive), "_progressSlider" (MarketSlider);
// "_bonusFormatKey", "_unlockedlSize", "_lockedSize" and the four title/description colours.
class OfficeManagerResearchDisplayer : public Component {
public:
    static constexpr int kResearchMission = 9;
    static constexpr int kResearchAchievement = 7;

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
    GeneratorModel* _model = nullptr;

    void Deserialize(FieldReader& fields) override;

    // The click handler; once.
    void Initialize();
    // The row of `model`; nothing (the row hidden) without one.
    void Show(GeneratorModel* model);
    void Refresh();
    // One research level, when the purchase goes through.
    void OnUpgradeClicked();

private:
    void ShowUnlocked(const GeneratorModel& model);
    void ShowLocked(const GeneratorModel& model);
};
