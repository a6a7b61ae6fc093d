#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/ui/Image.h"

namespace {

class CameraMovementControllerTest : public WorldFixture {
protected:
    void ExpectGround(const Vector3& expected, float tolerance = kTolerance) const {
        const Vector3 viewed = Viewed();
        EXPECT_NEAR(viewed.x, expected.x, tolerance);
        EXPECT_NEAR(viewed.z, expected.z, tolerance);
    }
    // Drags, then lets the glide run out.
    void Fling(Vector2 from, Vector2 to) {
        Drag(from, to, 4);
        Seconds(3.0);
    }
};

TEST_F(CameraMovementControllerTest, StartsAtTheGroundDistanceLookingWhereItLooked) {
    EXPECT_TRUE(movement->IsInitialized);
    EXPECT_FALSE(CameraMovementController::IsLocked);
    ExpectGround(kLookAt);
    EXPECT_NEAR(glm::distance(CameraPosition(), Viewed()), zoom->DistanceToGround(), kTolerance);
    EXPECT_FLOAT_EQ(zoom->DistanceToGround(), (kFar - kNear) * 0.5f);
}

TEST_F(CameraMovementControllerTest, ADragCarriesTheGroundWithTheFingerAndGlidesToAStop) {
    const Vector3 before = CameraPosition();
    Drag(ScreenCentre(), ScreenCentre() + Vector2(300.0f, 0.0f), 10);
    EXPECT_EQ(movement->status, CameraMovementController::enumStatus::INTERTIA);
    Seconds(3.0);

    EXPECT_EQ(movement->status, CameraMovementController::enumStatus::NONE);
    // The finger went right, so the camera went left: by what the finger covered on the ground (less the
    // few pixels before a drag is told from a tap) and then some more as it glided out.
    const float covered = 300.0f / camera->Projection().pixelsPerUnit();
    const Vector3 moved = CameraPosition() - before;
    EXPECT_LT(moved.x, -0.9f * covered);
    EXPECT_GT(moved.x, -2.0f * covered);
    EXPECT_NEAR(moved.z, 0.0f, kTolerance);
    EXPECT_NEAR(glm::distance(CameraPosition(), Viewed()), zoom->DistanceToGround(), kTolerance);
}

TEST_F(CameraMovementControllerTest, DragsAndGlidesStayInsideTheBounds) {
    const Vector3 start = CameraPosition();
    movement->_cameraBound1 = start + Vector3(-2.0f, 0.0f, -3.0f);
    movement->_cameraBound2 = start + Vector3(2.0f, 0.0f, 3.0f);

    struct Case {
        Vector2 fingerMove;
        float x;
        float z;
    };
    // Pixels on a tall screen; the finger moving down pulls the camera forward (further into the market).
    for (const Case& c : {Case{{-900.0f, 0.0f}, 2.0f, 0.0f}, Case{{900.0f, 0.0f}, -2.0f, 0.0f},
                          Case{{0.0f, 1500.0f}, -2.0f, 3.0f}}) {
        Fling(ScreenCentre() - c.fingerMove * 0.5f, ScreenCentre() + c.fingerMove * 0.5f);
        EXPECT_EQ(movement->status, CameraMovementController::enumStatus::NONE);
        EXPECT_NEAR(CameraPosition().x, start.x + c.x, kTolerance);
        EXPECT_NEAR(CameraPosition().z, start.z + c.z, kTolerance);
    }

    // A priority area replaces the bounds the next time the camera moves.
    movement->priorityBound1 = start + Vector3(-10.0f, 0.0f, -10.0f);
    movement->priorityBound2 = start + Vector3(-9.0f, 0.0f, 10.0f);
    Fling(ScreenCentre(), ScreenCentre() + Vector2(10.0f, 30.0f));
    EXPECT_NEAR(CameraPosition().x, start.x - 9.0f, kTolerance);
}

TEST_F(CameraMovementControllerTest, ADragThatStartsOnTheInterfaceNeverMovesTheCamera) {
    GameObject* canvas = MakeCanvas("Menus");
    MakeElement(canvas, "Panel", Vector2(0.0f), Vector2(1080.0f, 600.0f))->AddComponent<Image>();
    const Vector3 before = CameraPosition();

    // From the panel at the bottom of the screen up over the open world.
    Fling(Vector2(540.0f, 1700.0f), Vector2(540.0f, 400.0f));

    EXPECT_EQ(CameraPosition(), before);
    EXPECT_EQ(movement->status, CameraMovementController::enumStatus::NONE);
}

TEST_F(CameraMovementControllerTest, MoveCameraReachesItsTargetAtItsTimeWhateverTheBounds) {
    movement->_cameraBound1 = CameraPosition() - Vector3(1.0f);
    movement->_cameraBound2 = CameraPosition() + Vector3(1.0f);
    const Vector3 target(12.0f, 3.0f, 40.0f);

    CameraMovementController::MoveCamera(target, 1.0f);
    Seconds(0.5);
    const Vector3 halfway = Viewed();
    EXPECT_GT(halfway.x, 0.5f);
    EXPECT_LT(halfway.x, 11.5f);
    Seconds(0.5);
    ExpectGround(target);
    Seconds(1.0);
    ExpectGround(target);

    CameraMovementController::MoveCamera(kLookAt, 0.0f);
    ExpectGround(kLookAt);
}

TEST_F(CameraMovementControllerTest, ADragTakesOverFromAMoveStillSliding) {
    CameraMovementController::MoveCamera(Vector3(15.0f, 0.0f, 20.0f), 1.0f);
    Seconds(0.2);
    Pointer(0, PointerEvent::Phase::Down, ScreenCentre());
    Frames(1);
    Pointer(0, PointerEvent::Phase::Move, ScreenCentre() + Vector2(0.0f, 100.0f));
    Frames(1);
    const float sliding = Viewed().x;
    EXPECT_GT(sliding, 1.0f);
    Pointer(0, PointerEvent::Phase::Up, ScreenCentre() + Vector2(0.0f, 200.0f));
    Seconds(2.0);
    // The drag moved the view straight back; the move did not go on towards x 15.
    EXPECT_NEAR(Viewed().x, sliding, kTolerance);
}

TEST_F(CameraMovementControllerTest, LockFreezesTheCameraAndLockOnElementFollowsTheElement) {
    Drag(ScreenCentre(), ScreenCentre() + Vector2(300.0f, 0.0f), 4);
    CameraMovementController::Lock();
    const Vector3 frozen = CameraPosition();
    Seconds(1.0);
    EXPECT_EQ(CameraPosition(), frozen);
    Fling(ScreenCentre(), ScreenCentre() + Vector2(-300.0f, 0.0f));
    EXPECT_EQ(CameraPosition(), frozen);

    GameObject* policeCar = engine->scene().CreateObject("PoliceCar");
    policeCar->transform().localPosition = Vector3(-6.0f, 0.5f, 30.0f);
    CameraMovementController::LockOnElement(&policeCar->transform());
    Frames(1);
    ExpectGround(Vector3(-6.0f, 0.0f, 30.0f));
    policeCar->transform().localPosition = Vector3(-2.0f, 0.5f, 34.0f);
    Frames(1);
    ExpectGround(Vector3(-2.0f, 0.0f, 34.0f));

    // Once the element is gone the camera stays locked where it is.
    engine->scene().Destroy(policeCar);
    Frames(1);
    const Vector3 left = CameraPosition();
    Fling(ScreenCentre(), ScreenCentre() + Vector2(300.0f, 0.0f));
    EXPECT_EQ(CameraPosition(), left);

    CameraMovementController::Unlock();
    EXPECT_FALSE(CameraMovementController::IsLocked);
    EXPECT_EQ(CameraMovementController::ElementLockedOn, nullptr);
    Fling(ScreenCentre(), ScreenCentre() + Vector2(300.0f, 0.0f));
    EXPECT_LT(CameraPosition().x, left.x - 1.0f);
}

} // namespace
