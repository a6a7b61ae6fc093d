/*
 * Resolves an element's rectangle by climbing to the root canvas, or to the screen placement when
 * no rectangle lies above, and applying Place once per level on the way back down. Nothing is
 * cached: size, placement and screenRect repeat the climb on each call, so a change to an ancestor
 * shows at once and repeated calls in deep trees cost accordingly.
 */
#include "platform/ui/RectTransform.h"

#include <glm/common.hpp>

#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

void RectTransform::Deserialize(FieldReader& fields) {
    fields.Read("anchorMin", anchorMin);
    fields.Read("anchorMax", anchorMax);
    fields.Read("pivot", pivot);
    fields.Read("anchoredPosition", anchoredPosition);
    fields.Read("sizeDelta", sizeDelta);
}

Vector2 RectTransform::size() const {
    return placement().size;
}

void RectTransform::SetSize(const Vector2& newSize) {
    // The part that comes from the anchors stays the same, so the difference goes entirely into
    // sizeDelta: a stretched element 300 wide with sizeDelta -20 becomes 250 wide at -70.
    sizeDelta += newSize - size();
}

RectTransform* RectTransform::parentRect() const {
    // Objects without a RectTransform are stepped over, so their local scale does not enter the
    // placement either.
    for (const Transform* node = transform()->parent(); node; node = node->parent()) {
        if (auto* rect = node->gameObject()->GetComponent<RectTransform>()) return rect;
    }
    return nullptr;
}

RectPlacement RectTransform::placement() const {
    const auto* canvas = gameObject()->GetComponent<Canvas>();
    if (canvas && canvas->isRootCanvas()) return Canvas::ScreenPlacement();
    const RectTransform* parent = parentRect();
    return Place(parent ? parent->placement() : Canvas::ScreenPlacement(), *this);
}

ScreenRect RectTransform::screenRect() const {
    return ToScreen(placement());
}

RectPlacement RectTransform::Place(const RectPlacement& parent, const RectTransform& child) {
    const Vector2 parentMin = -parent.size * parent.pivot;
    const Vector2 size = parent.size * (child.anchorMax - child.anchorMin) + child.sizeDelta;
    // The anchor point is picked between the two anchors by the child's own pivot. With anchors at
    // 0.25 and 0.75 in a parent 400 wide, a pivot of 0 refers to 100 from the left edge and a
    // pivot of 1 to 300.
    const Vector2 reference =
        parentMin + parent.size * glm::mix(child.anchorMin, child.anchorMax, child.pivot);
    const Vector2 pivotInParent = reference + child.anchoredPosition;
    const Vector3& scale = child.transform()->localScale;

    RectPlacement placement;
    placement.origin =
        parent.origin + Vector2(parent.scale.x * pivotInParent.x, -parent.scale.y * pivotInParent.y);
    placement.scale = parent.scale * Vector2(scale.x, scale.y);
    placement.size = size;
    placement.pivot = child.pivot;
    return placement;
}

ScreenRect RectTransform::ToScreen(const RectPlacement& placement) {
    const Vector2 lowerLeft = -placement.size * placement.pivot;
    const Vector2 upperRight = lowerLeft + placement.size;
    ScreenRect rect;
    rect.x = placement.origin.x + placement.scale.x * lowerLeft.x;
    // The screen's y runs down, so the top edge comes from the upper corner, subtracted from the
    // origin.
    rect.y = placement.origin.y - placement.scale.y * upperRight.y;
    rect.width = placement.scale.x * placement.size.x;
    rect.height = placement.scale.y * placement.size.y;
    // A mirrored element still covers a rectangle of positive size.
    if (rect.width < 0.0f) {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0.0f) {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}
