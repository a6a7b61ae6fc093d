/*
 * Checks where a ray meets a horizontal ground plane, both for a given ray and for a screen point
 * seen through a camera, and how an int is placed within a range as a fraction from 0 to 1. The
 * ray tests need no engine; the camera test does, for its scene and screen size.
 */
#include <gtest/gtest.h>

#include <limits>

#include "EngineFixture.h"
#include "common/IntExtensions.h"
#include "common/MathUtil.h"
#include "platform/Camera.h"

namespace {

// Compares each component with a small tolerance, since normalized directions bring rounding
// errors.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The ray drops one unit for each unit along x. From height 10 at x = 1 it reaches 0 at x = 11,
// and height 4 at x = 7.
TEST(MathUtilTest, RayMeetsTheGroundAtThePlanesHeight) {
    const Ray down{Vector3(1.0f, 10.0f, 2.0f), glm::normalize(Vector3(1.0f, -1.0f, 0.0f))};
    ExpectNear(MathUtil::GetPointInPlane(down, Plane{}), Vector3(11.0f, 0.0f, 2.0f));
    ExpectNear(MathUtil::GetPointInPlane(down, Plane{Vector3(0.0f, 1.0f, 0.0f), 4.0f}),
               Vector3(7.0f, 4.0f, 2.0f));
    // Only the vertical part of a tilted plane counts: the height is n.y times the distance.
    const Plane tilted{glm::normalize(Vector3(1.0f, 1.0f, 0.0f)), 2.0f};
    // About 0.7071 times 2, or 1.414, so the ray meets it near x = 9.586.
    const float height = tilted.normal.y * 2.0f;
    ExpectNear(MathUtil::GetPointInPlane(down, tilted), Vector3(1.0f + 10.0f - height, height, 2.0f));
    // A ray from below the plane going up meets it too.
    const Ray up{Vector3(0.0f, -3.0f, 0.0f), glm::normalize(Vector3(0.0f, 1.0f, 1.0f))};
    ExpectNear(MathUtil::GetPointInPlane(up, Plane{}), Vector3(0.0f, 0.0f, 3.0f));
}

// A level ray never reaches another height, and dividing by its zero slope would give no usable
// point. The result keeps the origin's x and z and takes the plane's height.
TEST(MathUtilTest, LevelRayStaysAboveItsOrigin) {
    const Ray level{Vector3(1.0f, 10.0f, 2.0f), Vector3(1.0f, 0.0f, 0.0f)};
    ExpectNear(MathUtil::GetPointInPlane(level, Plane{Vector3(0.0f, 1.0f, 0.0f), 1.5f}),
               Vector3(1.0f, 1.5f, 2.0f));
}

class MathUtilCameraTest : public EngineFixture {};

TEST_F(MathUtilCameraTest, ScreenPointGoesThroughTheCamerasRay) {
    GameObject* object = engine->scene().CreateObject("Camera");
    auto* camera = object->AddComponent<Camera>();
    object->transform().localPosition = Vector3(3.0f, 20.0f, -4.0f);
    // Looks straight down from 20 above, so the screen's center must land directly below the
    // camera.
    object->transform().LookAt(Vector3(3.0f, 0.0f, -4.0f));
    // Makes (500, 250) the exact center; the ray depends on this size.
    engine->screen() = Screen{1000, 500};
    const Vector2 center(500.0f, 250.0f);
    const Ray ray = camera->ScreenPointToRay(center);
    ExpectNear(MathUtil::GetPointInPlane(*camera, center, Plane{}), MathUtil::GetPointInPlane(ray, Plane{}));
    ExpectNear(MathUtil::GetPointInPlane(*camera, center, Plane{}), Vector3(3.0f, 0.0f, -4.0f));
}

TEST(IntExtensionsTest, NormalizeClampsToTheRange) {
    EXPECT_FLOAT_EQ(IntExtensions::Normalize(5, 0, 10), 0.5f);
    EXPECT_FLOAT_EQ(IntExtensions::Normalize(15, 0, 10), 1.0f);
    EXPECT_FLOAT_EQ(IntExtensions::Normalize(-5, 0, 10), 0.0f);
    EXPECT_FLOAT_EQ(IntExtensions::Normalize(3, 2, 6), 0.25f);
    // In a range of no width a value on the bound gives 0 and one above it gives 1, with no
    // division by zero.
    EXPECT_FLOAT_EQ(IntExtensions::Normalize(2, 2, 2), 0.0f);
    EXPECT_FLOAT_EQ(IntExtensions::Normalize(3, 2, 2), 1.0f);
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    // The width of this range, 4294967295, does not fit in an int, so the subtraction has to be
    // done in a wider type. 2147483648 divided by it is about 0.5.
    EXPECT_FLOAT_EQ(IntExtensions::Normalize(0, least, most), 0.5f);
    EXPECT_FLOAT_EQ(IntExtensions::Normalize(most, least, most), 1.0f);
}

} // namespace
