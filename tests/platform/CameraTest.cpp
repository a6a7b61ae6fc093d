/*
 * Checks the conversions between world points, screen pixels and rays, first on a bare
 * OrthographicProjection and then through Camera components in a running engine. Screen x and y
 * are pixels from the top-left corner, and z is the distance from the camera along its view
 * direction. The projection tests work from plain values; the camera tests use the fixture's
 * scene, screen and prefabs to show that a Camera takes its view from its transform and the
 * engine, and how Camera::main chooses among several.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/Camera.h"
#include "platform/OrthographicProjection.h"

namespace {

// Absolute, in pixels or world units, and wide enough for float rounding after a rotation and a
// scale by the screen size.
constexpr float kTolerance = 1e-3f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// The market's usual view: tilted down and turned, over a portrait screen.
OrthographicProjection MarketView() {
    // The angles are pitch, yaw and roll in degrees. None of the view's axes lines up with a world
    // axis, so a swapped or negated one shows.
    const Quaternion rotation = glm::quat(glm::radians(Vector3(50.0f, 45.0f, 0.0f)));
    return OrthographicProjection(Vector3(-20.0f, 25.0f, -20.0f), rotation, 8.0f, 0.3f, 100.0f,
                                  Vector2(540.0f, 960.0f));
}

TEST(OrthographicProjectionTest, ScreenCornersAndCentreOfAStraightView) {
    // Looking along +z from the origin: the centre of the screen is straight ahead, the
    // top-left corner is up and to the left, and the view is `size` tall on each side.
    const OrthographicProjection view(Vector3(0.0f), Quaternion(1, 0, 0, 0), 5.0f, 0.3f, 100.0f,
                                      Vector2(400.0f, 800.0f));
    ExpectNear(view.WorldToScreenPoint(Vector3(0.0f, 0.0f, 10.0f)), Vector3(200.0f, 400.0f, 10.0f));
    // Size 5 is half the view's height, so 800 pixels cover 10 units, or 80 pixels per unit. From
    // the centre (200, 400), 2.5 units to the left is 200 pixels and 5 units up is 400, which
    // gives (0, 0). Screen y grows downwards while world y grows upwards.
    ExpectNear(view.WorldToScreenPoint(Vector3(-2.5f, 5.0f, 3.0f)), Vector3(0.0f, 0.0f, 3.0f));
    ExpectNear(view.WorldToScreenPoint(Vector3(2.5f, -5.0f, 3.0f)), Vector3(400.0f, 800.0f, 3.0f));
    EXPECT_FLOAT_EQ(view.pixelsPerUnit(), 80.0f);
}

TEST(OrthographicProjectionTest, WorldToScreenAndBackRoundTrips) {
    const OrthographicProjection view = MarketView();
    for (const Vector3 world : {Vector3(0.0f), Vector3(3.0f, 0.0f, -7.5f), Vector3(-12.0f, 4.0f, 9.0f)}) {
        const Vector3 screen = view.WorldToScreenPoint(world);
        // The depth in z is what makes the way back exact; a pixel alone stands for a whole line
        // of points.
        ExpectNear(view.ScreenToWorldPoint(screen), world);
    }
}

TEST(OrthographicProjectionTest, MatricesAgreeWithTheScreenConversion) {
    // The renderer draws with the matrices, taps use the conversions: both must put a
    // point at the same pixel and give a depth inside the clip range.
    const OrthographicProjection view = MarketView();
    const Vector3 world(4.0f, 1.0f, -3.0f);
    const glm::vec4 clip = view.viewProjection() * glm::vec4(world, 1.0f);
    // Clip coordinates run from -1 to 1 with y upwards, so y is flipped to count pixels from the
    // top. No division by w is needed, as it stays 1 in an orthographic view.
    const Vector2 pixel((clip.x * 0.5f + 0.5f) * 540.0f, (0.5f - clip.y * 0.5f) * 960.0f);
    const Vector3 screen = view.WorldToScreenPoint(world);
    EXPECT_NEAR(pixel.x, screen.x, kTolerance);
    EXPECT_NEAR(pixel.y, screen.y, kTolerance);
    EXPECT_GT(clip.z, -1.0f);
    EXPECT_LT(clip.z, 1.0f);
}

TEST(OrthographicProjectionTest, RayThroughAPixelPassesThroughWhatIsDrawnThere) {
    const OrthographicProjection view = MarketView();
    const Vector3 ground(5.0f, 0.0f, 2.0f);
    const Vector3 screen = view.WorldToScreenPoint(ground);
    const Ray ray = view.ScreenPointToRay(Vector2(screen));
    ExpectNear(ray.direction, view.forward());
    // The ray starts on the near plane while the screen depth counts from the camera's position,
    // so the near distance comes off first.
    ExpectNear(ray.origin + ray.direction * (screen.z - view.nearPlane()), ground);
    EXPECT_NEAR(glm::dot(ray.origin - view.position(), view.forward()), view.nearPlane(), kTolerance);
}

TEST(OrthographicProjectionTest, DegenerateSizesStayFinite) {
    // Size, screen and depth range are all zero here, and each would be a divisor in a plain
    // calculation.
    const OrthographicProjection view(Vector3(0.0f), Quaternion(1, 0, 0, 0), 0.0f, 1.0f, 1.0f, Vector2(0.0f));
    const Vector3 screen = view.WorldToScreenPoint(Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
    const glm::mat4 matrix = view.projection();
    // These two entries scale depth and width, so they depend on the far-near distance and on the
    // aspect.
    EXPECT_TRUE(std::isfinite(matrix[2][2]) && std::isfinite(matrix[0][0]));
}

class CameraTest : public EngineFixture {};

TEST_F(CameraTest, FollowsItsTransformAndTheEngineScreen) {
    GameObject* object = engine->scene().CreateObject("Camera");
    auto* camera = object->AddComponent<Camera>();
    // Half the height again: 20 units over the 500 pixels set below make 25 pixels per unit, so 20
    // units to the right end 500 pixels from the centre.
    camera->orthographicSize = 10.0f;
    object->transform().localPosition = Vector3(0.0f, 30.0f, 0.0f);
    object->transform().LookAt(Vector3(0.0f));
    // Set after the camera was made, so the checks also show that the camera follows a later
    // change of screen size.
    engine->screen() = Screen{1000, 500};

    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // Looking straight down, the origin is in the middle of the screen, 30 units away.
    ExpectNear(camera->WorldToScreenPoint(Vector3(0.0f)), Vector3(500.0f, 250.0f, 30.0f));
    const Ray ray = camera->ScreenPointToRay(Vector2(500.0f, 250.0f));
    ExpectNear(ray.direction, Vector3(0.0f, -1.0f, 0.0f));
    // Twenty units of height on 500 pixels.
    EXPECT_NEAR(camera->WorldToScreenPoint(Vector3(20.0f, 0.0f, 0.0f)).x - 500.0f, 500.0f, kTolerance);
}

TEST_F(CameraTest, MainIsTheTaggedActiveCameraElseTheFirstActive) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* first = engine->scene().CreateObject("First");
    auto* plain = first->AddComponent<Camera>();
    GameObject* second = engine->scene().CreateObject("Second");
    auto* tagged = second->AddComponent<Camera>();
    // With no tag anywhere the camera created first wins.
    EXPECT_EQ(Camera::main(), plain);

    second->tag = Camera::kMainCameraTag;
    // The tag outweighs creation order.
    EXPECT_EQ(Camera::main(), tagged);
    second->SetActive(false);
    // An inactive object loses its claim even with the tag, and the choice falls back to the
    // untagged camera.
    EXPECT_EQ(Camera::main(), plain);
    // Disabling the component is enough to rule a camera out; its object stays active.
    plain->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);

    // Active again, the tagged camera would be main, so the null below can only come from its
    // destruction. The check waits for one frame after Destroy.
    second->SetActive(true);
    engine->scene().Destroy(second);
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, TemplateFieldsReachTheComponents) {
    const Json node = Json::parse(R"({"name": "Rig", "tag": "MainCamera", "components": [
        {"type": "Camera", "size": 12, "near": 1, "far": 200, "background": "#336699"}]})");
    GameObject* rig = engine->prefabs().InstantiateNode(node);
    ASSERT_NE(rig, nullptr);
    // Nothing else in the scene has a camera, so this finds the one built from the template.
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject(), rig);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 1.0f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 200.0f);
    // Blue is the last pair of hex digits: 0x99 is 153, and 153 / 255 is 0.6.
    EXPECT_NEAR(camera->backgroundColor.b, 0x99 / 255.0f, kTolerance);
}

} // namespace
