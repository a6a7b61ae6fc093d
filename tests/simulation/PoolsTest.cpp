/*
 * Three helpers that hand things out and take them back are tested here: the pool of way points,
 * the queue of keyed tasks and the pool of scene objects. The first two are reached through a
 * global instance, so their contents must not leak from one engine run into the next. The scene
 * object pool is a component built from a prefab node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Resources.h"
#include "simulation/SceneObjectPool.h"
#include "simulation/TaskQueue.h"
#include "simulation/WayPointPools.h"

namespace {

class PoolsTest : public EngineFixture {
protected:
    PoolsTest() {
        // The parent object for the points has to be in the scene before the pool is initialized.
        engine->scene().CreateObject("WayPoints");
        WayPointPools::Instance().Init();
    }
};

TEST_F(PoolsTest, ReturnedPointsAreReusedOldestFirstAndParkedOutOfSight) {
    auto& pool = WayPointPools::Instance();
    Transform* first = pool.GetPoint();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "point");
    EXPECT_EQ(first->parent(), pool.wayPointParent);
    Transform* second = pool.GetPoint();
    Transform* third = pool.GetPoint();
    first->SetPosition(Vector3(4, 5, 6));

    // The third point goes back before the first, so the order in which they come out again tells
    // oldest-first from newest-first.
    pool.ResetPoint(third);
    pool.ResetPoint(first);
    EXPECT_EQ(first->position(), Vector3(0, -100, 0));
    EXPECT_EQ(pool.GetPoint(), third);
    EXPECT_EQ(pool.GetPoint(), first);
    EXPECT_EQ(pool.points.size(), 3u) << "no new point while returned ones wait";
    // The second point was never returned and both returned ones are out again, so the pool has to
    // make a fourth.
    EXPECT_NE(pool.GetPoint(), second);
    EXPECT_EQ(pool.points.size(), 4u);
}

TEST_F(PoolsTest, EachEngineRunStartsWithAnEmptyPool) {
    WayPointPools::Instance().GetPoint();
    EXPECT_EQ(WayPointPools::Instance().points.size(), 1u);
    // The points belong to the scene of one run; kept beyond it, they would refer to destroyed
    // objects.
    StartEngine(0);
    EXPECT_TRUE(WayPointPools::Instance().points.empty());
}

TEST_F(PoolsTest, TasksRunInOrderOnceAndMayQueueMoreUnderTheSameKey) {
    auto& queue = TaskQueue::Instance();
    std::vector<std::string> ran;
    // Running a key that has no tasks yet does nothing.
    queue.RunTask("BACKMENU");
    queue.SetTask("BACKMENU", [&] { ran.push_back("a"); });
    queue.SetTask("BACKMENU", [&] {
        ran.push_back("b");
        // Queued while its own key is running, this task goes behind "c" and still runs in the
        // same call.
        queue.SetTask("BACKMENU", [&] { ran.push_back("d"); });
    });
    queue.SetTask("BACKMENU", [&] { ran.push_back("c"); });
    queue.SetTask("OTHER", [&] { ran.push_back("other"); });
    queue.RunTask("BACKMENU");
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d"}));
    queue.RunTask("BACKMENU");
    EXPECT_EQ(ran.size(), 4u) << "each task runs once";
}

TEST_F(PoolsTest, SceneObjectPoolMakesCopiesInAdvanceAndMoreWhenAllAreInUse) {
    const Json node = Json::parse(R"({"name": "Pool", "components": [{"type": "SceneObjectPool",
        "templates": ["test/ball"], "totalPreInList": [2], "poolPosition": [0, -50, 0]}]})");
    engine->components().Register<SceneObjectPool>("SceneObjectPool");
    // The asset root is a global setting. It points at the test assets only while the pool is
    // built, and is put back before anything else reads it.
    Resources::SetRoot(AISLES_TEST_DIR "/fixtures/assets");
    GameObject* object = engine->prefabs().InstantiateNode(node);
    Resources::SetRoot(AISLES_ASSET_DIR);
    auto* pool = object->GetComponent<SceneObjectPool>();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->objetos["test/ball"].size(), 2u);
    GameObject* a = pool->getObject("test/ball");
    GameObject* b = pool->getObject("test/ball");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->activeSelf());
    // Both copies made in advance are in use, so the list grows to three.
    GameObject* c = pool->getObject("test/ball");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(pool->objetos["test/ball"].size(), 3u);
    pool->unloadObject(a);
    // A returned object is switched off and moved to the pool's own position, and it is the next
    // one handed out.
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().position(), Vector3(0, -50, 0));
    EXPECT_EQ(pool->getObject("test/ball"), a);
    EXPECT_EQ(pool->getObject("no/such"), nullptr);
}

} // namespace
