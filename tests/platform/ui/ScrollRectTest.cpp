/*
 * Scroll behaviour is checked by feeding pointer and wheel input through the engine frame by frame
 * and reading back the content's anchored position. Pointer coordinates count down from the top of
 * the screen while interface positions count up from the bottom, so a negative y step moves the
 * finger up and raises the content's y. A test that needs other sizes, axes or inertia changes the
 * fixture's shared scroll view before it sends input.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"

namespace {

using Phase = PointerEvent::Phase;

// A 400 unit tall viewport over a 1000 unit tall content that starts at its top.
class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest() {
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* viewport =
            MakeElement(canvas, "Viewport", Vector2(0.0f, 1000.0f), Vector2(500.0f, 400.0f));
        viewport->AddComponent<Image>();
        viewport->AddComponent<Mask>();
        scroll = viewport->AddComponent<ScrollRect>();
        // The position is measured from the viewport's lower-left corner: at -600, the 1000 unit
        // tall content reaches up to 400, the viewport's top edge.
        content = MakeElement(viewport, "Content", Vector2(0.0f, kTop), Vector2(500.0f, 1000.0f))
                      ->GetComponent<RectTransform>();
        scroll->content = content;
    }

    // Drags from the middle of the view by `step` pixels each frame, then lifts the finger.
    void Fling(Vector2 step, int frames) {
        // On screen the viewport spans y 520 (1920 - 1400) to 920 (1920 - 1000), so 720 is its
        // middle.
        Vector2 at(250.0f, 720.0f);
        Pointer(0, Phase::Down, at);
        // Each pointer event gets a frame of its own, so the steps are handled one by one.
        Frames(1);
        for (int i = 0; i < frames; ++i) {
            at += step;
            Pointer(0, Phase::Move, at);
            Frames(1);
        }
        Pointer(0, Phase::Up, at);
        Frames(1);
    }

    void ExpectAt(float y) const { EXPECT_NEAR(content->anchoredPosition.y, y, kTolerance); }

    static constexpr float kTolerance = 0.001f;
    // Content positions with its top at the view's top and its bottom at the view's bottom.
    static constexpr float kTop = -600.0f;
    static constexpr float kBottom = 0.0f;

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingPastTheEndStopsAtTheEdge) {
    // The first step only starts the drag; the other three ask for 1200 units over a range of 600,
    // so the content must be held at the edge.
    Fling(Vector2(0.0f, -400.0f), 4);
    ExpectAt(kBottom);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, kTolerance);

    Fling(Vector2(0.0f, 400.0f), 4);
    ExpectAt(kTop);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, kTolerance);
    // Only the vertical axis scrolls.
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);
}

TEST_F(ScrollRectTest, AFlingGlidesOnAndComesToRestInsideTheBounds) {
    Fling(Vector2(0.0f, -20.0f), 5);
    const float released = content->anchoredPosition.y;
    EXPECT_GT(scroll->velocity().y, 0.0f);

    Seconds(0.5);
    const float gliding = content->anchoredPosition.y;
    EXPECT_GT(gliding, released);
    Seconds(5.0);
    EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
    EXPECT_GT(content->anchoredPosition.y, gliding);
    EXPECT_LE(content->anchoredPosition.y, kBottom);

    // A fling hard enough to leave the content stops at its edge.
    Fling(Vector2(0.0f, -150.0f), 3);
    Seconds(3.0);
    EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
    ExpectAt(kBottom);
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsWithTheFinger) {
    scroll->inertia = false;
    Fling(Vector2(0.0f, -20.0f), 5);
    const float released = content->anchoredPosition.y;
    Seconds(1.0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, released);
    // The drag begins at the first step, past the threshold, and follows the four after it.
    EXPECT_FLOAT_EQ(released, kTop + 80.0f);
}

TEST_F(ScrollRectTest, NormalizedPositionsAndTheWheelMoveTheContentWithinBounds) {
    scroll->SetVerticalNormalizedPosition(0.25f);
    // The range is 600 units, so a quarter of the way up from the bottom is 0 - 150 = -150.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, kBottom - 0.25f * 600.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);

    engine->input().wheel = 1.0f;
    engine->input().wheelPosition = Vector2(250.0f, 720.0f);
    Frames(1);
    // A positive wheel turn lowers the content towards its top position; the turn of -100 below
    // goes the other way and ends at the bottom edge.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, kBottom - 0.25f * 600.0f - scroll->scrollSensitivity);
    engine->input().wheel = -100.0f;
    engine->input().wheelPosition = Vector2(250.0f, 720.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, kBottom);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewStaysAtItsTop) {
    content->sizeDelta.y = 300.0f;
    content->anchoredPosition.y = -50.0f;
    Frames(1);
    // With 300 units in a view of 400, the tops meet when the content's bottom sits at 400 - 300 =
    // 100.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    Fling(Vector2(0.0f, -100.0f), 3);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100.0f);
}

TEST_F(ScrollRectTest, SidewaysScrollingKeepsTheContentCoveringTheView) {
    scroll->vertical = false;
    scroll->horizontal = true;
    content->sizeDelta = Vector2(1500.0f, 400.0f);
    content->anchoredPosition = Vector2(0.0f);
    Fling(Vector2(-300.0f, 0.0f), 5);
    // Four followed steps of 300 ask for 1200 units, but content 1500 wide in a view 500 wide can
    // move only 1000 to the left.
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -1000.0f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.0f);

    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -500.0f);
}

} // namespace
