/*
 * Checks the scene's object lifecycle, the transform hierarchy and the building of objects from
 * JSON templates. Components that write each call they receive into a journal make the order of
 * calls visible, and most lifecycle tests compare that journal with an expected list. A test frame
 * is an update followed by the flush that really removes destroyed objects, so tests can look at
 * the state between the two. The template tests add a registry and a prefab library on top of the
 * same scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/FieldReader.h"
#include "platform/PrefabLibrary.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace {

// Records every call the scene makes, in order, into a shared journal.
class Recorder : public Component {
public:
    // Borrowed from the test; while it is null, calls go unrecorded.
    std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    float speed = 0.0f;
    GameObject* target = nullptr;

    // The initial values above double as defaults: a field that is missing or of the wrong type
    // leaves its member as it was.
    void Deserialize(FieldReader& fields) override {
        fields.Read("label", label);
        fields.Read("speed", speed);
        fields.ReadRef("target", target);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update(float) override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) {
        if (journal) journal->push_back(label + ":" + call);
    }
};

// Awake runs while a component is being added, before the caller holds a pointer to it. The
// journal therefore has to be reachable from the constructor, which takes no arguments.
std::vector<std::string>* recorderJournal = nullptr;

// Every Recorder made from a template writes into the test's journal.
class JournaledRecorder : public Recorder {
public:
    JournaledRecorder() { journal = recorderJournal; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { recorderJournal = &journal; }
    // Cleared so that a later test cannot pick up the journal of a fixture that is gone.
    void TearDown() override { recorderJournal = nullptr; }
    // The journal is attached after the component was added, so on an active object its Awake and
    // OnEnable go unrecorded. Clearing also drops whatever other recorders wrote before, so call
    // this before the steps to be checked.
    Recorder* AddRecorder(GameObject* object, std::string label) {
        auto* recorder = object->AddComponent<Recorder>();
        recorder->journal = &journal;
        recorder->label = std::move(label);
        journal.clear();
        return recorder;
    }
    // The flush comes last, so objects destroyed before or during the update still exist until it
    // is over. It is the step that calls OnDestroy and frees them.
    void Frame() {
        scene.Update(1.0f / 60.0f);
        scene.FlushDestroyed();
    }
    Scene scene;
    std::vector<std::string> journal;
};

TEST_F(SceneTest, StartRunsOnTheFirstFrameAfterAwakeAndBeforeUpdate) {
    GameObject* object = scene.CreateObject("A");
    object->AddComponent<JournaledRecorder>();
    // Both calls come from AddComponent itself, before a frame has run; Start waits for the first
    // frame and is not repeated on the second.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:Update"}));
}

TEST_F(SceneTest, ComponentOnInactiveObjectWaitsUntilActivated) {
    GameObject* object = scene.CreateObject("A");
    object->SetActive(false);
    object->AddComponent<JournaledRecorder>();
    Frame();
    // Even Awake is held back on an inactive object, not just Start and Update.
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update"}));
}

TEST_F(SceneTest, ActivationCascadesToChildrenButKeepsTheirOwnFlags) {
    GameObject* parent = scene.CreateObject("Parent");
    GameObject* child = scene.CreateObject("Child", &parent->transform());
    GameObject* hidden = scene.CreateObject("Hidden", &parent->transform());
    // Its own flag goes off before the parent is touched, so switching the parent off and on again
    // must not bring it back.
    hidden->SetActive(false);
    AddRecorder(child, "child");

    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays on; only the state it has through its parent changes.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"child:OnDisable"}));
    Frame();
    EXPECT_EQ(journal.size(), 1u) << "no Start or Update while inactive";

    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_FALSE(hidden->activeInHierarchy()) << "a child switched off itself stays off";
    Frame();
    // The child was switched off before its first frame, so its Start is still due and comes after
    // the second OnEnable.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"child:OnDisable", "child:OnEnable", "child:Start", "child:Update"}));
}

// The renderer reads the kept live state of every mesh; it must agree with the hierarchy at every step.
TEST_F(SceneTest, TheKeptLiveStateFollowsActivationEnablingAndDestroy) {
    GameObject* parent = scene.CreateObject("Parent");
    GameObject* child = scene.CreateObject("Child", &parent->transform());
    Recorder* component = AddRecorder(child, "child");
    // Compares the kept flag with the answer worked out from the hierarchy, and names the step if
    // they differ.
    const auto agrees = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(component->isLive(), component->isActiveAndEnabled());
    };
    agrees("made");
    parent->SetActive(false);
    agrees("parent off");
    // Switched off while the parent is off as well: turning the parent on must not make the
    // component live again by itself.
    component->SetEnabled(false);
    parent->SetActive(true);
    agrees("parent on, component off");
    component->SetEnabled(true);
    EXPECT_TRUE(component->isLive());
    scene.Destroy(parent);
    agrees("parent destroyed, before the frame ends");
    // Agreement alone is not enough here, as both could wrongly be true; the component must be off
    // before the flush.
    EXPECT_FALSE(component->isLive());
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* parent = scene.CreateObject("Parent");
    GameObject* child = scene.CreateObject("Child", &parent->transform());
    AddRecorder(child, "child");
    Frame();
    // Drops the Start and Update of the first frame, so that just the calls caused by destroying
    // remain.
    journal.clear();

    scene.Destroy(parent);
    // Destroying the parent marks its children at once, though both objects stay counted and their
    // memory stays valid until the flush.
    EXPECT_TRUE(child->destroyed());
    EXPECT_EQ(scene.objectCount(), 2u) << "still there until the frame ends";
    EXPECT_EQ(journal, (std::vector<std::string>{"child:OnDisable"}));
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"child:OnDisable", "child:OnDestroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_EQ(scene.FindRoot("Parent"), nullptr);
}

TEST_F(SceneTest, DestroyingAChildAndItsParentInOneFrameTearsDownOnce) {
    GameObject* parent = scene.CreateObject("Parent");
    GameObject* child = scene.CreateObject("Child", &parent->transform());
    AddRecorder(child, "child");
    scene.Destroy(child);
    // The child is reached a second time through its parent. It must not be disabled again, nor
    // queued for a second teardown.
    scene.Destroy(parent);
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"child:OnDisable", "child:OnDestroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(SceneTest, LifetimeTokenExpiresWithTheObject) {
    GameObject* object = scene.CreateObject("A");
    // The token does not keep the object alive. It expires with the flush, not with the call to
    // Destroy, so code holding one must still check destroyed() within the frame.
    auto token = object->LifetimeToken();
    scene.Destroy(object);
    EXPECT_FALSE(token.expired());
    Frame();
    EXPECT_TRUE(token.expired());
}

TEST_F(SceneTest, FindLooksUpChildrenByNameAndPath) {
    GameObject* root = scene.CreateObject("Lot");
    GameObject* lane = scene.CreateObject("Lane", &root->transform());
    GameObject* slot = scene.CreateObject("IN", &lane->transform());
    // An inactive object is still found by Find and by FindDeep; passing false to FindDeep leaves
    // inactive ones out.
    slot->SetActive(false);
    EXPECT_EQ(root->transform().Find("Lane"), &lane->transform());
    EXPECT_EQ(root->transform().Find("Lane/IN"), &slot->transform());
    EXPECT_EQ(root->transform().Find("IN"), nullptr) << "Find looks at direct children only";
    EXPECT_EQ(root->transform().FindDeep("IN"), &slot->transform());
    EXPECT_EQ(root->transform().FindDeep("IN", false), nullptr);
    EXPECT_EQ(slot->transform().GetSiblingIndex(), 0);
}

TEST_F(SceneTest, WorldTransformFollowsParents) {
    GameObject* parent = scene.CreateObject("Parent");
    GameObject* child = scene.CreateObject("Child", &parent->transform());
    parent->transform().localPosition = Vector3(10, 0, 0);
    parent->transform().SetLocalEulerAngles(Vector3(0, 90, 0));
    child->transform().localPosition = Vector3(0, 0, 1);
    const Vector3 turned = child->transform().position();
    EXPECT_NEAR(turned.x, 11.0f, 1e-4f) << "+Z forward turned 90 degrees about Y points to +X";
    EXPECT_NEAR(turned.z, 0.0f, 1e-4f);

    // The child's (0, 1, 1) is scaled to (0, 3, 4), turned to (4, 3, 0) and moved by 10 along X,
    // which gives (14, 3, 0). Turning before scaling would give x = 12 instead.
    parent->transform().localScale = Vector3(2, 3, 4);
    child->transform().localPosition = Vector3(0, 1, 1);
    const glm::vec4 moved = child->transform().localToWorldMatrix() * glm::vec4(0, 0, 0, 1);
    EXPECT_NEAR(moved.x, 14.0f, 1e-4f) << "scaled before turned: the child's z of 1 is 4 long";
    EXPECT_NEAR(moved.y, 3.0f, 1e-4f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
    const Vector3 world = child->transform().position();
    EXPECT_NEAR(world.x, 14.0f, 1e-4f);

    parent->transform().localScale = Vector3(1, 1, 1);
    child->transform().localPosition = Vector3(0, 0, 1);
    // Without a second argument the local position is recomputed, so that the child stays at x =
    // 11 once the parent's offset and turn are gone.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 11.0f, 1e-4f) << "keeps its world position";

    GameObject* looker = scene.CreateObject("Looker");
    // The looker stands at the origin, so the direction to the target is exactly +X.
    looker->transform().LookAt(Vector3(5, 0, 0));
    EXPECT_NEAR(looker->transform().forward().x, 1.0f, 1e-4f);
}

TEST_F(SceneTest, TemplateInstancesAreIndependentAndWakeAfterTheirFieldsAndReferences) {
    ComponentRegistry registry;
    registry.Register<JournaledRecorder>("Recorder");
    PrefabLibrary prefabs(scene, registry);
    // The reference is a path starting at the object that holds the component, and it leads to a
    // child that is inactive.
    const Json node = Json::parse(R"({
        "name": "Shop", "position": [1, 2, 3], "layer": "Gameplay",
        "components": [{"type": "Recorder", "label": "shop", "speed": 2.5, "target": {"ref": "Counter/pos_fruit"}}],
        "children": [{"name": "Counter", "children": [{"name": "pos_fruit", "active": false}]}]
    })");
    GameObject* first = prefabs.InstantiateNode(node);
    // A second copy from the same node shows whether the reference stays within its own instance
    // or leads into the other one.
    GameObject* second = prefabs.InstantiateNode(node);
    ASSERT_NE(first, nullptr);
    auto* recorder = first->GetComponent<JournaledRecorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->speed, 2.5f);
    // The layer's name in the template is turned into its number.
    EXPECT_EQ(first->layer, 8);
    EXPECT_EQ(first->transform().localPosition, Vector3(1, 2, 3));
    ASSERT_NE(recorder->target, nullptr);
    EXPECT_EQ(recorder->target, first->transform().FindDeep("pos_fruit")->gameObject());
    EXPECT_NE(recorder->target, second->transform().FindDeep("pos_fruit")->gameObject());
    // The label in these entries comes from the template; had Awake run before the fields were
    // read, they would start with the default "r". No frame has run, so there is no Start.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"shop:Awake", "shop:OnEnable", "shop:Awake", "shop:OnEnable"}));
}

TEST_F(SceneTest, BrokenTemplateFieldsKeepTheirDefaults) {
    ComponentRegistry registry;
    registry.Register<JournaledRecorder>("Recorder");
    PrefabLibrary prefabs(scene, registry);
    // Each flaw costs only its own part: the text position stays at zero, the speed keeps its
    // default, the missing target is null, and the unknown component type does not stop the
    // Recorder from being added.
    const Json node = Json::parse(R"({"name": "X", "position": "nowhere",
        "components": [{"type": "Recorder", "speed": "fast", "target": {"ref": "Missing"}}, {"type": "Nope"}]})");
    GameObject* object = prefabs.InstantiateNode(node);
    ASSERT_NE(object, nullptr);
    auto* recorder = object->GetComponent<JournaledRecorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->speed, 0.0f);
    EXPECT_EQ(recorder->target, nullptr);
    EXPECT_EQ(object->transform().localPosition, Vector3(0.0f));
    // An unknown template name gives null rather than an empty object, so callers have to check
    // the result.
    EXPECT_EQ(prefabs.Instantiate("no/such/template"), nullptr);

    const Json unnamed =
        Json::parse(R"({"name": ["not", "text"], "children": [{"name": 7, "scale": "big"}]})");
    GameObject* fallback = prefabs.InstantiateNode(unnamed);
    ASSERT_NE(fallback, nullptr) << "a name that is not text is no reason to refuse the node";
    EXPECT_EQ(fallback->name, "GameObject");
    // Asserted before the child is fetched by index below.
    ASSERT_EQ(fallback->transform().childCount(), 1);
    EXPECT_EQ(fallback->transform().GetChild(0)->gameObject()->name, "GameObject");
}

TEST_F(SceneTest, PointsThroughNestedTransformsMatchTheMatrixAndComeBack) {
    GameObject* root = scene.CreateObject("Root");
    GameObject* middle = scene.CreateObject("Middle", &root->transform());
    GameObject* leaf = scene.CreateObject("Leaf", &middle->transform());
    // Turns combined with uneven scales produce shear, which no single position, turn and scale
    // can express. The point conversions therefore have to go through the parents one by one, or
    // use the full matrix.
    root->transform().localPosition = Vector3(3, -1, 7);
    root->transform().SetLocalEulerAngles(Vector3(10, 45, -20));
    root->transform().localScale = Vector3(2, 0.5f, 3);
    middle->transform().localPosition = Vector3(-2, 4, 1);
    middle->transform().SetLocalEulerAngles(Vector3(0, -120, 35));
    middle->transform().localScale = Vector3(0.25f, 1.5f, 1);
    leaf->transform().localPosition = Vector3(1, 1, -1);
    for (const Vector3& point : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-5, 0.5f, 9)}) {
        const Vector3 byMatrix = Vector3(leaf->transform().localToWorldMatrix() * glm::vec4(point, 1.0f));
        const Vector3 world = leaf->transform().TransformPoint(point);
        // The margin is wider than in the simpler tests because rounding errors add up over three
        // levels and coordinates of this size.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(world[axis], byMatrix[axis], 1e-3f) << "axis " << axis;
        const Vector3 back = leaf->transform().InverseTransformPoint(world);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(back[axis], point[axis], 1e-3f) << "axis " << axis;
    }
    // With x scaled to zero the way back has no unique answer, and dividing by the scale would
    // give infinity or NaN. The test asks only for finite numbers.
    middle->transform().localScale = Vector3(0, 1, 1);
    const Vector3 flat = leaf->transform().InverseTransformPoint(Vector3(1, 2, 3));
    EXPECT_TRUE(std::isfinite(flat.x) && std::isfinite(flat.y) && std::isfinite(flat.z))
        << "a collapsed parent gives a point, not infinities";
}

TEST_F(SceneTest, DestroyingManyObjectsKeepsTheOthersInCreationOrder) {
    // Enough objects that some flushes close the lists up and some leave empty slots.
    constexpr int kObjects = 40;
    std::vector<GameObject*> objects;
    for (int index = 0; index < kObjects; ++index) {
        objects.push_back(scene.CreateObject(index % 2 ? "odd" : "even"));
        // The label is the creation index, so the order of the update entries can be compared with
        // the order of creation.
        AddRecorder(objects.back(), std::to_string(index));
    }
    journal.clear();
    // Runs Start for each recorder, so that later frames hold just updates and teardown calls.
    Frame();
    // Every frame takes a few more, front ones first, so the first "even" left changes.
    for (int first = 0; first < kObjects - 4; first += 4) {
        for (int index = first; index < first + 4; ++index)
            scene.Destroy(objects[static_cast<size_t>(index)]);
        journal.clear();
        Frame();
        EXPECT_EQ(scene.objectCount(), static_cast<size_t>(kObjects - first - 4));
        // The index is a multiple of four and so carries the name "even"; Find must return the
        // earliest created object that is left, not one moved forward to fill a gap.
        EXPECT_EQ(scene.Find("even"), objects[static_cast<size_t>(first + 4)]);
        std::vector<std::string> updates;
        // The frame's journal also holds the OnDestroy calls from the flush, so they are filtered
        // out before the order is compared.
        for (const auto& entry : journal) {
            if (entry.ends_with(":Update")) updates.push_back(entry);
        }
        // Stops here on a wrong count; an object destroyed before the frame must not be updated in
        // it.
        ASSERT_EQ(updates.size(), static_cast<size_t>(kObjects - first - 4));
        for (size_t k = 0; k < updates.size(); ++k)
            EXPECT_EQ(updates[k], std::to_string(first + 4 + static_cast<int>(k)) + ":Update");
    }
}

TEST_F(SceneTest, AComponentWithoutUpdateStillStartsAndLeavesTheFramePass) {
    // Starts, but has no Update of its own.
    struct StartOnly : Component {
        int starts = 0;
        void Start() override { ++starts; }
    };
    GameObject* object = scene.CreateObject("Quiet");
    auto* quiet = object->AddComponent<StartOnly>();
    // A second component on the same object shows that leaving out the quiet one does not cost its
    // neighbour any updates.
    AddRecorder(object, "busy");
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    // Read before the object is destroyed, since the pointer is no longer valid after the next
    // flush.
    EXPECT_EQ(quiet->starts, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "busy:Update"), 3);
    // A component that no longer takes part in updates must still be torn down with its object.
    scene.Destroy(object);
    Frame();
    EXPECT_EQ(scene.objectCount(), 0u);
}

} // namespace
