#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Scheduler.h"

class Camera;
class GameObject;
class RectTransform;
class Transform;

// The bubbles over the employees while they grumble: now and then one employee who has none gets a bubble
// for a moment, angry while the event is unsolved (set 1), happy once the player has solved it (set 2).
// The layer covers the screen on the interface; each bubble follows its employee there.
//
// Template fields:
//   "objCamera":  {"ref": ...} the camera the employees are seen through (default: the main camera)
//   "emojiPart1", "emojiPart2": templates of the bubbles of each set
//   "lifeTime":   seconds a bubble stays up (default 1.5)
//   "interval":   a new bubble comes 1 to interval + 1 seconds after the last (default 1)
class EmojiCtrl : public Component {
public:
    static EmojiCtrl* _instance;

    // How often the bubbles follow their employees, in seconds.
    static constexpr float kFollowSeconds = 0.01f;
    // A bubble stands this far above its employee's feet, in layer units.
    static constexpr float kRaise = 127.0f;
    // A hidden bubble waits this far above the layer, out of view.
    static constexpr float kHiddenHeight = 10000.0f;

    // An employee as the bubbles know it: gone once its shop has been rebuilt.
    struct Employee {
        Transform* transform = nullptr;
        std::weak_ptr<const void> lifetime;
    };

    EmojiCtrl();
    ~EmojiCtrl() override;

    void Deserialize(FieldReader& fields) override;
    void Start() override;
    void Update(float deltaTime) override;

    // Every employee of a shop or checkout registers once, when it first wakes.
    void AddEmployeeTransform(Transform* employee);
    // Starts the bubbles of set `type` + 1 (0: angry, 1: happy); nothing while bubbles show already.
    void StartEmoji(int type);
    // No new bubbles; those up still vanish after their time.
    void StopEmoji();

    // The camera the employees are seen through; the main camera when none is set.
    Camera* objCamera = nullptr;
    // From screen pixels (origin at the lower-left corner) to pixels from the screen's middle.
    Vector3 offset{0.0f};
    // The layer's rectangle, and its units per screen pixel.
    RectTransform* _rectT = nullptr;
    float prop = 1.0f;
    // The bubble templates of each set.
    std::vector<std::string> emojiPart1;
    std::vector<std::string> emojiPart2;
    // The bubbles made so far of each set, and the employee under each (empty when none).
    std::vector<GameObject*> temp1;
    std::vector<GameObject*> temp2;
    std::vector<Employee> angryEmployee1;
    std::vector<Employee> angryEmployee2;
    // The employees without a bubble.
    std::vector<Employee> allEmployee;
    // Bubbles up now.
    int emojiCount = 0;
    // The set showing: 0 angry, 1 happy.
    int emojiType = 0;
    // Seconds a bubble stays up, and the most seconds beyond one between two bubbles.
    float lifeTime = 1.5f;
    float interval = 1.0f;
    // Bubbles are coming.
    bool isShow = false;

private:
    void BubbleStep(int set);
    void Follow();
    // The pool, the templates and the employee slots of set `set` (0 or 1).
    std::vector<GameObject*>& Pool(int set) { return set == 0 ? temp1 : temp2; }
    std::vector<Employee>& Slots(int set) { return set == 0 ? angryEmployee1 : angryEmployee2; }
    const std::vector<std::string>& Templates(int set) const { return set == 0 ? emojiPart1 : emojiPart2; }
    // A bubble of set `set` that is not up, made when every one is.
    int FreeBubble(int set);
    void HideBubble(int set, int index);
    void MeasureLayer();

    float _followCount = 0.0f;
    std::array<Scheduler::Handle, 2> _nextStep{};
};
