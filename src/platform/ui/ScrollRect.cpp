/*
 * Moves a content rectangle behind a viewport by changing its anchoredPosition. Dragging, wheel
 * steps and gliding each shift the content and then call Clamp, which compares the two rectangles
 * in screen pixels and pulls the content back over the view. Update measures the speed during a
 * drag and spends it as a glide afterwards. Both rely on _previousPosition, which is refreshed
 * after the content has been clamped or set, so that corrections and jumps are not taken for
 * speed.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

// How far a span [start, start + length] must move to cover [viewStart, viewStart + viewLength]
// or, when it is shorter, to start where the view starts.
float CoverOffset(float start, float length, float viewStart, float viewLength) {
    // For a view from 0 to 100 and a span 300 long: a start of 20 gives -20, a start of -250 ends
    // at 50 and gives 50, and a start of -100 already covers the view and gives 0.
    if (length <= viewLength || start > viewStart) return viewStart - start;
    const float end = start + length;
    const float viewEnd = viewStart + viewLength;
    if (end < viewEnd) return viewEnd - end;
    return 0.0f;
}

} // namespace

void ScrollRect::Deserialize(FieldReader& fields) {
    fields.ReadRef("content", content);
    fields.ReadRef("viewport", viewport);
    fields.Read("horizontal", horizontal);
    fields.Read("vertical", vertical);
    fields.Read("inertia", inertia);
    fields.Read("decelerationRate", decelerationRate);
    fields.Read("scrollSensitivity", scrollSensitivity);
}

const RectTransform* ScrollRect::View() const {
    return viewport ? viewport : gameObject()->GetComponent<RectTransform>();
}

Vector2 ScrollRect::PixelsPerUnit() const {
    // The parent's scale is the right one because anchoredPosition is measured in the parent's
    // units, not in the content's own scaled ones. Callers must have checked content first.
    const RectTransform* parent = content->parentRect();
    return parent ? parent->placement().scale : Canvas::ScreenPlacement().scale;
}

void ScrollRect::MoveByPixels(Vector2 pixels) {
    const Vector2 scale = PixelsPerUnit();
    // At zero scale no pixel distance can be turned into units, so the move is dropped instead of
    // dividing by zero.
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    content->anchoredPosition += Vector2(pixels.x / scale.x, -pixels.y / scale.y);
}

Vector2 ScrollRect::Clamp() {
    const RectTransform* view = View();
    if (!content || !view) return Vector2(0.0f);
    // Comparing on the screen lets content and viewport sit under different parents or scales.
    const ScreenRect inner = content->screenRect();
    const ScreenRect outer = view->screenRect();
    Vector2 pixels(0.0f);
    if (horizontal) pixels.x = CoverOffset(inner.x, inner.width, outer.x, outer.width);
    if (vertical) pixels.y = CoverOffset(inner.y, inner.height, outer.y, outer.height);
    const Vector2 before = content->anchoredPosition;
    if (pixels != Vector2(0.0f)) MoveByPixels(pixels);
    return content->anchoredPosition - before;
}

void ScrollRect::Update(float deltaTime) {
    if (!content) return;
    if (_dragging) {
        if (deltaTime > 0.0f) {
            const Vector2 measured = (content->anchoredPosition - _previousPosition) / deltaTime;
            // Blends towards the measured speed to even out jitter: a frame of 0.02 s takes over
            // 0.2 of the difference. The cap at 1 keeps frames longer than 0.1 s from
            // overshooting. A pointer held still measures 0, so the speed fades before release.
            _velocity += (measured - _velocity) * std::min(1.0f, deltaTime * kVelocityFollowRate);
        }
    } else if (inertia && _velocity != Vector2(0.0f)) {
        // The power makes the slowdown independent of the frame rate: two steps of 0.5 s multiply
        // to the same factor as one of 1 s.
        _velocity *= std::pow(decelerationRate, deltaTime);
        if (std::abs(_velocity.x) < kRestingSpeed) _velocity.x = 0.0f;
        if (std::abs(_velocity.y) < kRestingSpeed) _velocity.y = 0.0f;
        content->anchoredPosition += _velocity * deltaTime;
    } else {
        _velocity = Vector2(0.0f);
    }
    const Vector2 pulled = Clamp();
    // Gliding into an edge stops there.
    if (!_dragging) {
        if (pulled.x != 0.0f) _velocity.x = 0.0f;
        if (pulled.y != 0.0f) _velocity.y = 0.0f;
    }
    _previousPosition = content->anchoredPosition;
}

void ScrollRect::OnDisable() {
    // Drag events that still arrive are ignored until a new OnBeginDrag.
    _dragging = false;
    StopMovement();
}

void ScrollRect::OnBeginDrag(const UiPointer& pointer) {
    if (!content) return;
    _dragging = true;
    _pointerStart = pointer.position;
    _contentStart = content->anchoredPosition;
    _previousPosition = content->anchoredPosition;
    StopMovement();
}

void ScrollRect::OnDrag(const UiPointer& pointer) {
    if (!content || !_dragging) return;
    Vector2 moved = pointer.position - _pointerStart;
    if (!horizontal) moved.x = 0.0f;
    if (!vertical) moved.y = 0.0f;
    const Vector2 keep = content->anchoredPosition;
    // Starts again from where the drag began instead of adding up steps, so after pulling past an
    // edge the pointer has to come back the same way before the content follows. An axis that does
    // not scroll keeps its current position.
    content->anchoredPosition = _contentStart;
    if (!horizontal) content->anchoredPosition.x = keep.x;
    if (!vertical) content->anchoredPosition.y = keep.y;
    MoveByPixels(moved);
    Clamp();
}

void ScrollRect::OnEndDrag(const UiPointer&) {
    // The velocity is kept, for Update to glide on with.
    _dragging = false;
}

void ScrollRect::OnScroll(float steps) {
    if (!content) return;
    // Turning the wheel away brings back what lies above (or, sideways, to the left).
    if (vertical) {
        // With both axes enabled the wheel moves the vertical one. Steps are applied directly in
        // content units, without the pixel conversion.
        content->anchoredPosition.y -= steps * scrollSensitivity;
    } else if (horizontal) {
        content->anchoredPosition.x += steps * scrollSensitivity;
    }
    StopMovement();
    Clamp();
    _previousPosition = content->anchoredPosition;
}

float ScrollRect::verticalNormalizedPosition() const {
    const RectTransform* view = View();
    if (!content || !view) return 1.0f;
    const ScreenRect inner = content->screenRect();
    const ScreenRect outer = view->screenRect();
    const float range = inner.height - outer.height;
    if (range <= 0.0f) return 1.0f;
    // Compares the bottom edges, y down. With content 300 high in a view 100 high, the range is
    // 200: level tops put the content's bottom 200 below the view's, giving 1, and level bottoms
    // give 0.
    return std::clamp((inner.y + inner.height - (outer.y + outer.height)) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    const RectTransform* view = View();
    if (!content || !view) return;
    const ScreenRect inner = content->screenRect();
    const ScreenRect outer = view->screenRect();
    const float range = inner.height - outer.height;
    if (range <= 0.0f) return;
    // The inverse of the getter: for 0.5 and a range of 200 the content's bottom goes 100 below
    // the view's. Clamping the position keeps the view covered, so no Clamp call follows.
    const float bottom = outer.y + outer.height + std::clamp(position, 0.0f, 1.0f) * range;
    MoveByPixels(Vector2(0.0f, bottom - (inner.y + inner.height)));
    StopMovement();
    _previousPosition = content->anchoredPosition;
}

float ScrollRect::horizontalNormalizedPosition() const {
    const RectTransform* view = View();
    if (!content || !view) return 0.0f;
    const ScreenRect inner = content->screenRect();
    const ScreenRect outer = view->screenRect();
    const float range = inner.width - outer.width;
    if (range <= 0.0f) return 0.0f;
    // Measures how far the content's left edge lies beyond the view's: 50 pixels out of a range of
    // 200 give 0.25.
    return std::clamp((outer.x - inner.x) / range, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    const RectTransform* view = View();
    if (!content || !view) return;
    const ScreenRect inner = content->screenRect();
    const ScreenRect outer = view->screenRect();
    const float range = inner.width - outer.width;
    if (range <= 0.0f) return;
    const float left = outer.x - std::clamp(position, 0.0f, 1.0f) * range;
    MoveByPixels(Vector2(left - inner.x, 0.0f));
    StopMovement();
    _previousPosition = content->anchoredPosition;
}
