/*
 * Feeds simulated wheel steps and two-finger moves to the engine and checks the zoom factor
 * together with the camera's orthographic size. Input is written first, then one frame runs so
 * that the controller acts on it. Factor 1 goes with size 8, the closest view, and factor 0 with
 * size 20, the widest.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/ui/Image.h"

namespace {

class CameraZoomControllerTest : public WorldFixture {
protected:
    // Wheel steps at the middle of the screen: positive away from the player.
    void Wheel(float steps) {
        engine->input().wheel = steps;
        engine->input().wheelPosition = ScreenCentre();
        Frames(1);
    }
    // Both pointers must already be down. They sit at equal distances from the centre, 130 to each
    // side when 260 apart, so the midpoint stays still while the distance changes.
    void TwoFingers(float apart) {
        Pointer(0, PointerEvent::Phase::Move, ScreenCentre() - Vector2(apart * 0.5f, 0.0f));
        Pointer(1, PointerEvent::Phase::Move, ScreenCentre() + Vector2(apart * 0.5f, 0.0f));
        Frames(1);
    }
};

TEST_F(CameraZoomControllerTest, WheelStepsZoomBetweenTheLimits) {
    EXPECT_FLOAT_EQ(zoom->CurrentZoomFactor, 1.0f);
    // Towards the player widens the view, step by step, down to the largest size.
    Wheel(-1.0f);
    const float step = GestureRecognizer::kWheelStepPixels / CameraZoomController::ZOOM_INVERSE_SPEED;
    EXPECT_NEAR(zoom->CurrentZoomFactor, 1.0f - step, kTolerance);
    // The size is a linear mix from 20 to 8, so leaving factor 1 by one step adds 12 * step: a
    // step of 0.1 would give 9.2.
    EXPECT_NEAR(camera->orthographicSize, glm::mix(20.0f, 8.0f, 1.0f - step), kTolerance);
    // Surplus steps must be clamped at the limit, or the exact comparisons after the loops would
    // fail.
    for (int i = 0; i < 40; ++i)
        Wheel(-1.0f);
    EXPECT_FLOAT_EQ(zoom->CurrentZoomFactor, 0.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20.0f);
    for (int i = 0; i < 40; ++i)
        Wheel(1.0f);
    EXPECT_FLOAT_EQ(zoom->CurrentZoomFactor, 1.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f);
}

TEST_F(CameraZoomControllerTest, TheWheelOverTheInterfaceDoesNotZoom) {
    GameObject* canvas = MakeCanvas("Menus");
    MakeElement(canvas, "Panel", Vector2(0.0f), Vector2(1080.0f, 1920.0f))->AddComponent<Image>();
    Wheel(-3.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, kSize);
}

TEST_F(CameraZoomControllerTest, TwoFingersZoomWithinTheLimitsAndPauseThePanning) {
    Pointer(0, PointerEvent::Phase::Down, ScreenCentre() - Vector2(100.0f, 0.0f));
    Pointer(1, PointerEvent::Phase::Down, ScreenCentre() + Vector2(100.0f, 0.0f));
    Frames(1);
    const Vector3 before = CameraPosition();
    TwoFingers(260.0f);
    EXPECT_FALSE(movement->enabled());
    // Spreading the fingers brings the market closer; each frame follows the fingers and never passes a
    // limit.
    for (int i = 0; i < 60; ++i) {
        TwoFingers(260.0f + 20.0f * static_cast<float>(i));
        EXPECT_GE(camera->orthographicSize, zoom->_zoom.y);
        EXPECT_LE(camera->orthographicSize, zoom->_zoom.x);
    }
    EXPECT_FLOAT_EQ(camera->orthographicSize, zoom->_zoom.y);
    for (int i = 60; i >= 0; --i)
        TwoFingers(260.0f + 20.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(camera->orthographicSize, zoom->_zoom.x);
    // The midpoint stayed put, so the pinch must leave the camera where it was.
    EXPECT_EQ(CameraPosition(), before);

    Pointer(1, PointerEvent::Phase::Up, ScreenCentre());
    Pointer(0, PointerEvent::Phase::Up, ScreenCentre());
    Frames(1);
    EXPECT_TRUE(movement->enabled());
    EXPECT_FLOAT_EQ(zoom->distanceTemp, 0.0f);
}

} // namespace
