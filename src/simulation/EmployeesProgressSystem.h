#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class Camera;
class EmployeeController;
class EmployeesProgressWidget;

// The pool of progress bars that float over serving employees and cashiers. A bar is handed to an employee
// when its service starts and freed when it ends; the pool only grows, by copies of its first bar.
class EmployeesProgressSystem : public Component {
public:
    // Seconds a bar takes to appear and to vanish.
    static constexpr float kShowDuration = 0.2f;
    static constexpr float kHideDuration = 0.2f;
    static constexpr const char* kWidgetNamePrefix = "EmployeeProgress_";

    static EmployeesProgressSystem* instance;

    EmployeesProgressSystem();
    ~EmployeesProgressSystem() override;

    void Deserialize(FieldReader& fields) override;

    // Takes every bar placed under the pool.
    void Init();
    void Show(EmployeeController* employee);
    void UpdateProgress(EmployeeController* employee, float progress, const Color& col);
    void Hide(EmployeeController* employee);

    EmployeesProgressWidget* GetWidget(EmployeeController* employee);
    EmployeesProgressWidget* FindWidget(EmployeeController* employee, bool createNewOne);
    EmployeesProgressWidget* CreateWidget();
    void RegisterWidget(EmployeesProgressWidget* widget);
    void UseWidget(EmployeesProgressWidget* widget);
    void FreeWidget(EmployeesProgressWidget* widget);
    void Hide(EmployeesProgressWidget* widget, float duration);

    std::vector<EmployeesProgressWidget*> _widgets;
    std::vector<bool> _usage;
    EmployeesProgressWidget* _prefab = nullptr;
    // The template new bars are made from, the same bar as `_prefab`.
    std::string widgetTemplate;
    Camera* camera = nullptr;
};
