/*
 * Casts rays at box colliders placed in a running scene and checks which box is met, at what point
 * and at what distance. The tests build their boxes through one fixture helper, then cast either
 * straight down or along a ray taken from a camera's screen point. The scene and the list of
 * colliders belong to the engine the fixture runs, so a removal is complete only after a frame has
 * passed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineFixture.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Layers.h"
#include "platform/Physics.h"

namespace {

constexpr float kTolerance = 1e-4f;

class PhysicsTest : public EngineFixture {
protected:
    // The position is local, which is also the world position as long as the object has no parent.
    // The collider keeps its default size and centre until a test sets them.
    BoxCollider* Box(const char* name, const Vector3& position, int layer = Layers::Gameplay) {
        GameObject* object = engine->scene().CreateObject(name);
        object->transform().localPosition = position;
        object->layer = layer;
        return object->AddComponent<BoxCollider>();
    }
    // Straight down from high above (x, z), as a tap on the market would be.
    static Ray Down(float x, float z) { return Ray{Vector3(x, 50.0f, z), Vector3(0.0f, -1.0f, 0.0f)}; }
};

TEST_F(PhysicsTest, NearestHitComesFirstWithItsPointAndDistance) {
    BoxCollider* ground = Box("Ground", Vector3(0.0f, -0.5f, 0.0f), Layers::Default);
    ground->size = Vector3(100.0f, 1.0f, 100.0f);
    BoxCollider* shop = Box("Shop", Vector3(2.0f, 1.0f, 3.0f));
    shop->size = Vector3(2.0f, 2.0f, 2.0f);

    // The ray starts at y = 50. The shop's top is at 1 + 2 / 2 = 2, so it is met after 48 units;
    // the ground's top is at -0.5 + 1 / 2 = 0, so it follows at 50.
    const auto all = Physics::RaycastAll(Down(2.0f, 3.0f));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, shop);
    EXPECT_EQ(all[1].collider, ground);
    EXPECT_NEAR(all[0].distance, 48.0f, kTolerance);
    EXPECT_NEAR(all[0].point.y, 2.0f, kTolerance);
    EXPECT_EQ(all[0].transform, &shop->gameObject()->transform());

    const auto nearest = Physics::Raycast(Down(2.0f, 3.0f));
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->collider, shop);
    // Only the ground lies under (20, 20), and it is on another layer, so the filter leaves
    // nothing to hit.
    const auto onGameplay = Physics::Raycast(Down(20.0f, 20.0f), Layers::Gameplay);
    EXPECT_FALSE(onGameplay);
    // Here the shop is nearer, but the filter has to pass over it instead of ending the cast at
    // the first box met.
    const auto onDefault = Physics::Raycast(Down(2.0f, 3.0f), Layers::Default);
    ASSERT_TRUE(onDefault);
    EXPECT_EQ(onDefault->collider, ground);
}

TEST_F(PhysicsTest, BoxTurnsAndScalesWithItsObjectAndParent) {
    GameObject* parent = engine->scene().CreateObject("Parent");
    parent->transform().localPosition = Vector3(10.0f, 0.0f, 0.0f);
    parent->transform().localScale = Vector3(2.0f);
    BoxCollider* box = Box("Counter", Vector3(0.0f), Layers::Gameplay);
    // With false the local values stay as they are, so the box sits at the parent's origin, x =
    // 10, and takes on the parent's scale.
    box->gameObject()->transform().SetParent(&parent->transform(), false);
    box->gameObject()->transform().SetLocalEulerAngles(Vector3(0.0f, 45.0f, 0.0f));
    box->center = Vector3(0.0f, 0.5f, 0.0f);
    box->size = Vector3(1.0f, 1.0f, 4.0f);

    // The long side, four units, turned by 45 degrees and doubled: it reaches ~2.83 along
    // the diagonal from the parent's centre at x = 10.
    EXPECT_TRUE(Physics::Raycast(Down(10.0f + 2.7f, 2.7f)));
    // The mirrored point lies across the narrow side, which is only 1 unit deep after doubling,
    // while the point is about 3.8 away. A turn in the wrong direction would swap the two results.
    EXPECT_FALSE(Physics::Raycast(Down(10.0f + 2.7f, -2.7f)));
    // The top of the box is at 2 × (0.5 + 0.5) = 2.
    const auto hit = Physics::Raycast(Down(10.0f, 0.0f));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2.0f, kTolerance);
}

TEST_F(PhysicsTest, CastSkipsWhatCannotBeHit) {
    BoxCollider* hidden = Box("Hidden", Vector3(0.0f));
    BoxCollider* disabled = Box("Disabled", Vector3(0.0f, 0.0f, 5.0f));
    Box("Behind", Vector3(0.0f, 0.0f, -5.0f));
    BoxCollider* flat = Box("Flat", Vector3(0.0f, 0.0f, 10.0f));
    hidden->gameObject()->SetActive(false);
    disabled->SetEnabled(false);
    // A scale of zero has no inverse, so a cast that works in the box's own space must treat this
    // as a miss rather than divide by it.
    flat->gameObject()->transform().localScale = Vector3(0.0f);
    // The ray starts between Behind and Hidden and runs towards +Z, so Behind is on its line but
    // at a negative distance.
    const Ray along{Vector3(0.0f, 0.0f, -2.0f), Vector3(0.0f, 0.0f, 1.0f)};
    EXPECT_TRUE(Physics::RaycastAll(along).empty());

    // A ray from inside a box does not hit it; a limited ray stops short.
    Box("Around", Vector3(0.0f, 0.0f, -2.0f));
    BoxCollider* ahead = Box("Ahead", Vector3(0.0f, 0.0f, 4.0f));
    const auto hits = Physics::RaycastAll(along);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, ahead);
    // Three units end at z = 1, short of the box; six units end at its centre, z = 4, which is
    // past its near face.
    EXPECT_FALSE(Physics::Raycast(along, Physics::kAllLayers, 3.0f));
    EXPECT_TRUE(Physics::Raycast(along, Physics::kAllLayers, 6.0f));
}

TEST_F(PhysicsTest, TapOnTheScreenHitsWhatIsDrawnThere) {
    GameObject* rig = engine->scene().CreateObject("MainCamera");
    rig->transform().localPosition = Vector3(-18.0f, 30.0f, -18.0f);
    rig->transform().SetLocalEulerAngles(Vector3(50.0f, 45.0f, 0.0f));
    Camera* camera = rig->AddComponent<Camera>();
    BoxCollider* ground = Box("GroundCollider", Vector3(0.0f, -0.5f, 0.0f), Layers::Default);
    ground->size = Vector3(80.0f, 1.0f, 80.0f);
    BoxCollider* car = Box("Car", Vector3(3.0f, 0.7f, -2.0f));

    // The screen point also carries a third component, which is dropped below: the ray needs just
    // the pixel. Going to the screen and back must end on the same car, which ties the two camera
    // conversions to each other.
    const Vector3 onScreen = camera->WorldToScreenPoint(car->transform()->position());
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(Vector2(onScreen)), Layers::Gameplay);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, car);
    // A little beside the car, the tap goes through to the ground.
    const Vector2 beside = Vector2(onScreen) + Vector2(80.0f, 0.0f);
    EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay(beside), Layers::Gameplay));
    const auto below = Physics::Raycast(camera->ScreenPointToRay(beside));
    ASSERT_TRUE(below);
    EXPECT_EQ(below->collider, ground);
    EXPECT_NEAR(below->point.y, 0.0f, kTolerance);
}

TEST_F(PhysicsTest, DestroyedCollidersLeaveTheWorld) {
    BoxCollider* box = Box("Car", Vector3(0.0f));
    engine->scene().Destroy(box->gameObject());
    // The object still waits for the end of the frame here, yet a cast must already ignore it.
    EXPECT_FALSE(Physics::Raycast(Down(0.0f, 0.0f)));
    Frames(1);
    EXPECT_TRUE(BoxCollider::All().empty());
}

TEST_F(PhysicsTest, TheCollidersLeftAfterRemovalsAreExactlyTheLiveOnes) {
    std::vector<BoxCollider*> boxes;
    for (int index = 0; index < 8; ++index)
        boxes.push_back(Box("Car", Vector3(static_cast<float>(index) * 3.0f, 0.0f, 0.0f)));
    // The first, some middle ones and the last: each removal moves another into its place.
    for (int index : {0, 3, 4, 7})
        engine->scene().Destroy(boxes[static_cast<size_t>(index)]->gameObject());
    // Removal happens at the end of the frame. From here on the pointers at 0, 3, 4 and 7 are
    // dangling and must not be used.
    Frames(1);
    ASSERT_EQ(BoxCollider::All().size(), 4u);
    for (int index : {1, 2, 5, 6}) {
        BoxCollider* box = boxes[static_cast<size_t>(index)];
        // A count of 1 catches both a live collider lost by a move and one left in the list twice.
        EXPECT_EQ(std::count(BoxCollider::All().begin(), BoxCollider::All().end(), box), 1) << index;
        // Each ray drops on the centre of its own box, for example x = 15 for index 5, so a hit on
        // another box shows a mixed-up list.
        const auto hit = Physics::Raycast(Down(static_cast<float>(index) * 3.0f, 0.0f));
        ASSERT_TRUE(hit) << index;
        EXPECT_EQ(hit->collider, box);
    }
}

} // namespace
