/*
 * Turns a row or column of elements into concrete rectangles in two passes. Asking goes upwards:
 * SizesOf reads an element's nested group, label and layout element, and a group's Sizes adds up
 * its children, so nested groups recurse through each other. Placing goes downwards: Arrange fits
 * the group to its content if told to, gathers the children and a snapshot of everything the
 * result depends on, and calls Place when that snapshot differs from the last one. Place writes to
 * the children's RectTransforms, so a nested group sees its new size once its parent has been
 * arranged and has to be arranged after it.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <array>

#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/NamedChoice.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr int kPaddingEntries = 4;

constexpr std::array<std::pair<std::string_view, LayoutGroup::Alignment>, 9> kAlignments{{
    {"UpperLeft", LayoutGroup::Alignment::UpperLeft},
    {"UpperCenter", LayoutGroup::Alignment::UpperCenter},
    {"UpperRight", LayoutGroup::Alignment::UpperRight},
    {"MiddleLeft", LayoutGroup::Alignment::MiddleLeft},
    {"MiddleCenter", LayoutGroup::Alignment::MiddleCenter},
    {"MiddleRight", LayoutGroup::Alignment::MiddleRight},
    {"LowerLeft", LayoutGroup::Alignment::LowerLeft},
    {"LowerCenter", LayoutGroup::Alignment::LowerCenter},
    {"LowerRight", LayoutGroup::Alignment::LowerRight},
}};

// How far into the free room an alignment puts the children: x from the left, y from the top.
Vector2 AlignmentShare(LayoutGroup::Alignment alignment) {
    // Relies on the enumeration being declared row by row, three to a row. MiddleRight is 5, so
    // its column is 5 % 3 = 2 and its row 5 / 3 = 1, which gives (1.0, 0.5): all free width to the
    // left, half the free height above.
    constexpr int kColumns = 3;
    constexpr float kHalf = 0.5f;
    const int index = static_cast<int>(alignment);
    return Vector2(static_cast<float>(index % kColumns) * kHalf,
                   static_cast<float>(index / kColumns) * kHalf);
}

// Zero counts as set, so a layout element can force a size down to 0; negative values keep what
// the content asked for.
void Override(float value, float& size) {
    if (value >= 0.0f) size = value;
}

} // namespace

void LayoutGroup::Deserialize(FieldReader& fields) {
    std::vector<float> padding;
    fields.Read("padding", padding);
    // The entries are positional, so a list of any other length is not applied in part: the
    // paddings keep their values and a warning is logged. An empty list is passed over silently.
    if (padding.size() == kPaddingEntries) {
        paddingLeft = padding[0];
        paddingRight = padding[1];
        paddingTop = padding[2];
        paddingBottom = padding[3];
    } else if (!padding.empty()) {
        Log::Warning("Template: \"", fields.owner().name, "\" padding needs [left, right, top, bottom]");
    }
    fields.Read("spacing", spacing);
    ReadNamedChoice(fields, "childAlignment", kAlignments, childAlignment);
    fields.Read("childControlWidth", childControlWidth);
    fields.Read("childControlHeight", childControlHeight);
    fields.Read("childForceExpandWidth", childForceExpandWidth);
    fields.Read("childForceExpandHeight", childForceExpandHeight);
    fields.Read("fitContent", fitContent);
}

// The content is asked first and the layout element then replaces single values, so setting just
// minWidth keeps the label's or nested group's other sizes. An enabled group takes precedence over
// a label on the same object. An element with none of the three asks for zero.
LayoutSizes LayoutGroup::SizesOf(const RectTransform& element) {
    LayoutSizes sizes;
    const GameObject& object = *element.gameObject();
    const auto* group = object.GetComponent<LayoutGroup>();
    const auto* label = object.GetComponent<Label>();
    if (group && group->enabled()) {
        sizes = group->Sizes();
    } else if (label && label->enabled()) {
        // The label is given the width the element has now. When Place changes that width and the
        // label answers with another height, the new height reaches the snapshot on the next
        // Arrange, which then places the children again.
        sizes.preferred = label->PreferredSize(element.size().x);
    }
    const auto* layout = object.GetComponent<LayoutElement>();
    if (layout && layout->enabled()) {
        Override(layout->minWidth, sizes.min.x);
        Override(layout->minHeight, sizes.min.y);
        Override(layout->preferredWidth, sizes.preferred.x);
        Override(layout->preferredHeight, sizes.preferred.y);
        Override(layout->flexibleWidth, sizes.flexible.x);
        Override(layout->flexibleHeight, sizes.flexible.y);
    }
    // Keeps preferred at or above min after the overrides: a minimum of 80 over a preferred 50
    // yields 80. Place depends on this, both for its shrinking and because std::clamp needs its
    // lower bound not to exceed the upper.
    sizes.preferred = glm::max(sizes.preferred, sizes.min);
    return sizes;
}

// Sums the children along the group's axis and takes the largest across it. A column of children
// 30 and 50 high with spacing 10 and padding 5 above and below prefers a height of 30 + 50 + 10 +
// 10 = 100, and the width of its widest child plus the side padding.
LayoutSizes LayoutGroup::Sizes() const {
    const std::vector<RectTransform*> children = LaidOutChildren();
    const int main = _axis == Axis::Horizontal ? 0 : 1;
    const Vector2 padding(paddingLeft + paddingRight, paddingTop + paddingBottom);
    // The empty case is separate because size() is unsigned, and 0 - 1 would wrap to a huge count
    // of gaps.
    const float gaps = children.empty() ? 0.0f : spacing * static_cast<float>(children.size() - 1);

    LayoutSizes total;
    for (auto* child : children) {
        const LayoutSizes sizes = ChildSizes(*child);
        for (int axis = 0; axis < 2; ++axis) {
            if (axis == main) {
                total.min[axis] += sizes.min[axis];
                total.preferred[axis] += sizes.preferred[axis];
                total.flexible[axis] += sizes.flexible[axis];
            } else {
                total.min[axis] = std::max(total.min[axis], sizes.min[axis]);
                total.preferred[axis] = std::max(total.preferred[axis], sizes.preferred[axis]);
                total.flexible[axis] = std::max(total.flexible[axis], sizes.flexible[axis]);
            }
        }
    }
    total.min += padding;
    total.preferred += padding;
    total.min[main] += gaps;
    total.preferred[main] += gaps;
    total.preferred = glm::max(total.preferred, total.min);
    return total;
}

// The check for a RectTransform here also covers Inputs and Place, which use it without testing.
void LayoutGroup::Arrange() {
    auto* own = gameObject()->GetComponent<RectTransform>();
    if (!own) return;
    // Comes before the snapshot, since the group's own size is part of it and Place divides up the
    // size set here.
    if (fitContent) {
        const int main = _axis == Axis::Horizontal ? 0 : 1;
        Vector2 size = own->size();
        size[main] = Sizes().preferred[main];
        own->SetSize(size);
    }
    const std::vector<RectTransform*> children = LaidOutChildren();
    std::vector<float> inputs = Inputs(children);
    // The list comparison also notices a changed order of the same children. The remembered
    // pointers are just compared, not followed, so they may outlive their objects.
    if (_arranged && children == _lastChildren && inputs == _lastInputs) return;
    Place(children);
    _arranged = true;
    _lastChildren = children;
    _lastInputs = std::move(inputs);
}

// Dropping the flag defeats the comparison in Arrange, while the fit to content and the new
// snapshot still happen there.
void LayoutGroup::Rebuild() {
    _arranged = false;
    Arrange();
}

// The order of the transform's children becomes the order of placement. Only direct children
// count, and one without a RectTransform is left out. A disabled layout element has no say, so its
// ignoreLayout does not apply.
std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    for (auto* child : transform()->children()) {
        const GameObject& object = *child->gameObject();
        if (!object.activeSelf() || object.destroyed()) continue;
        auto* rect = object.GetComponent<RectTransform>();
        if (!rect) continue;
        const auto* layout = object.GetComponent<LayoutElement>();
        if (layout && layout->enabled() && layout->ignoreLayout) continue;
        children.push_back(rect);
    }
    return children;
}

LayoutSizes LayoutGroup::ChildSizes(const RectTransform& child) const {
    LayoutSizes sizes = SizesOf(child);
    const Vector2 current = child.size();
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    for (int axis = 0; axis < 2; ++axis) {
        // With min and preferred both at the current size and no flexibility, Place can neither
        // shrink nor grow the child and writes the same size back. That keeps the snapshot stable
        // from one run to the next.
        if (!control[axis]) {
            sizes.min[axis] = current[axis];
            sizes.preferred[axis] = current[axis];
            sizes.flexible[axis] = 0.0f;
        } else if (expand[axis]) {
            // Raises a flexibility of 0 to 1 but leaves a larger one, so a child with 3 still gets
            // three times the share of its neighbours.
            sizes.flexible[axis] = std::max(sizes.flexible[axis], 1.0f);
        }
    }
    return sizes;
}

// Flattens the settings and each child's sizes into one list in a fixed order, so that a plain
// vector comparison finds a change. Whatever else Place comes to depend on must be added here too,
// or changes to it will not trigger a new arrangement. The children's positions are left out on
// purpose of that comparison: moving a child does not count as a change.
std::vector<float> LayoutGroup::Inputs(const std::vector<RectTransform*>& children) const {
    const Vector2 size = gameObject()->GetComponent<RectTransform>()->size();
    std::vector<float> inputs{size.x,
                              size.y,
                              paddingLeft,
                              paddingRight,
                              paddingTop,
                              paddingBottom,
                              spacing,
                              static_cast<float>(childAlignment),
                              childControlWidth ? 1.0f : 0.0f,
                              childControlHeight ? 1.0f : 0.0f,
                              childForceExpandWidth ? 1.0f : 0.0f,
                              childForceExpandHeight ? 1.0f : 0.0f};
    for (auto* child : children) {
        const LayoutSizes sizes = ChildSizes(*child);
        inputs.insert(inputs.end(), {sizes.min.x, sizes.min.y, sizes.preferred.x, sizes.preferred.y,
                                     sizes.flexible.x, sizes.flexible.y, child->pivot.x, child->pivot.y});
    }
    return inputs;
}

void LayoutGroup::Place(const std::vector<RectTransform*>& children) const {
    if (children.empty()) return;
    const int main = _axis == Axis::Horizontal ? 0 : 1;
    const int cross = 1 - main;
    const Vector2 start(paddingLeft, paddingTop);
    const Vector2 inner = gameObject()->GetComponent<RectTransform>()->size() -
                          Vector2(paddingLeft + paddingRight, paddingTop + paddingBottom);
    const Vector2 share = AlignmentShare(childAlignment);
    const bool control[2] = {childControlWidth, childControlHeight};

    std::vector<LayoutSizes> sizes;
    float sumMin = 0.0f;
    float sumPreferred = 0.0f;
    float sumFlexible = 0.0f;
    for (auto* child : children) {
        sizes.push_back(ChildSizes(*child));
        sumMin += sizes.back().min[main];
        sumPreferred += sizes.back().preferred[main];
        sumFlexible += sizes.back().flexible[main];
    }
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    // Room for the children alone; it can be negative when padding and gaps exceed the group's
    // size, and the shrinking branch then gives the minimum sizes.
    const float room = inner[main] - gaps;

    std::vector<Vector2> extents(children.size());
    float used = gaps;
    for (size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes& child = sizes[i];
        float length;
        // Spare room is split by flexibility. With room 300, preferred sizes 100 and 50 and
        // flexible sizes 1 and 4, the spare 150 splits into 30 and 120, giving 130 and 170. When
        // no child is flexible, the spare stays free for the alignment to use.
        if (room >= sumPreferred) {
            const float spare = room - sumPreferred;
            length = child.preferred[main] +
                     (sumFlexible > 0.0f ? spare * child.flexible[main] / sumFlexible : 0.0f);
        } else {
            // Moves all children by the same fraction between minimum and preferred. With room
            // 120, minimums 40 and 60 and preferred sizes 100 and 100, blend is 20 / 100 = 0.2 and
            // the lengths are 52 and 68. Below the sum of minimums blend stays 0 and the children
            // overflow. A zero span would otherwise divide by zero.
            const float span = sumPreferred - sumMin;
            const float blend = span > 0.0f ? std::clamp((room - sumMin) / span, 0.0f, 1.0f) : 0.0f;
            length = child.min[main] + (child.preferred[main] - child.min[main]) * blend;
        }
        extents[i][main] = length;
        used += length;

        float across = child.preferred[cross];
        // A flexible child fills the inner size but not less than its minimum. Otherwise, with
        // minimum 50 and preferred 120, an inner size of 200 gives 120, 80 gives 80 and 30 gives
        // 50.
        if (control[cross]) {
            across = child.flexible[cross] > 0.0f
                         ? std::max(inner[cross], child.min[cross])
                         : std::clamp(inner[cross], child.min[cross], child.preferred[cross]);
        }
        extents[i][cross] = across;
    }

    // Offsets from the group's top-left corner, y downwards.
    float along = start[main] + (inner[main] - used) * share[main];
    // The free room is negative when the children overflow, so centred ones stick out equally at
    // both ends, while left or top alignment lets them run over the far end.
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        Vector2 offset;
        offset[main] = along;
        offset[cross] = start[cross] + (inner[cross] - extents[i][cross]) * share[cross];
        along += extents[i][main] + spacing;

        const Vector2 size = extents[i];
        // Pinning both anchors to the parent's upper-left corner makes sizeDelta the full size and
        // the offsets independent of the parent's size.
        child.anchorMin = Vector2(0.0f, 1.0f);
        child.anchorMax = Vector2(0.0f, 1.0f);
        child.sizeDelta = size;
        // Converts a top-left offset with y down into a pivot position with y up; the pivot counts
        // from the bottom, hence 1 - pivot.y. Offset (10, 20), size (100, 40) and a centred pivot
        // give (60, -40).
        child.anchoredPosition =
            Vector2(offset.x + size.x * child.pivot.x, -(offset.y + size.y * (1.0f - child.pivot.y)));
    }
}
