#pragma once

#include <array>
#include <limits>
#include <memory>
#include <optional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ray.h"
#include "platform/ui/UiEvent.h"
#include "world/GroundPlane.h"

class Camera;
class CameraZoomController;
class Transform;
struct Gesture;

// Pans the market camera over the ground: a drag moves the ground under the finger with it, a released drag
// glides out, and the camera stays inside its bounds while it moves so. Others jump or slide the camera to a
// place (MoveCamera), freeze it (Lock) or keep a moving object in the middle of the screen (LockOnElement).
// The camera always stands the zoom's ground distance away from the ground point it looks at.
//
// Template fields:
//   "cameraZoom":                     {"ref": ...} the zoom that knows the ground distance (default: on this
//   object) "Axis":                           "BOTH", "HORIZONTAL" or "VERTICAL" (default "BOTH") "inertia":
//   how fast a glide dies down, per second
//   "_cameraBound1", "_cameraBound2": opposite corners of the area the camera position keeps to
//   "priorityBound1", "priorityBound2": corners that, when given, replace those
class CameraMovementController : public Component {
public:
    enum class enumStatus { NONE = 0, SWIPE = 1, INTERTIA = 2, AUTOMOVE = 3 };
    enum class enumAxis { BOTH = 0, HORIZONTAL = 1, VERTICAL = 2 };

    // How fast the camera catches up with the finger, per second.
    static constexpr float kSwipeFollowRate = 15.0f;
    // A glide slower than this per frame has ended.
    static constexpr float kGlideStopLength = 0.05f;
    // An automatic move this close to its target glides out from there.
    static constexpr float kArrivalDistance = 0.1f;

    CameraMovementController();
    ~CameraMovementController() override;

    void Deserialize(FieldReader& fields) override;
    void OnEnable() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDisable() override;

    // Pans the camera so that the target's ground point comes under the screen centre, over `time` seconds
    // (0: at once). The bounds do not apply: a target outside them is still reached.
    static void MoveCamera(const Vector3& target, float time);
    static void MoveCamera(const Transform* target, float time);
    // Freezes the camera where it is.
    static void Lock();
    // Keeps `element`'s ground point in the middle of the screen while it lives.
    static void LockOnElement(const Transform* element);
    static void Unlock();

    void OnSwipeStart(const Gesture& gesture);
    void OnSwipe(const Gesture& gesture);
    void OnSwipeEnd(const Gesture& gesture);

    // Puts the camera at `position`, then along its view line at the ground distance from what it looks at.
    void SetPosition(const Vector3& position);
    // Keeps the camera position inside the bounds.
    void ClampPosition();
    // Where the ground is hit through the middle of the screen: on "GroundColldier" when that is hit, else
    // the first thing hit, flattened to the ground; the origin when nothing is hit.
    Vector3 GroundPointUnderScreenCenter() const;

    CameraZoomController* cameraZoom = nullptr;
    enumStatus status = enumStatus::NONE;
    enumAxis Axis = enumAxis::BOTH;
    Camera* currentCamera = nullptr;
    Transform* currentCameraTransform = nullptr;
    float inertia = 5.0f;
    std::array<Vector2, 2> touch2D{};
    std::array<Vector3, 2> touch3D{};
    GroundPlane plane;
    Vector3 targetPosition{0.0f};
    Vector3 lastMove{0.0f};
    // Unbounded until the scene says otherwise.
    Vector3 _cameraBound1{std::numeric_limits<float>::lowest()};
    Vector3 _cameraBound2{std::numeric_limits<float>::max()};
    std::optional<Vector3> priorityBound1;
    std::optional<Vector3> priorityBound2;
    bool lastSwipeStartOk = false;
    bool ListeningEvents = false;
    bool IsInitialized = false;

    static bool IsLocked;
    static const Transform* ElementLockedOn;
    // Integer halves of the screen size, in pixels.
    static Vector2 screenCenter;

private:
    void Initialize();
    // Where `ray`'s line meets the ground plane; nothing for a line along the ground.
    std::optional<Vector3> OnGround(const Ray& ray) const;
    // The ground point on the camera's view line.
    std::optional<Vector3> ViewedGroundPoint() const;
    float GroundDistance() const;
    void FollowLockedElement();
    // One step towards targetPosition, remembered as the glide.
    void Follow(float deltaTime);
    void Glide(float deltaTime);
    static void UpdateScreenCenter();

    static CameraMovementController* _instance;
    static std::weak_ptr<const void> _lockedLifetime;

    UiEvent<const Gesture&>::ListenerId _swipeStartListener = 0;
    UiEvent<const Gesture&>::ListenerId _swipeListener = 0;
    UiEvent<const Gesture&>::ListenerId _swipeEndListener = 0;
};
