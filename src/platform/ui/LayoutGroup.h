#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/ui/LayoutSizes.h"

class RectTransform;

// Arranges its active children in a column or a row, top to bottom or left to right, inside
// its padding with `spacing` between them. Along the arranging axis the children get their
// preferred sizes, shrink towards their minimum sizes when the room runs short and share
// what room is left by their flexible sizes; across it they fill the room when flexible,
// else take their preferred size. Sizes are only set along the axes the group controls;
// elsewhere the children keep their own. Children the group does not fill are aligned by
// `childAlignment`.
//
// The arrangement is redone only when something it depends on has changed (the group's
// size, the children, their sizes, the settings): between those moments a child may be
// moved freely, which is what lets menus slide laid-out panels about.
//
// Template fields: "padding" ([left, right, top, bottom]), "spacing", "childAlignment"
// ("UpperLeft" ... "LowerRight"), "childControlWidth", "childControlHeight",
// "childForceExpandWidth", "childForceExpandHeight", "fitContent".
class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    float spacing = 0.0f;
    Alignment childAlignment = Alignment::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    // Controlled children count as flexible (at least 1), so they fill the room between them.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    // The group sizes itself along its axis to hold its children (scroll view contents).
    bool fitContent = false;

    void Deserialize(FieldReader& fields) override;

    Axis axis() const { return _axis; }
    // Places the children when anything they depend on changed since the last time.
    void Arrange();
    // Places the children now, changed or not.
    void Rebuild();
    // What the group asks of its own parent: its children's sizes with padding and spacing.
    LayoutSizes Sizes() const;

    // What any element asks of a layout: its layout element's sizes where set, else what its
    // own group or label needs.
    static LayoutSizes SizesOf(const RectTransform& element);

protected:
    explicit LayoutGroup(Axis axis) : _axis(axis) {}

private:
    std::vector<RectTransform*> LaidOutChildren() const;
    // A child's sizes as this group uses them: fixed at its current size where not controlled.
    LayoutSizes ChildSizes(const RectTransform& child) const;
    std::vector<float> Inputs(const std::vector<RectTransform*>& children) const;
    void Place(const std::vector<RectTransform*>& children) const;

    Axis _axis;
    bool _arranged = false;
    std::vector<RectTransform*> _lastChildren;
    std::vector<float> _lastInputs;
};
