/*
 * Draws one employee's progress as a slider on a canvas. AssociateWith binds the employee and
 * measures the canvas, Update then moves the bar to the employee's projected position each frame,
 * and SetProgress sets fill and colour. Show and Hide build animations of scale and opacity and
 * return them, so that the caller can react to their end. Clean drops the employee, which stops
 * the following but leaves the bar where it is.
 */
#include "simulation/EmployeesProgressWidget.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/Sequence.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "simulation/EmployeeController.h"

namespace {

constexpr const char* kShowSequenceId = "GamePlay";
constexpr const char* kHideSequenceId = "Gameplay";

bool Transparent(const Color& col) {
    // Matches just the all-zero colour; a red with zero alpha is not equal to it and would be
    // applied as a tint.
    return col == Color(0.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

void EmployeesProgressWidget::Deserialize(FieldReader& fields) {
    fields.ReadRef("_progressSlider", _progressSlider);
    fields.Read("_offfset", _offfset);
    fields.ReadRef("RaycastCamera", RaycastCamera);
}

void EmployeesProgressWidget::Awake() {
    if (!_progressSlider) _progressSlider = gameObject()->GetComponentInChildren<Slider>(true);
    if (!_rect) _rect = gameObject()->GetComponent<RectTransform>();
    if (_progressSlider && _progressSlider->fillRect) {
        barImg = _progressSlider->fillRect->gameObject()->GetComponent<Image>();
    }
    // Taken before SetProgress can tint the image, so that the bar can return to its own colour
    // later.
    if (barImg) originColor = barImg->color;
}

void EmployeesProgressWidget::Update(float) {
    if (!_employee || !_rect) return;
    _rect->anchoredPosition = ConvertWorldToCanvasPoint(_employee->transform()->position()) + _offfset;
}

void EmployeesProgressWidget::AssociateWith(EmployeeController* employee) {
    _employee = employee;
    // The employee is dereferenced here, so it must not be null; Clean is the way to unbind.
    EmployeeIndex = employee->Index;
    // Empties the bar, which may still show the fill of its last service.
    if (_progressSlider) _progressSlider->SetValueWithoutNotify(0.0f);
    Transform* parent = transform()->parent();
    Canvas* canvas = parent ? parent->gameObject()->GetComponentInParent<Canvas>() : nullptr;
    _canvasRect = canvas ? canvas->gameObject()->GetComponent<RectTransform>() : nullptr;
    // Half the canvas size, which moves the origin from a corner to the centre: an 800 by 600
    // canvas gives (400, 300). It is measured here and not again until the next binding.
    _uiOffset = _canvasRect ? _canvasRect->size() * 0.5f : Vector2(0.0f);
}

void EmployeesProgressWidget::Clean() {
    _employee = nullptr;
}

void EmployeesProgressWidget::SetProgress(float value, const Color& col) {
    // Turns the share still to go into the share done: 0.75 to go fills a quarter of the bar.
    if (_progressSlider) _progressSlider->SetValueWithoutNotify(1.0f - value);
    if (barImg) barImg->color = Transparent(col) ? originColor : col;
}

Sequence* EmployeesProgressWidget::Show(float duration) {
    auto* group = gameObject()->GetComponent<CanvasGroup>();
    Scheduler& scheduler = Engine::Current().scheduler();
    Sequence& sequence = scheduler.NewSequence();
    // The tween callbacks hold raw pointers to parts of this object, hence the link to its
    // lifetime token.
    sequence.SetId(kShowSequenceId).SetLink(gameObject()->LifetimeToken());
    Transform* own = transform();
    sequence.Append(scheduler.To([own] { return own->localScale; }, [own](Vector3 v) { own->localScale = v; },
                                 Vector3(1.0f), duration));
    if (group) {
        // Joined rather than appended, so that the bar fades in while it grows.
        sequence.Join(scheduler.To([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                                   1.0f, duration));
    }
    return &sequence;
}

Sequence* EmployeesProgressWidget::Hide(float duration) {
    Transform* own = transform();
    // An instant hide sets just the scale and returns null, which tells the caller that there is
    // no animation to wait for.
    if (duration <= 0.0f) {
        own->localScale = Vector3(0.0f);
        return nullptr;
    }
    auto* group = gameObject()->GetComponent<CanvasGroup>();
    Scheduler& scheduler = Engine::Current().scheduler();
    Sequence& sequence = scheduler.NewSequence();
    sequence.SetId(kHideSequenceId).SetLink(gameObject()->LifetimeToken());
    sequence.Append(scheduler.To([own] { return own->localScale; }, [own](Vector3 v) { own->localScale = v; },
                                 Vector3(0.0f), duration));
    if (group) {
        sequence.Join(scheduler.To([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                                   0.0f, duration));
    }
    return &sequence;
}

Vector2 EmployeesProgressWidget::ConvertWorldToCanvasPoint(const Vector3& world) const {
    const Camera* camera = RaycastCamera ? RaycastCamera : Camera::main();
    // Without a camera or a canvas the result is the zero point, which leaves the bar at its plain
    // offset.
    if (!camera || !_canvasRect) return Vector2(0.0f);
    const Screen& screen = Engine::Current().screen();
    const Vector3 pixel = camera->WorldToScreenPoint(world);
    // Screen pixels count down from the top; the viewport counts up from the bottom.
    const Vector2 viewport(pixel.x / static_cast<float>(screen.width),
                           1.0f - pixel.y / static_cast<float>(screen.height));
    // With an 800 by 600 canvas and a 1600 by 1200 screen, pixel (1200, 300) becomes viewport
    // (0.75, 0.75), then (600, 450), and (200, 150) from the centre.
    return viewport * _canvasRect->size() - _uiOffset;
}

float EmployeesProgressWidget::scale() const {
    return transform()->localScale.x;
}

float EmployeesProgressWidget::value() const {
    return _progressSlider ? _progressSlider->value() : 0.0f;
}

Color EmployeesProgressWidget::fillColor() const {
    return barImg ? barImg->color : originColor;
}
