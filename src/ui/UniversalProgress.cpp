/*
 * Shows progress bars that hover over world objects and run an optional action when their time is
 * up. StartProgress takes a free bar from a pool, or adds one, and marks it used. Update then
 * advances each used bar, moves it over its target and frees it at the end. Start prepares the
 * screen-to-interface conversion that Follow relies on.
 */
#include "ui/UniversalProgress.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/PrefabLibrary.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

void UniversalProgress::Deserialize(FieldReader& fields) {
    fields.ReadRef("uiCamera", uiCamera);
    fields.Read("template", _template);
    fields.ReadRef("_rectT", _rectT);
}

void UniversalProgress::Start() {
    datas.push_back(MakeBar());
    const Screen& screen = Engine::Current().screen();
    // Integer division: a width of 1081 gives -540. Offset and `prop` are computed once, so they
    // describe the screen as it was at Start.
    offset = Vector3(static_cast<float>(-(screen.width / 2)), static_cast<float>(-(screen.height / 2)), 0.0f);
    if (_rectT && screen.width > 0) prop = _rectT->size().x / static_cast<float>(screen.width);
}

// If no bar can be instantiated, the entry comes back with null parts, which the other methods
// check for; it still counts time and can run its action.
ProgressData UniversalProgress::MakeBar() {
    ProgressData data;
    GameObject* bar =
        Engine::Current().prefabs().Instantiate(_template, _rectT ? _rectT->transform() : transform());
    if (!bar) return data;
    data.group = bar->GetComponent<CanvasGroup>();
    data.slider = bar->GetComponentInChildren<Slider>(true);
    if (data.slider) data.slider->SetValue(0.0f);
    if (data.group) data.group->alpha = 0.0f;
    return data;
}

void UniversalProgress::StartProgress(GameObject* target, float cd, std::function<void()> cb) {
    ProgressData& data = TakeFree();
    Clear(data);
    data.cd = cd;
    data.callback = std::move(cb);
    data.target = target;
    // The raw pointer cannot tell whether the object still lives; the weak token can.
    data.targetLifetime = target ? target->LifetimeToken() : std::weak_ptr<const void>{};
    Show(data);
}

ProgressData& UniversalProgress::TakeFree() {
    for (ProgressData& data : datas) {
        if (!data.used) return data;
    }
    datas.push_back(MakeBar());
    return datas.back();
}

void UniversalProgress::Update(float deltaTime) {
    // By index: an action may start another bar, which can grow the pool.
    for (size_t i = 0; i < datas.size(); ++i) {
        ProgressData& data = datas[i];
        if (!data.used) continue;
        data.delta += deltaTime;
        // With `cd` 2 and 0.5 s elapsed the value is 0.25; a `cd` of 0 or less finishes at the
        // next Update.
        const float value = data.cd > 0.0f ? data.delta / data.cd : 1.0f;
        if (data.slider) data.slider->SetValue(value);
        if (value >= 1.0f) {
            Hide(data);
            if (data.callback) {
                // The bar is freed and its action moved out before the call, since the action may
                // start a bar in this same slot or grow the pool; `data` is not touched
                // afterwards.
                auto callback = std::move(data.callback);
                data.callback = nullptr;
                callback();
            }
            continue;
        }
        // A bar whose target is gone is dropped without running its action.
        if (!data.target || data.targetLifetime.expired()) {
            Hide(data);
            continue;
        }
        Follow(data);
    }
}

void UniversalProgress::Follow(ProgressData& data) const {
    Camera* camera = uiCamera ? uiCamera : Camera::main();
    if (!camera || !data.slider) return;
    const Screen& screen = Engine::Current().screen();
    const Vector3 point = camera->WorldToScreenPoint(data.target->transform().position());
    // Screen pixels run downwards from the top; the interface runs upwards.
    const float x = (point.x + offset.x) * prop;
    // On a 1080 x 1920 screen with `prop` 0.5, a point at (810, 480) gives x = (810 - 540) * 0.5 =
    // 135 and y = (1920 - 480 - 960) * 0.5 = 240, before kRaise is added.
    const float y = (static_cast<float>(screen.height) - point.y + offset.y) * prop;
    if (auto* rect = data.slider->gameObject()->GetComponent<RectTransform>()) {
        rect->anchoredPosition = Vector2(x, y + kRaise);
    }
}

void UniversalProgress::Clear(ProgressData& data) {
    if (data.slider) data.slider->SetValue(0.0f);
    data.cd = 0.0f;
    data.delta = 0.0f;
    data.callback = nullptr;
    data.target = nullptr;
    data.targetLifetime.reset();
    data.used = false;
}

void UniversalProgress::Show(ProgressData& data) {
    if (data.group) data.group->alpha = 1.0f;
    data.used = true;
}

void UniversalProgress::Hide(ProgressData& data) {
    if (data.group) data.group->alpha = 0.0f;
    data.used = false;
}
