#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/PointerDragHandler.h"
#include "platform/ui/PointerScrollHandler.h"

class RectTransform;

// A scroll view: dragging moves the content inside the viewport along the enabled axes, and
// once released the content glides on and slows down. The content never leaves the view:
// content taller (wider) than the viewport always covers it, shorter content stays at the
// top (left). A disabled scroll view does not take drags that start while it is disabled.
//
// Template fields: "content" and "viewport" ({"ref": ...} to RectTransforms; the viewport is
// the scroll view's own rectangle when not given), "horizontal", "vertical", "inertia",
// "decelerationRate", "scrollSensitivity".
class ScrollRect : public Component, public PointerDragHandler, public PointerScrollHandler {
public:
    // Speeds below this many units per second come to rest.
    static constexpr float kRestingSpeed = 1.0f;
    // How quickly the measured drag speed follows the finger, per second.
    static constexpr float kVelocityFollowRate = 10.0f;
    static constexpr float kDefaultScrollSensitivity = 60.0f;
    static constexpr float kDefaultDecelerationRate = 0.135f;

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // The share of its speed the content keeps after one second of gliding.
    float decelerationRate = kDefaultDecelerationRate;
    // Units moved per mouse wheel step.
    float scrollSensitivity = kDefaultScrollSensitivity;

    void Deserialize(FieldReader& fields) override;
    void Update(float deltaTime) override;
    void OnDisable() override;

    void OnBeginDrag(const UiPointer& pointer) override;
    void OnDrag(const UiPointer& pointer) override;
    void OnEndDrag(const UiPointer& pointer) override;
    void OnScroll(float steps) override;

    // Units per second, in the content's own movement.
    Vector2 velocity() const { return _velocity; }
    bool dragging() const { return _dragging; }
    void StopMovement() { _velocity = Vector2(0.0f); }

    // 1 shows the top of the content, 0 its bottom (1 too when there is nothing to scroll).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // 0 shows the left of the content, 1 its right (0 too when there is nothing to scroll).
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float position);

    // Pulls the content back inside the view; returns how far it moved it, in content units.
    Vector2 Clamp();

private:
    const RectTransform* View() const;
    // Moves the content by screen pixels (y down).
    void MoveByPixels(Vector2 pixels);
    Vector2 PixelsPerUnit() const;

    bool _dragging = false;
    Vector2 _pointerStart{0.0f};
    Vector2 _contentStart{0.0f};
    Vector2 _velocity{0.0f};
    Vector2 _previousPosition{0.0f};
};
