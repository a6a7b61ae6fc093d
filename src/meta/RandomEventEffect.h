#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class GameObject;
class Light;
class ParticleEmitter;
class ScreenEffect;
class Transform;

// What the world shows of the random events: the crashed cars at the lot's exit, rain over the market, mice
// running about the built shops, the broken vending machine's sign, the grumbling employees' bubbles and the
// cloud and bugs over rotten fruit. The event controller shows a kind when it starts (or again after
// loading) and clears it when it ends; clearing undoes everything showing did.
//
// Template fields:
//   "rainDropEffect": {"ref": ...} the full-screen rain pass, switched on while it rains
//   "rainParticle":   {"ref": ...} the falling rain
//   "sunlight":       {"ref": ...} the scene's sun, grey while it rains
//   "carAccident", "vendingErr", "greenCloud": {"ref": ...} objects shown at their places
//   "mouses", "bugs": [{"ref": ...}, ...] the mice and the bugs; each set under one parent that shows them
//   "mouseSpeed", "bugSpeed": how fast they run and fly (default 7.5 and 5)
class RandomEventEffect : public Component {
public:
    static RandomEventEffect* _instance;

    // How often the mice and the bugs take a step, in seconds.
    static constexpr float kMoveStepSeconds = 0.03f;
    // A mouse or bug this close to its target picks the next one.
    static constexpr float kArrivedDistance = 0.1f;
    // Mice run at this height over the floor; the cloud and the bugs' swarm hang at theirs over the fruit.
    static constexpr float kMouseHeight = 0.2f;
    static constexpr float kCloudHeight = 0.35f;
    // Targets lie a whole number of metres from their shop, from kLowestOffset to kHighestOffset on each
    // ground axis; bugs fly between kLowestBugHeight and kHighestBugHeight.
    static constexpr int kLowestOffset = -3;
    static constexpr int kHighestOffset = 2;
    static constexpr float kLowestBugHeight = 0.5f;
    static constexpr float kHighestBugHeight = 2.0f;

    RandomEventEffect();
    ~RandomEventEffect() override;

    void Deserialize(FieldReader& fields) override;
    void Start() override;
    void Update(float deltaTime) override;

    // Shows event kind `kind` in the world; `solved` picks the cheered-up look where a kind has one.
    void ShowEffect(int kind, bool solved);
    // Takes event kind `kind` out of the world.
    void ClearEffect(int kind);

    // Every mouse one step nearer its target, by `elapsed` seconds at mouseSpeed; one that has arrived
    // gets a new target and turns to it.
    void MouseMove(float elapsed);
    // The same for the bugs, at bugSpeed, each facing its target.
    void BugMove(float elapsed);
    // A spot on the floor near one of the built shops, picked at random.
    Vector3 MouseTarget() const;
    // A spot in the air over the fruit shop, picked at random.
    Vector3 BugTarget() const;
    // The yaw in degrees that faces a mouse along `difference` (its target less its place) on the ground.
    static float Heading(const Vector3& difference);

    ScreenEffect* rainDropEffect = nullptr;
    ParticleEmitter* rainParticle = nullptr;
    Light* sunlight = nullptr;
    GameObject* carAccident = nullptr;
    GameObject* vendingErr = nullptr;
    std::vector<Transform*> mouses;
    std::vector<Vector3> mouseTarget;
    float mouseSpeed = 7.5f;
    std::vector<Transform*> bugs;
    GameObject* greenCloud = nullptr;
    std::vector<Vector3> bugTarget;
    float bugSpeed = 5.0f;

    // The mice and the bugs are running.
    bool mouseMoving() const { return _mouseMoving; }
    bool bugMoving() const { return _bugMoving; }

private:
    void ShowRain(bool raining);
    void ShowAccident(bool shown);
    void ShowVendingError(bool shown);
    void ShowMice(bool shown);
    void ShowRottenFruit(bool shown);
    void ShowGrumbling(bool shown, bool solved);
    void TurnMouse(size_t index);

    bool _raining = false;
    bool _mouseMoving = false;
    bool _bugMoving = false;
    float _mouseClock = 0.0f;
    float _bugClock = 0.0f;
};
