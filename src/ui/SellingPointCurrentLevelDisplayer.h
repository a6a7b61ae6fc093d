#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class GameObject;
class GeneratorModel;
class Image;
class Label;
class MarketSlider;
class UiBurst;

// The top area of a shop's menu: the product on sale with its icon and level, the progress to
// the next product (or the stars of a stellar shop), and the shop's numbers (base price,
// multiplier, value per customer, customers per minute, employees, service time). When the
// product changes or a star is gained while the same shop is in view, the icon plays its effect.
//
// Template fields: refs to the labels, "_targetLevelSlider" (MarketSlider), "_productIcon"
// (Image), "_productLevelUpFx" (UiBurst), "_qualityWidget", "_targetLevelWidget" (objects),
// "_qualityStars" (Images); the four bar colours.
class SellingPointCurrentLevelDisplayer : public Component {
public:
    static constexpr int kStars = 5;

    Label* _titleLabel = nullptr;
    Label* _descriptionLabel = nullptr;
    Label* _levelLabel = nullptr;
    Label* _targetLevelLabel = nullptr;
    Label* _targetLevelStar = nullptr;
    Label* _employeesProgressLabel = nullptr;
    Label* _basePriceLabel = nullptr;
    Label* _multiplierLabel = nullptr;
    Label* _totalValueLabel = nullptr;
    Label* _clientsLabel = nullptr;
    Label* _processingValueLabel = nullptr;
    MarketSlider* _targetLevelSlider = nullptr;
    Image* _productIcon = nullptr;
    UiBurst* _productLevelUpFx = nullptr;
    Color _normalProgressBarColor{1.0f};
    Color _normalProgressBarBGColor{1.0f};
    Color _stellarProgressBarColor{1.0f};
    Color _stellarProgressBarBGColor{1.0f};
    GameObject* _qualityWidget = nullptr;
    std::vector<Image*> _qualityStars;
    GameObject* _targetLevelWidget = nullptr;
    const GeneratorModel* _previousModel = nullptr;
    // The stellar level seen last; -1 when none was seen.
    int lastStellarLevel = -1;

    void Deserialize(FieldReader& fields) override;

    // Shows `model`'s product and numbers.
    void ShowInternal(const GeneratorModel& model);

    // "x2", "x1.5": general form, at most seven significant digits.
    static std::string MultiplierText(float multiplier);
    // A service time: seconds with up to two decimals under a minute, else the short readable time.
    static std::string ProcessingText(double seconds);

private:
    void ShowTargetLevel(const GeneratorModel& model);
    void ShowQuality(const GeneratorModel& model);
    void ShowProductIcon(const GeneratorModel& model);
};
