#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "ui/StatDynamicVisuals.h"

class ButtonPriceReactive;
class CheckoutModel;
class Image;
class Label;
class MarketButton;

// One hired checkout in the checkouts menu: its number, level, customers per minute, the line waiting at it
// (whose area takes the colour of its length) and the button that buys its next level.
//
// Template fields: refs "_button" (ButtonPriceReactive), "_upgradeButton" (MarketButton), "_textLevel",
// "_textCustomersPerMinute", "_indexLabel", "_queueLengthValueLabel", "_titleLabel", "_descriptionLabel",
// "_clientsServed", "_peopleWait", "_btnLabel" (Labels), "_queueArea" (Image); "_statVisuals": a list of
// {"MinMaxValues": [min, max], "Image": sprite}, shortest line first.
class CheckoutUpgradeSlot : public Component {
public:
    using ModelCallback = std::function<void(CheckoutModel&)>;

    ButtonPriceReactive* _button = nullptr;
    MarketButton* _upgradeButton = nullptr;
    Label* _textLevel = nullptr;
    Label* _textCustomersPerMinute = nullptr;
    Label* _indexLabel = nullptr;
    Image* _queueArea = nullptr;
    Label* _queueLengthValueLabel = nullptr;
    std::vector<StatDynamicVisuals> _statVisuals;
    CheckoutModel* _model = nullptr;
    ModelCallback _onUpgradeCallback;
    Label* _titleLabel = nullptr;
    Label* _descriptionLabel = nullptr;
    Label* _clientsServed = nullptr;
    Label* _peopleWait = nullptr;
    Label* _btnLabel = nullptr;

    void Deserialize(FieldReader& fields) override;

    // Shows `model`; the level-up button calls `onClick` on a click and `onClickReleased` on its release.
    void SetModel(CheckoutModel& model, ModelCallback onClick, ModelCallback onClickReleased);
    // The figures, the price button and the line's colour, as they are now.
    void Refresh();
    // The band a line of `queueLength` customers falls in; the last band when none holds it, nothing without
    // bands.
    const StatDynamicVisuals* FindVisuals(int queueLength) const;
    // The line's area takes the band's sprite.
    void ApplyVisuals(const StatDynamicVisuals& visuals);
    // The row's fixed texts in the current language.
    void OnTranslate();
};
