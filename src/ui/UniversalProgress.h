#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "ui/ProgressData.h"

class Camera;
class GameObject;
class RectTransform;

// Progress bars that float over world objects while a timed reward fills (the vending
// machine, the fee booth). Bars are pooled: a finished bar goes back to the pool, and the pool
// grows by copies of its template when every bar is in use. A bar whose object is removed
// disappears without running its action.
//
// Template fields: "uiCamera" (ref to a Camera; the main camera when absent), "template" (the
// bar's template name: a CanvasGroup with a Slider), "_rectT" (ref to the rectangle that holds
// the bars).
class UniversalProgress : public Component {
public:
    // How far above the object's point the bar floats, in interface units.
    static constexpr float kRaise = 120.0f;

    Camera* uiCamera = nullptr;
    // The bar's template resource.
    std::string _template = "ui/widgets/WorldProgressBar";
    Vector3 offset{0.0f};
    RectTransform* _rectT = nullptr;
    float prop = 1.0f;
    std::vector<ProgressData> datas;

    void Deserialize(FieldReader& fields) override;
    void Start() override;
    void Update(float deltaTime) override;

    // Fills a free bar over `target` in `cd` seconds, then runs `cb`.
    void StartProgress(GameObject* target, float cd, std::function<void()> cb);

private:
    // A new bar of the template, or an empty record when it cannot be made.
    ProgressData MakeBar();
    ProgressData& TakeFree();
    static void Clear(ProgressData& data);
    static void Show(ProgressData& data);
    static void Hide(ProgressData& data);
    void Follow(ProgressData& data) const;
};
