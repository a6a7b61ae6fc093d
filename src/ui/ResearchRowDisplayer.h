#pragma once

#include <functional>
#include <string>

#include "core/PurchaseQuote.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UiEvent.h"
#include "ui/ResearchRowFacts.h"

class ButtonPriceReactive;
class GameObject;
class Image;
class Label;
class MarketButton;
class MarketSlider;

// One research row: a zone's research level, its bonus and the price of the next level. A zone that is not
// built yet shows its row locked, with the missing-building text. The rows of the shops and of the parking
// lot derive from it and say which zone they show and what buying a level does.
//
// Template fields: refs "_levelArea" (object), "_levelLabel", "_titleLabel", "_descriptionLabel",
// "_bonusValue" (Labels), "_icon", "_bonusIcon" (Images), "_upgradeButton" (MarketButton), "_priceLabel"
// (ButtonPriceReactive), "_progressSlider" (MarketSlider); "_bonusFormatKey", "_unlockedlSize",
// "_lockedSize" and the four title/description colours.
class ResearchRowDisplayer : public Component {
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

    // Reads the template fields above.
    void Deserialize(FieldReader& fields) override;

    // The price button follows the money while the zone is built.
    void Refresh();

    // What a row shows of `model` (a shop or the parking lot), which stands when `built`.
    template <class Model>
    static ResearchRowFacts FactsOf(const Model& model, bool built) {
        return {built,
                model.ResearchNameKey(),
                model.ResearchDescriptionKey(),
                model.ResearchMissingBuildingKey(),
                model.ResearchIconName(),
                model.ResearchBonusIconName(),
                model.researchLevel,
                model.ResearchLevelsProgress(),
                model.CurrentResearchLevelBonus(),
                model.CanLevelUpResearch()};
    }

protected:
    // Shows the row for `facts`, its price button asking `quote`.
    void ShowRow(const ResearchRowFacts& facts, std::function<PurchaseQuote()> quote);
    // Hides the row: there is no zone to show.
    void HideRow();
    // The row shows a zone, and that zone stands now.
    virtual bool ShowsBuiltZone() const = 0;

private:
    void ShowUnlocked(const ResearchRowFacts& facts);
    void ShowLocked(const ResearchRowFacts& facts);
};
