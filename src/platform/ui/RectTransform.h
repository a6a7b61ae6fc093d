#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/UiDrawList.h"

// The rectangle of an interface element, placed inside the rectangle of the nearest element
// above it (or the canvas). Interface units have y pointing up. The object's local scale
// (x and y) scales the element and everything below it around its pivot; rotation is not
// used by the interface.
//
// Template fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", each
// [x, y].
class RectTransform : public Component {
public:
    // Where the corners hang in the parent rectangle, 0..1 from its lower-left corner; equal
    // anchors pin a point, different ones stretch the element with the parent.
    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    // The point the position names and the scale works around, 0..1 from the lower-left corner.
    Vector2 pivot{0.5f};
    // The pivot's offset from where the anchors put it.
    Vector2 anchoredPosition{0.0f};
    // The size beyond what the stretched anchors give.
    Vector2 sizeDelta{100.0f};

    void Deserialize(FieldReader& fields) override;

    // Width and height in its own units.
    Vector2 size() const;
    // Adjusts sizeDelta so that the rectangle has `newSize`, whatever its anchors.
    void SetSize(const Vector2& newSize);

    // The nearest rectangle above it, or nullptr when the canvas is its parent.
    RectTransform* parentRect() const;
    // Where it is on the screen now.
    RectPlacement placement() const;
    ScreenRect screenRect() const;

    // The placement of `child` inside a parent placed at `parent`.
    static RectPlacement Place(const RectPlacement& parent, const RectTransform& child);
    // The screen rectangle a placement covers.
    static ScreenRect ToScreen(const RectPlacement& placement);
};
