/*
 * Checks path finding from the floor and obstacle components up to the walker's side. Scan turns
 * the layout into something walkable; RequestPath queues a question, and the finder answers it in
 * a later frame through a callback, a limited number per frame and in order. A Seeker puts its
 * owner's requests to the finder, or answers with a straight line when there is none. An answer
 * always has corners from start to end, and its found flag tells whether the floor really connects
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "EngineFixture.h"
#include "platform/NavMeshFloor.h"
#include "platform/NavMeshObstacle.h"
#include "platform/NavigationComponents.h"
#include "platform/PathFinder.h"
#include "platform/Seeker.h"
#include "platform/WaypointMover.h"

namespace {

// Bounds the wait, so a request that is never answered fails the test instead of hanging it.
constexpr int kMaxFramesToAnswer = 10;
// Metres between the points tested along a path; an overlap shorter than this could slip through.
constexpr float kSampleStep = 0.02f;

// Runs a test's action in its update; made before the path finder, so it updates first.
class EarlyHook : public Component {
public:
    // Empty in the tests that do not set it, hence the check before the call: calling an empty
    // std::function throws.
    std::function<void()> action;
    void Update(float) override {
        if (action) action();
    }
};

// A 20 x 20 m floor with its top at y = 0, centred on the origin, and a path finder.
class PathFinderTest : public EngineFixture {
protected:
    // The order of creation matters: the hook must come before the finder to update before it. The
    // floor is 1 m thick and centred at y = -0.5, which puts its top at 0, and it reaches from -10
    // to 10 in x and z.
    PathFinderTest() {
        hook = engine->scene().CreateObject("Hook")->AddComponent<EarlyHook>();
        finder = engine->scene().CreateObject("PathFinding")->AddComponent<PathFinder>();
        AddFloor(Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
    }

    void AddFloor(const Vector3& center, const Vector3& size) {
        GameObject* object = engine->scene().CreateObject("Floor");
        object->transform().SetPosition(center);
        object->AddComponent<NavMeshFloor>()->size = size;
    }
    // The size is given in the obstacle's own axes, before the yaw turns it.
    GameObject* AddObstacle(const Vector3& center, const Vector3& size, float yawDegrees = 0.0f) {
        GameObject* object = engine->scene().CreateObject("Obstacle");
        object->transform().SetPosition(center);
        object->transform().SetEulerAngles(Vector3(0.0f, yawDegrees, 0.0f));
        object->AddComponent<NavMeshObstacle>()->size = size;
        return object;
    }

    // Asks for a path and runs frames until it arrives.
    NavigationPath Ask(const Vector3& start, const Vector3& end) {
        std::optional<NavigationPath> answer;
        finder->RequestPath(start, end, link, [&answer](const NavigationPath& path) { answer = path; });
        // Stops at the first frame that brings the answer, so no more time passes than needed.
        for (int i = 0; i < kMaxFramesToAnswer && !answer; ++i)
            Frames(1);
        EXPECT_TRUE(answer.has_value()) << "no answer";
        // Without an answer the caller gets a path with no corners, which its own checks then
        // refuse, instead of reading an empty optional.
        return answer.value_or(NavigationPath{});
    }

    // True when some point of the path lies inside the obstacle's box (seen from above).
    static bool Crosses(const NavigationPath& path, const GameObject& obstacle) {
        // Points are moved into the obstacle's own space, where even a slanted wall is an upright
        // box around zero and half sizes are enough to compare with.
        const Vector3 half = obstacle.GetComponent<NavMeshObstacle>()->size * 0.5f;
        for (size_t i = 1; i < path.corners.size(); ++i) {
            const Vector3 from = path.corners[i - 1];
            const Vector3 to = path.corners[i];
            // A 1 m segment gives about 50 + 1 steps. The added one keeps the division below from
            // being by zero when two corners coincide.
            const int samples = static_cast<int>(glm::distance(from, to) / kSampleStep) + 1;
            for (int s = 0; s <= samples; ++s) {
                const Vector3 local =
                    obstacle.transform().InverseTransformPoint(glm::mix(from, to, float(s) / float(samples)));
                // Strictly inside: a path that runs along the edge does not count as crossing.
                // Height is left out.
                if (std::abs(local.x) < half.x && std::abs(local.z) < half.z) return true;
            }
        }
        return false;
    }
    static float Length(const NavigationPath& path) {
        float length = 0.0f;
        // Starts at the second corner, so a path with none or one has length 0.
        for (size_t i = 1; i < path.corners.size(); ++i)
            length += glm::distance(path.corners[i - 1], path.corners[i]);
        return length;
    }

    EarlyHook* hook = nullptr;
    PathFinder* finder = nullptr;
    // A request is dropped once its link expires. This one lives as long as the fixture, so
    // requests made with it stay valid for the whole test.
    std::shared_ptr<const bool> link = std::make_shared<const bool>(true);
};

// 12 m apart, both well inside the 20 m floor.
const Vector3 kWest(-6.0f, 0.0f, 0.0f);
const Vector3 kEast(6.0f, 0.0f, 0.0f);
// From kWest to kEast round an end of a 12 m wall across the way, at the least.
constexpr float kAroundTheWall = 14.0f;

TEST_F(PathFinderTest, GoesAroundAnObstacleWithoutCrossingItAtAnyTurn) {
    for (const float yaw : {0.0f, 30.0f, -30.0f}) {
        SCOPED_TRACE(yaw);
        // A wall 12 m long across the way, square to it or slanted.
        GameObject* wall = AddObstacle(Vector3(0.0f, 1.0f, 0.0f), Vector3(2.0f, 2.0f, 12.0f), yaw);
        // The wall was added just now, so the layout is scanned again before asking.
        finder->Scan();
        const NavigationPath path = Ask(kWest, kEast);
        EXPECT_TRUE(path.found);
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_EQ(path.corners.front(), kWest);
        EXPECT_EQ(path.corners.back(), kEast);
        EXPECT_FALSE(Crosses(path, *wall));
        for (const Vector3& corner : path.corners)
            EXPECT_EQ(corner.y, 0.0f) << "corners sit on the floor, not on its voxels";
        // Past the corners of the square wall at x = -1 and 1, z = 6, the way is 7.81 + 2 + 7.81 =
        // 17.6 m, against 12 m straight through.
        EXPECT_GT(Length(path), kAroundTheWall);
        // The next turn puts its own wall in the same place, so this one has to be gone by then.
        engine->scene().Destroy(wall);
        Frames(1);
    }
}

TEST_F(PathFinderTest, RescanFollowsTheNewLayoutEvenForRequestsMadeBeforeIt) {
    Frames(1);
    const NavigationPath open = Ask(kWest, kEast);
    EXPECT_TRUE(open.found);
    EXPECT_EQ(open.corners.size(), 2u) << "nothing in the way: a straight line";

    // Asked before the new shop is scanned, answered after: the answer knows the shop.
    std::optional<NavigationPath> early;
    finder->RequestPath(kWest, kEast, link, [&early](const NavigationPath& path) { early = path; });
    GameObject* shop = AddObstacle(Vector3(0.0f, 1.0f, 0.0f), Vector3(4.0f, 2.0f, 4.0f));
    finder->Scan();
    // One frame is enough to answer the waiting request, and the scan has already replaced the
    // layout it was asked under.
    Frames(1);
    ASSERT_TRUE(early.has_value());
    EXPECT_TRUE(early->found);
    EXPECT_GT(early->corners.size(), 2u);
    EXPECT_FALSE(Crosses(*early, *shop));

    // An obstacle destroyed this frame is gone for a scan in the same frame.
    engine->scene().Destroy(shop);
    finder->Scan();
    EXPECT_EQ(Ask(kWest, kEast).corners.size(), 2u);
}

TEST_F(PathFinderTest, WithoutAPathTheWalkerStillGetsCornersThatReachTheEnd) {
    // The island covers x from 35 to 45, which leaves a gap of 25 m after the main floor's edge at
    // 10. The obstacle covers z from -6 to -4 and serves the third case.
    AddFloor(Vector3(40.0f, -0.5f, 0.0f), Vector3(10.0f, 1.0f, 10.0f));
    AddObstacle(Vector3(5.0f, 1.0f, -5.0f), Vector3(2.0f, 2.0f, 2.0f));
    Frames(1);
    struct Case {
        const char* name;
        Vector3 end;
        bool found;
        // Whether the corners are nothing but the straight segment.
        bool straight;
    };
    // The second end lies 15 m past the floor's edge, too far to be moved onto it, so only the
    // straight segment is left. The third is 1 m from the obstacle's sides, near enough to be
    // moved to walkable floor, so the path counts as found.
    const Case cases[] = {
        {"on an island the start cannot reach", Vector3(40.0f, 0.0f, 0.0f), false, false},
        {"off the floor beyond the snap tolerance", Vector3(0.0f, 0.0f, 25.0f), false, true},
        {"inside an obstacle, within the tolerance", Vector3(5.0f, 0.0f, -5.0f), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavigationPath path = Ask(kWest, c.end);
        EXPECT_EQ(path.found, c.found);
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_EQ(path.corners.front(), kWest);
        // The last corner is the point asked for, not the nearest walkable one, so a walker that
        // follows the corners ends up there in every case.
        EXPECT_EQ(path.corners.back(), c.end);
        EXPECT_EQ(path.corners.size() == 2, c.straight);
    }
    // On the way to the island it walks to the edge of its own floor before leaving it.
    const NavigationPath toIsland = Ask(kWest, Vector3(40.0f, 0.0f, 0.0f));
    // The corner before last is where it leaves the floor, whose edge is at x = 10; the tolerance
    // leaves room for the margin kept from edges.
    EXPECT_NEAR(toIsland.corners[toIsland.corners.size() - 2].x, 10.0f, 1.0f);
}

TEST_F(PathFinderTest, AnEmptySceneAnswersWithTheStraightSegment) {
    // Clear takes the fixture's floor and finder with it, so a new finder has to be in place
    // before Ask uses the pointer.
    engine->scene().Clear();
    finder = engine->scene().CreateObject("PathFinding")->AddComponent<PathFinder>();
    const NavigationPath path = Ask(kWest, kEast);
    EXPECT_FALSE(path.found);
    EXPECT_EQ(path.corners, (std::vector<Vector3>{kWest, kEast}));
}

TEST_F(PathFinderTest, AnswersOnALaterFrameAFewPerFrameInTheOrderAsked) {
    finder->queriesPerFrame = 2;
    std::vector<int> answered;
    auto ask = [&](int id) {
        finder->RequestPath(kWest, kEast, link,
                            [&answered, id](const NavigationPath&) { answered.push_back(id); });
    };
    // Request 0 is made between frames and is due in the next one. Request 1 is made during that
    // frame, so it waits for the one after, although only one of the two queries was used.
    ask(0);
    EXPECT_TRUE(answered.empty()) << "never during the request";
    // Asked in the frame, before the path finder's own turn: not answered in that frame,
    // though the frame has a query to spare.
    hook->action = [&] {
        ask(1);
        hook->action = nullptr;
    };
    Frames(1);
    EXPECT_EQ(answered, (std::vector<int>{0}));
    Frames(1);
    EXPECT_EQ(answered, (std::vector<int>{0, 1}));

    // Three requests at two per frame: 2 and 3 come in the first frame, 4 in the second.
    for (int id = 2; id < 5; ++id)
        ask(id);
    Frames(1);
    EXPECT_EQ(answered, (std::vector<int>{0, 1, 2, 3}));
    Frames(1);
    EXPECT_EQ(answered, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(PathFinderTest, ARequestWhoseLinkExpiredIsDroppedWithoutCost) {
    // With one query per frame, the second request can be answered in the first frame only if the
    // expired one ahead of it costs nothing.
    finder->queriesPerFrame = 1;
    bool droppedCalled = false;
    bool keptCalled = false;
    auto gone = std::make_shared<const bool>(true);
    finder->RequestPath(kWest, kEast, gone, [&](const NavigationPath&) { droppedCalled = true; });
    finder->RequestPath(kWest, kEast, link, [&](const NavigationPath&) { keptCalled = true; });
    // Releases the test's only hold on the link, which withdraws the request while it is still
    // queued.
    gone.reset();
    Frames(1);
    EXPECT_FALSE(droppedCalled);
    EXPECT_TRUE(keptCalled) << "the dropped request did not use up the frame's one query";
}

TEST_F(PathFinderTest, ASeekerHoldsOneRequestAndNeverCallsBackAfterItsWalkerIsGone) {
    GameObject* walker = engine->scene().CreateObject("Customer");
    Seeker* seeker = walker->AddComponent<Seeker>();
    std::vector<Vector3> ends;
    const Vector3 first(0.0f, 0.0f, 5.0f);
    const Vector3 second(0.0f, 0.0f, -5.0f);
    seeker->StartPath(kWest, first, [&](const NavigationPath& path) { ends.push_back(path.corners.back()); });
    // Replaces the request above: the list ends up with the second end alone, so the first
    // callback never ran.
    seeker->StartPath(kWest, second,
                      [&](const NavigationPath& path) { ends.push_back(path.corners.back()); });
    EXPECT_TRUE(seeker->waitingForPath());
    Frames(2);
    EXPECT_EQ(ends, (std::vector<Vector3>{second}));
    EXPECT_FALSE(seeker->waitingForPath());

    seeker->StartPath(kWest, first, [&](const NavigationPath& path) { ends.push_back(path.corners.back()); });
    // The walker goes while its request is still open. The count stays at 1, the answer from
    // before.
    engine->scene().Destroy(walker);
    Frames(2);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(PathFinderTest, ASeekerWithoutAPathFinderWalksStraightFromTheNextFrame) {
    engine->scene().Destroy(finder->gameObject());
    // The frame lets the destruction take effect, which also clears PathFinder::instance.
    Frames(1);
    ASSERT_EQ(PathFinder::instance, nullptr);
    Seeker* seeker = engine->scene().CreateObject("Customer")->AddComponent<Seeker>();
    std::optional<NavigationPath> answer;
    // Asking from inside an update shows that the fallback, too, waits for the next frame, as the
    // finder does. Callers can thus rely on never being called back during their own request.
    hook->action = [&] {
        seeker->StartPath(kWest, kEast, [&answer](const NavigationPath& path) { answer = path; });
        hook->action = nullptr;
    };
    Frames(1);
    EXPECT_FALSE(answer.has_value()) << "not in the frame of the request";
    Frames(1);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->found);
    // The same answer a finder gives in an empty scene, so a walker need not know whether there is
    // a finder.
    EXPECT_EQ(answer->corners, (std::vector<Vector3>{kWest, kEast}));
}

TEST(NavigationComponentsTest, TemplatesSetEveryField) {
    // Declared before the engine, so the folder is removed only after the engine using it is gone.
    TemporaryFolder folder;
    EngineOptions options;
    options.dataFolder = folder.Path();
    Engine engine(options);
    // The type names in the template must be registered before the node is instantiated.
    RegisterNavigationComponents(engine.components());
    // One object carries all five component types, so a single node covers every field checked
    // below.
    const Json node = JsonSystem::Parse(R"({"name": "Market", "components": [
        {"type": "PathFinder", "cellSize": 0.25, "cellHeight": 0.05, "agentRadius": 0.4, "agentHeight": 2,
         "maxClimb": 0.3, "snapTolerance": 3, "queriesPerFrame": 4},
        {"type": "NavMeshFloor", "center": [1, 2, 3], "size": [60, 1, 40]},
        {"type": "NavMeshObstacle", "center": [0, 1, 0], "size": [2, 2, 4]},
        {"type": "Seeker"},
        {"type": "WaypointMover", "speed": 2.5, "faceAlongPath": false, "turnSpeed": 180}]})")
                          .value();
    GameObject* market = engine.prefabs().InstantiateNode(node);
    ASSERT_NE(market, nullptr);
    const PathFinder* finder = market->GetComponent<PathFinder>();
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->settings.cellSize, 0.25f);
    EXPECT_EQ(finder->settings.cellHeight, 0.05f);
    EXPECT_EQ(finder->settings.agentRadius, 0.4f);
    EXPECT_EQ(finder->settings.agentHeight, 2.0f);
    EXPECT_EQ(finder->settings.maxClimb, 0.3f);
    EXPECT_EQ(finder->settings.snapTolerance, 3.0f);
    EXPECT_EQ(finder->queriesPerFrame, 4);
    EXPECT_EQ(market->GetComponent<NavMeshFloor>()->center, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(market->GetComponent<NavMeshFloor>()->size, Vector3(60.0f, 1.0f, 40.0f));
    EXPECT_EQ(market->GetComponent<NavMeshObstacle>()->size, Vector3(2.0f, 2.0f, 4.0f));
    EXPECT_NE(market->GetComponent<Seeker>(), nullptr);
    const WaypointMover* mover = market->GetComponent<WaypointMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->speed, 2.5f);
    EXPECT_FALSE(mover->faceAlongPath);
    EXPECT_EQ(mover->turnSpeed, 180.0f);
}

} // namespace
