/*
 * Lays out children in rows and columns and compares the resulting rectangles with sums worked out
 * by hand. Each test makes one group, adds children with the sizes they ask for, and runs a frame
 * so that the layout is applied before anything is measured. The cases cover sharing spare room,
 * shrinking, alignment, children left out, nested groups, and when a finished layout is redone.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

// A child's rectangle measured from its group's top-left corner, y down.
struct Placed {
    float x;
    float y;
    float width;
    float height;
    bool operator==(const Placed&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Placed; failures then show the numbers instead of raw bytes.
void PrintTo(const Placed& placed, std::ostream* out) {
    *out << "(" << placed.x << ", " << placed.y << ", " << placed.width << " x " << placed.height << ")";
}

class LayoutGroupTest : public UiFixture {
protected:
    template <class Group>
    Group* MakeGroup(Vector2 size) {
        // Remembers the object that AddChild and PlacedAt work on, so a test must call this before
        // either of them.
        group = MakeElement(MakeCanvas("Canvas"), "Group", Vector2(100.0f, 200.0f), size);
        return group->AddComponent<Group>();
    }
    // A child asking for the given sizes; negative ones are left unset.
    LayoutElement* AddChild(Vector2 preferred, Vector2 min = Vector2(-1.0f),
                            Vector2 flexible = Vector2(-1.0f), Vector2 ownSize = Vector2(10.0f)) {
        // ownSize is the rectangle the child starts with; it survives on an axis the group does
        // not control.
        GameObject* child = MakeElement(group, "Child", Vector2(0.0f), ownSize);
        auto* element = child->AddComponent<LayoutElement>();
        element->preferredWidth = preferred.x;
        element->preferredHeight = preferred.y;
        element->minWidth = min.x;
        element->minHeight = min.y;
        element->flexibleWidth = flexible.x;
        element->flexibleHeight = flexible.y;
        return element;
    }
    Placed PlacedAt(int index) const {
        // Subtracting the group's corner makes the result independent of where the group sits on
        // the screen. The index counts all children, including inactive and ignored ones.
        const ScreenRect outer = group->GetComponent<RectTransform>()->screenRect();
        const ScreenRect inner =
            group->transform().GetChild(index)->gameObject()->GetComponent<RectTransform>()->screenRect();
        return Placed{inner.x - outer.x, inner.y - outer.y, inner.width, inner.height};
    }

    GameObject* group = nullptr;
};

TEST_F(LayoutGroupTest, AColumnStacksInsideItsPaddingAndSharesTheRestByFlexibility) {
    auto* column = MakeGroup<VerticalLayoutGroup>(Vector2(400.0f, 1000.0f));
    column->paddingLeft = 10.0f;
    column->paddingRight = 20.0f;
    column->paddingTop = 30.0f;
    column->paddingBottom = 40.0f;
    column->spacing = 5.0f;
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = true;
    AddChild(Vector2(-1.0f, 100.0f));
    AddChild(Vector2(-1.0f, 200.0f));
    AddChild(Vector2(-1.0f, 100.0f), Vector2(-1.0f), Vector2(-1.0f, 1.0f));
    AddChild(Vector2(-1.0f, 0.0f), Vector2(-1.0f), Vector2(-1.0f, 3.0f));

    Frames(1);

    // 930 units inside the padding, 15 of spacing, 400 asked for: 515 to share 1 : 3.
    EXPECT_EQ(PlacedAt(0), (Placed{10.0f, 30.0f, 370.0f, 100.0f}));
    EXPECT_EQ(PlacedAt(1), (Placed{10.0f, 135.0f, 370.0f, 200.0f}));
    // A quarter of 515 is 128.75, added to the 100 this child asked for. The last child gets
    // 386.25 on top of zero, starts at 340 + 228.75 + 5 = 573.75 and ends at 960, exactly where
    // the bottom padding begins.
    EXPECT_EQ(PlacedAt(2), (Placed{10.0f, 340.0f, 370.0f, 228.75f}));
    EXPECT_EQ(PlacedAt(3), (Placed{10.0f, 573.75f, 370.0f, 386.25f}));
}

TEST_F(LayoutGroupTest, ARowAlignsChildrenItDoesNotSize) {
    auto* row = MakeGroup<HorizontalLayoutGroup>(Vector2(400.0f, 200.0f));
    row->spacing = 20.0f;
    row->childAlignment = LayoutGroup::Alignment::MiddleCenter;
    // The row controls neither axis, so the preferred 300 is ignored and the children keep their
    // own sizes. Together they take 100 + 20 + 80 = 200 of 400 units, which leaves 100 on each
    // side when centred and 200 on the left when aligned right. Vertically each child is aligned
    // by itself: (200 - 50) / 2 = 75.
    AddChild(Vector2(300.0f), Vector2(-1.0f), Vector2(-1.0f), Vector2(100.0f, 50.0f));
    AddChild(Vector2(300.0f), Vector2(-1.0f), Vector2(-1.0f), Vector2(80.0f, 120.0f));

    Frames(1);

    EXPECT_EQ(PlacedAt(0), (Placed{100.0f, 75.0f, 100.0f, 50.0f}));
    EXPECT_EQ(PlacedAt(1), (Placed{220.0f, 40.0f, 80.0f, 120.0f}));

    row->childAlignment = LayoutGroup::Alignment::LowerRight;
    Frames(1);
    EXPECT_EQ(PlacedAt(0), (Placed{200.0f, 150.0f, 100.0f, 50.0f}));
    EXPECT_EQ(PlacedAt(1), (Placed{320.0f, 80.0f, 80.0f, 120.0f}));
}

TEST_F(LayoutGroupTest, ChildrenShrinkTowardsTheirMinimumWhenRoomRunsShort) {
    auto* column = MakeGroup<VerticalLayoutGroup>(Vector2(100.0f, 200.0f));
    column->childControlHeight = true;
    AddChild(Vector2(-1.0f, 150.0f), Vector2(-1.0f, 50.0f));
    AddChild(Vector2(-1.0f, 250.0f), Vector2(-1.0f, 50.0f));

    Frames(1);

    // 200 of room between 100 (minimum) and 400 (preferred): a third of the way.
    EXPECT_FLOAT_EQ(PlacedAt(0).height, 50.0f + 100.0f / 3.0f);
    // The share is (200 - 100) / (400 - 100), applied to each child's own span between minimum and
    // preferred size. The heights, about 83.3 and 116.7, fill the 200 exactly.
    EXPECT_FLOAT_EQ(PlacedAt(1).height, 50.0f + 200.0f / 3.0f);
    EXPECT_NEAR(PlacedAt(1).y, PlacedAt(0).height, 0.001f);
}

TEST_F(LayoutGroupTest, InactiveAndIgnoredChildrenAreLeftOut) {
    auto* column = MakeGroup<VerticalLayoutGroup>(Vector2(100.0f, 1000.0f));
    column->childControlHeight = true;
    AddChild(Vector2(-1.0f, 100.0f))->gameObject()->SetActive(false);
    LayoutElement* ignored = AddChild(Vector2(-1.0f, 100.0f));
    ignored->ignoreLayout = true;
    ignored->gameObject()->GetComponent<RectTransform>()->anchoredPosition = Vector2(5.0f, 5.0f);
    AddChild(Vector2(-1.0f, 100.0f));

    Frames(1);

    // The third child starts at the top, so the two before it take no room, and the preferred
    // height counts only its own 100.
    EXPECT_EQ(PlacedAt(2).y, 0.0f);
    EXPECT_EQ(ignored->gameObject()->GetComponent<RectTransform>()->anchoredPosition, Vector2(5.0f, 5.0f));
    EXPECT_FLOAT_EQ(column->Sizes().preferred.y, 100.0f);
}

TEST_F(LayoutGroupTest, FittingContentGrowsWithNestedRows) {
    auto* content = MakeGroup<VerticalLayoutGroup>(Vector2(400.0f, 10.0f));
    content->fitContent = true;
    content->paddingTop = content->paddingBottom = 5.0f;
    content->spacing = 10.0f;
    content->childControlHeight = true;
    // Each row asks for the height of its tallest cell, 120, and the column adds those up. Both
    // levels must settle within a single frame, although the lines and the group all start 10
    // units high.
    for (int i = 0; i < 2; ++i) {
        GameObject* line = MakeElement(group, "Line", Vector2(0.0f), Vector2(400.0f, 10.0f));
        auto* row = line->AddComponent<HorizontalLayoutGroup>();
        row->childControlHeight = true;
        for (float height : {80.0f, 120.0f}) {
            auto* cell = MakeElement(line, "Cell", Vector2(0.0f), Vector2(100.0f, 10.0f))
                             ->AddComponent<LayoutElement>();
            cell->preferredHeight = height;
        }
    }

    Frames(1);

    EXPECT_FLOAT_EQ(group->GetComponent<RectTransform>()->size().y, 5.0f + 120.0f + 10.0f + 120.0f + 5.0f);
    EXPECT_EQ(PlacedAt(1), (Placed{0.0f, 135.0f, 400.0f, 120.0f}));
}

TEST_F(LayoutGroupTest, AMovedChildStaysWhereItIsUntilTheLayoutChanges) {
    auto* column = MakeGroup<VerticalLayoutGroup>(Vector2(400.0f, 1000.0f));
    column->childControlHeight = true;
    AddChild(Vector2(-1.0f, 100.0f));
    LayoutElement* second = AddChild(Vector2(-1.0f, 100.0f));
    Frames(1);
    auto* rect = second->gameObject()->GetComponent<RectTransform>();
    const Vector2 resting = rect->anchoredPosition;

    // A menu animation slides the panel; the layout leaves it be.
    rect->anchoredPosition.y -= 100.0f;
    Frames(2);
    EXPECT_EQ(rect->anchoredPosition, resting - Vector2(0.0f, 100.0f));

    // Rebuild puts the child back at once, without waiting for a frame.
    column->Rebuild();
    EXPECT_EQ(rect->anchoredPosition, resting);

    rect->anchoredPosition.y -= 100.0f;
    // A changed size request is noticed in the next frame, and the new layout discards the slide:
    // the child is back at 100, now 150 high. Its width stays 10 because the column does not
    // control it.
    second->preferredHeight = 150.0f;
    Frames(1);
    EXPECT_EQ(PlacedAt(1), (Placed{0.0f, 100.0f, 10.0f, 150.0f}));
}

} // namespace
