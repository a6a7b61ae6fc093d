#pragma once

#include <functional>

#include "platform/Component.h"

class ButtonPriceReactive;
class GeneratorModel;
class Label;
class MarketSystem;
class UpgradeArrow;

// The level-up row of a shop's menu: its title and description, and the price button that
// buys one level per click (held, it repeats). Each accepted click plays the blue arrow and
// the "upgrade" sound; a bought level counts for the mission of shop level-ups.
//
// Template fields: refs "_upgradeButton" (ButtonPriceReactive), "_titleLabel",
// "_descriptionLabel" (Labels), "blueArrow" (UpgradeArrow).
class SellingPointUpgradeDisplayer : public Component {
public:
    // The button's object name, which the tutorial looks for.
    static constexpr const char* kButtonName = "UpgradeProductButton";
    // The missions' index of a shop level bought.
    static constexpr int kLevelUpMission = 4;

    ButtonPriceReactive* _upgradeButton = nullptr;
    Label* _titleLabel = nullptr;
    Label* _descriptionLabel = nullptr;
    // Run after each level bought (the menu refreshes its top area).
    std::function<void()> OnUpgradedAction;
    GeneratorModel* _model = nullptr;
    MarketSystem* marketSystem = nullptr;
    UpgradeArrow* blueArrow = nullptr;

    void Deserialize(FieldReader& fields) override;
    void OnEnable() override;

    // The click handlers and the tutorial's hook; once.
    void Initialize();
    void Show(GeneratorModel& model);
    // The button's look and usability for the current money.
    void Refresh();
    // One level, when the purchase goes through.
    void OnUpgradeClicked();
};
