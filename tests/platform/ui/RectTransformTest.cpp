/*
 * Places interface elements by anchors, pivot, offset and scale, and checks the pixel rectangles
 * that result. Elements measure y upwards from the bottom, while screen rectangles measure it
 * downwards from the top, so most expected values subtract from the screen height. One test
 * repeats the same layout on several screen shapes; the others rely on the fixture's 1080 x 1920
 * screen, where a unit is a pixel.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

struct ScreenCase {
    int width;
    int height;
    // Pixels per interface unit: the width matches on portrait shapes, the height on wider ones.
    float factor;
};

class RectTransformScreens : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

// Takes the top-left corner and size in pixels. The slack absorbs rounding from scale factors such
// as 1170 / 1080, which a float cannot hold exactly.
void ExpectRect(const ScreenRect& rect, float x, float y, float width, float height) {
    constexpr float kTolerance = 0.01f;
    EXPECT_NEAR(rect.x, x, kTolerance);
    EXPECT_NEAR(rect.y, y, kTolerance);
    EXPECT_NEAR(rect.width, width, kTolerance);
    EXPECT_NEAR(rect.height, height, kTolerance);
}

TEST_P(RectTransformScreens, AnchorsAndPivotPlaceElementsFromTheScreenEdges) {
    const ScreenCase screen = GetParam();
    engine->screen() = Screen{screen.width, screen.height};
    const float f = screen.factor;
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(engine->screen()), f);
    GameObject* canvas = MakeCanvas("Canvas");

    // Pinned to the lower-right corner by its own lower-right corner.
    auto* corner =
        MakeElement(canvas, "Corner", Vector2(0.0f), Vector2(200.0f, 100.0f))->GetComponent<RectTransform>();
    corner->anchorMin = corner->anchorMax = corner->pivot = Vector2(1.0f, 0.0f);
    corner->anchoredPosition = Vector2(-20.0f, 30.0f);
    // The right edge lies 20 units inside the screen, so the left one is 20 + 200 in; the top is
    // 30 + 100 above the bottom. On 540 x 960 that gives 430, 895, 100 and 50.
    ExpectRect(corner->screenRect(), w - 220.0f * f, h - 130.0f * f, 200.0f * f, 100.0f * f);

    // Stretched over the screen with a 20 unit inset, then a child centred in it at a pivot
    // in its upper-left quarter.
    auto* panel = MakeElement(canvas, "Panel", Vector2(0.0f), Vector2(-40.0f))->GetComponent<RectTransform>();
    // With the anchors spread over the parent, the size given above is added to the parent's, so
    // -40 leaves 20 units free on each side.
    panel->anchorMax = Vector2(1.0f);
    panel->pivot = Vector2(0.5f);
    ExpectRect(panel->screenRect(), 20.0f * f, 20.0f * f, w - 40.0f * f, h - 40.0f * f);
    auto* badge = MakeElement(panel->gameObject(), "Badge", Vector2(0.0f), Vector2(100.0f, 60.0f))
                      ->GetComponent<RectTransform>();
    badge->anchorMin = badge->anchorMax = Vector2(0.5f);
    badge->pivot = Vector2(0.25f, 0.75f);
    // A quarter of the width, 25 units, lies left of the pivot. Pivot y counts from the bottom, so
    // 0.75 leaves a quarter of the height, 15 units, above it.
    ExpectRect(badge->screenRect(), w / 2 - 25.0f * f, h / 2 - 15.0f * f, 100.0f * f, 60.0f * f);
}

INSTANTIATE_TEST_SUITE_P(Screens, RectTransformScreens,
                         ::testing::Values(ScreenCase{1080, 1920, 1.0f}, ScreenCase{540, 960, 0.5f},
                                           ScreenCase{1170, 2532, 1170.0f / 1080.0f},
                                           ScreenCase{1920, 1080, 1080.0f / 1920.0f}));

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, ScaleShrinksAnElementAndItsChildrenAroundItsPivot) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* button =
        MakeElement(canvas, "Button", Vector2(0.0f), Vector2(400.0f, 200.0f))->GetComponent<RectTransform>();
    button->anchorMin = button->anchorMax = button->pivot = Vector2(0.5f);
    button->transform()->localScale = Vector3(0.5f);
    auto* fill = MakeElement(button->gameObject(), "Fill", Vector2(0.0f), Vector2(0.0f))
                     ->GetComponent<RectTransform>();
    fill->anchorMax = Vector2(1.0f);

    // Half of 400 x 200 around the centre (540, 960) starts at 440, 910. The scale shows up in
    // screen rectangles, while size() stays in unscaled units.
    ExpectRect(button->screenRect(), 440.0f, 910.0f, 200.0f, 100.0f);
    ExpectRect(fill->screenRect(), 440.0f, 910.0f, 200.0f, 100.0f);
    EXPECT_EQ(fill->size(), Vector2(400.0f, 200.0f));
}

TEST_F(RectTransformTest, SetSizeKeepsStretchedAnchors) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* header =
        MakeElement(canvas, "Header", Vector2(0.0f), Vector2(0.0f, 50.0f))->GetComponent<RectTransform>();
    header->anchorMin = Vector2(0.0f, 1.0f);
    header->anchorMax = Vector2(1.0f, 1.0f);
    header->pivot = Vector2(0.5f, 1.0f);

    // The width is stretched between anchors, so only the difference to the parent is stored: 1080
    // - 1080 = 0. Vertically the anchors coincide and the full 250 is stored.
    header->SetSize(Vector2(1080.0f, 250.0f));

    EXPECT_EQ(header->anchorMax, Vector2(1.0f, 1.0f));
    EXPECT_EQ(header->sizeDelta, Vector2(0.0f, 250.0f));
    ExpectRect(header->screenRect(), 0.0f, 0.0f, 1080.0f, 250.0f);
}

TEST_F(RectTransformTest, ElementsUnderAPlainObjectUseTheRectangleAboveIt) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeElement(canvas, "Panel", Vector2(100.0f, 100.0f), Vector2(300.0f, 300.0f));
    GameObject* holder = engine->scene().CreateObject("Holder", &panel->transform());
    auto* inside = MakeElement(holder, "Inside", Vector2(10.0f, 10.0f), Vector2(50.0f, 50.0f))
                       ->GetComponent<RectTransform>();

    EXPECT_EQ(inside->parentRect(), panel->GetComponent<RectTransform>());
    // The holder has no rectangle of its own, so the offsets add up to 100 + 10 = 110, and the top
    // edge is 110 + 50 = 160 above the bottom.
    ExpectRect(inside->screenRect(), 110.0f, 1920.0f - 160.0f, 50.0f, 50.0f);
}

} // namespace
