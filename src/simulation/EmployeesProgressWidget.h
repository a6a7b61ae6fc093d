#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class Camera;
class EmployeeController;
class Image;
class RectTransform;
class Sequence;
class Slider;

// One progress bar of the pool, following an employee's head on the screen. It fills up as the service runs.
class EmployeesProgressWidget : public Component {
public:
    void Deserialize(FieldReader& fields) override;
    void Awake() override;
    // Follows the employee on the screen.
    void Update(float deltaTime) override;

    void AssociateWith(EmployeeController* employee);
    void Clean();
    // `value` is the share of the service still to go; a fully transparent `col` keeps the bar's own colour.
    void SetProgress(float value, const Color& col);
    Sequence* Show(float duration);
    Sequence* Hide(float duration);
    Vector2 ConvertWorldToCanvasPoint(const Vector3& world) const;

    EmployeeController* employee() const { return _employee; }
    float scale() const;
    float value() const;
    Color fillColor() const;

    Slider* _progressSlider = nullptr;
    Vector2 _offfset{0.0f};
    Camera* RaycastCamera = nullptr;
    Vector2 _uiOffset{0.0f};
    RectTransform* _canvasRect = nullptr;
    RectTransform* _rect = nullptr;
    EmployeeController* _employee = nullptr;
    int EmployeeIndex = 0;
    bool IsHiding = false;
    Image* barImg = nullptr;
    Color originColor{1.0f};
};
