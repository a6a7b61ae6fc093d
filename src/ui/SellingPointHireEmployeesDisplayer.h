#pragma once

#include <functional>

#include "platform/Component.h"

class ButtonPriceReactive;
class GeneratorModel;
class Image;

// The hire row of a shop's menu: the clerk icon and the price button of the next employee. A
// hire counts for the employees' achievement.
//
// Template fields: refs "_hireButton" (ButtonPriceReactive), "_icon" (Image).
class SellingPointHireEmployeesDisplayer : public Component {
public:
    // The achievements' index of an employee hired.
    static constexpr int kHireAchievement = 8;

    ButtonPriceReactive* _hireButton = nullptr;
    Image* _icon = nullptr;
    // Run after each employee hired.
    std::function<void()> OnPersonalHiredAction;
    GeneratorModel* _model = nullptr;

    void Deserialize(FieldReader& fields) override;

    // The click handler; once.
    void Initialize();
    void Show(GeneratorModel& model);
    void Refresh();
    // One employee, when the purchase goes through.
    void OnHireClicked();
};
