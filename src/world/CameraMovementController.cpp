/*
 * Turns drags into camera movement in two stages: the gesture handlers move `targetPosition` and
 * set `status`, and Update then moves the camera according to that status. A drag runs as SWIPE,
 * turns into INTERTIA on release and ends in NONE; AUTOMOVE heads for a target set from outside
 * and passes into the same glide. A lock comes before all of these states. MoveCamera works beside
 * them, through the scheduler or at once, and first sets the status to NONE so that the two do not
 * pull against each other. The static calls reach the controller through `_instance`, while the
 * lock is static state of its own.
 */
#include "world/CameraMovementController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Scheduler.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/UIEventSystem.h"
#include "world/CameraZoomController.h"

bool CameraMovementController::IsLocked = false;
const Transform* CameraMovementController::ElementLockedOn = nullptr;
Vector2 CameraMovementController::screenCenter{0.0f};
CameraMovementController* CameraMovementController::_instance = nullptr;
std::weak_ptr<const void> CameraMovementController::_lockedLifetime;

namespace {

// The collider under the whole market that MoveCamera measures against.
constexpr const char* kGroundColliderName = "GroundColldier";
// A view line closer than this to the ground's direction never meets it.
constexpr float kParallelLimit = 1e-6f;

Vector3 Flattened(const Vector3& point) {
    return Vector3(point.x, 0.0f, point.z);
}

} // namespace

CameraMovementController::CameraMovementController() {
    // The controller built last is the one that MoveCamera acts on.
    _instance = this;
}

CameraMovementController::~CameraMovementController() {
    // A newer controller may have taken the place already, and destroying the older one must not
    // clear it.
    if (_instance == this) _instance = nullptr;
}

void CameraMovementController::Deserialize(FieldReader& fields) {
    fields.ReadRef("cameraZoom", cameraZoom);
    if (fields.Has("Axis")) {
        std::string axis;
        fields.Read("Axis", axis);
        if (axis == "BOTH") {
            Axis = enumAxis::BOTH;
        } else if (axis == "HORIZONTAL") {
            Axis = enumAxis::HORIZONTAL;
        } else if (axis == "VERTICAL") {
            Axis = enumAxis::VERTICAL;
        } else {
            // Axis keeps the value it had.
            Log::Warning("CameraMovementController: unknown Axis \"", axis, "\"");
        }
    }
    fields.Read("inertia", inertia);
    fields.Read("_cameraBound1", _cameraBound1);
    fields.Read("_cameraBound2", _cameraBound2);
    // Read only when present, so that the optional stays empty otherwise and ClampPosition falls
    // back to the plain bound. The two corners are independent of each other.
    if (fields.Has("priorityBound1")) {
        Vector3 bound{0.0f};
        fields.Read("priorityBound1", bound);
        priorityBound1 = bound;
    }
    if (fields.Has("priorityBound2")) {
        Vector3 bound{0.0f};
        fields.Read("priorityBound2", bound);
        priorityBound2 = bound;
    }
}

void CameraMovementController::OnEnable() {
    GestureRecognizer& gestures = Engine::Current().Shared<GestureRecognizer>();
    // The listeners capture `this`, so their ids are kept for OnDisable to remove them.
    _swipeStartListener =
        gestures.onSwipeStart.AddListener([this](const Gesture& gesture) { OnSwipeStart(gesture); });
    _swipeListener = gestures.onSwipe.AddListener([this](const Gesture& gesture) { OnSwipe(gesture); });
    _swipeEndListener =
        gestures.onSwipeEnd.AddListener([this](const Gesture& gesture) { OnSwipeEnd(gesture); });
    ListeningEvents = true;
}

void CameraMovementController::OnDisable() {
    GestureRecognizer& gestures = Engine::Current().Shared<GestureRecognizer>();
    gestures.onSwipeStart.RemoveListener(_swipeStartListener);
    gestures.onSwipe.RemoveListener(_swipeListener);
    gestures.onSwipeEnd.RemoveListener(_swipeEndListener);
    ListeningEvents = false;
}

void CameraMovementController::Start() {
    if (!IsInitialized) Initialize();
}

void CameraMovementController::Initialize() {
    // A camera on this object is preferred to the main one.
    currentCamera = gameObject()->GetComponent<Camera>();
    if (!currentCamera) currentCamera = Camera::main();
    // A scene whose camera comes later is tried again on the next frame.
    if (!currentCamera) return;
    IsInitialized = true;
    currentCameraTransform = currentCamera->transform();
    if (!cameraZoom) cameraZoom = gameObject()->GetComponent<CameraZoomController>();
    // A camera the zoom already has is left in place.
    if (cameraZoom && !cameraZoom->Camera) cameraZoom->Camera = currentCamera;
    UpdateScreenCenter();
    targetPosition = currentCameraTransform->position();
    SetPosition(targetPosition);
    // Clears the static lock as well, so a lock set before initialization does not outlast it.
    Unlock();
}

void CameraMovementController::Update(float deltaTime) {
    UpdateScreenCenter();
    if (!IsInitialized) Initialize();
    if (!IsInitialized) return;
    // The lifetime token is checked before the pointer is used, since the element may have been
    // destroyed. Once it has gone, IsLocked is still set and the camera stays where it is until
    // Unlock.
    if (ElementLockedOn && !_lockedLifetime.expired()) {
        FollowLockedElement();
        return;
    }
    if (IsLocked) return;
    switch (status) {
    case enumStatus::SWIPE:
        Follow(deltaTime);
        break;
    case enumStatus::AUTOMOVE:
        Follow(deltaTime);
        // On arrival the last step in `lastMove` becomes the start of the glide, so the camera
        // slows down instead of stopping dead.
        if (glm::distance(currentCameraTransform->position(), targetPosition) < kArrivalDistance)
            status = enumStatus::INTERTIA;
        break;
    case enumStatus::INTERTIA:
        Glide(deltaTime);
        break;
    case enumStatus::NONE:
        break;
    }
}

void CameraMovementController::MoveCamera(const Vector3& target, float time) {
    CameraMovementController* self = _instance;
    if (!self) return;
    if (!self->IsInitialized) self->Initialize();
    if (!self->IsInitialized) return;
    Transform* camera = self->currentCameraTransform;
    Scheduler& scheduler = Engine::Current().scheduler();
    // Ends an earlier slide of this camera, or two slides would write its position in turn.
    scheduler.KillTarget(camera);
    // A drag or a glide still running would pull the camera away from where it is sent.
    self->status = enumStatus::NONE;
    self->lastMove = Vector3(0.0f);
    UpdateScreenCenter();
    const Vector3 ground = self->GroundPointUnderScreenCenter();
    // Shifts the camera by the ground distance between the two points and keeps its height. A
    // camera at (0, 10, -10) viewing the origin and sent to (4, 3, 2) ends at (4, 10, -8).
    const Vector3 destination = camera->position() + Flattened(target) - ground;
    self->targetPosition = destination;
    if (time <= 0.0f) {
        camera->SetPosition(destination);
        return;
    }
    // The slide writes the position directly, so ClampPosition is not involved. The target is the
    // key that KillTarget uses here and in OnSwipeStart, and the link ties the slide to the camera
    // object because the lambdas hold a bare pointer.
    scheduler
        .To([camera] { return camera->position(); }, [camera](Vector3 value) { camera->SetPosition(value); },
            destination, time)
        .SetTarget(camera)
        .SetLink(camera->gameObject()->LifetimeToken());
}

void CameraMovementController::MoveCamera(const Transform* target, float time) {
    // The position is read once, so a target that moves later is not followed. Null is ignored.
    if (target) MoveCamera(target->position(), time);
}

void CameraMovementController::Lock() {
    // The status and target are not touched, so a drag or glide that was under way can carry on
    // after Unlock.
    IsLocked = true;
}

void CameraMovementController::LockOnElement(const Transform* element) {
    IsLocked = true;
    ElementLockedOn = element;
    // A null element leaves an empty token, which counts as expired, so the call then just freezes
    // the camera.
    _lockedLifetime = element ? element->gameObject()->LifetimeToken() : std::weak_ptr<const void>();
}

void CameraMovementController::Unlock() {
    IsLocked = false;
    ElementLockedOn = nullptr;
    _lockedLifetime.reset();
}

void CameraMovementController::OnSwipeStart(const Gesture& gesture) {
    if (UIEventSystem::instance && UIEventSystem::instance->ClickInUI(gesture.position)) {
        // Rejects the whole drag: OnSwipe and OnSwipeEnd both test this flag until another drag
        // starts.
        lastSwipeStartOk = false;
        return;
    }
    if (!IsInitialized) return;
    lastSwipeStartOk = true;
    // The player's drag takes over from a move that is still sliding.
    Engine::Current().scheduler().KillTarget(currentCameraTransform);
    // Starts from where the camera is now, or a target left from an earlier move would pull it
    // away.
    targetPosition = currentCameraTransform->position();
    status = enumStatus::SWIPE;
    touch2D[0] = gesture.position;
    // Both touch points are equal on this first call, so it adds no movement.
    OnSwipe(gesture);
}

void CameraMovementController::OnSwipe(const Gesture& gesture) {
    if (!lastSwipeStartOk || !IsInitialized || gesture.touchCount > 1) return;
    touch2D[1] = gesture.position;
    // Both screen points are cast from the camera's present place, so the difference is the
    // finger's movement alone and not the camera's.
    const auto from = OnGround(currentCamera->ScreenPointToRay(touch2D[0]));
    const auto to = OnGround(currentCamera->ScreenPointToRay(touch2D[1]));
    // Advanced before the check below, so a step that misses the ground is dropped and not added
    // to the next one.
    touch2D[0] = touch2D[1];
    if (!from || !to) return;
    touch3D = {*from, *to};
    Vector3 delta = *to - *from;
    if (Axis == enumAxis::VERTICAL) delta.x = 0.0f;
    // On the ground the other horizontal axis is depth.
    if (Axis == enumAxis::HORIZONTAL) delta.z = 0.0f;
    // Subtracted because the camera moves against the finger: a finger going from x 2 to x 5 on
    // the ground sends the camera 3 towards lower x, and the ground appears to follow.
    targetPosition -= delta;
}

void CameraMovementController::OnSwipeEnd(const Gesture&) {
    // The glide takes its speed from the last step of Follow. If MoveCamera ran during the drag,
    // `lastMove` is zero and the glide ends on its first step.
    if (lastSwipeStartOk) status = enumStatus::INTERTIA;
}

void CameraMovementController::SetPosition(const Vector3& position) {
    currentCameraTransform->SetPosition(position);
    const float distance = GroundDistance();
    // Without a zoom the distance is 0, and the camera stays at the position just set.
    if (distance <= 0.0f) return;
    // Sliding along the view line leaves the viewed ground point unchanged. With forward.y at -0.8
    // and a distance of 20, the camera ends 16 above that point.
    if (const auto ground = ViewedGroundPoint())
        currentCameraTransform->SetPosition(*ground - currentCameraTransform->forward() * distance);
}

void CameraMovementController::ClampPosition() {
    const Vector3 bound1 = priorityBound1.value_or(_cameraBound1);
    const Vector3 bound2 = priorityBound2.value_or(_cameraBound2);
    Vector3 position = currentCameraTransform->position();
    // The corners may come in either order, and std::clamp needs the lower value first. The height
    // is not clamped.
    position.x = std::clamp(position.x, std::min(bound1.x, bound2.x), std::max(bound1.x, bound2.x));
    position.z = std::clamp(position.z, std::min(bound1.z, bound2.z), std::max(bound1.z, bound2.z));
    currentCameraTransform->SetPosition(position);
}

Vector3 CameraMovementController::GroundPointUnderScreenCenter() const {
    if (!currentCamera) return Vector3(0.0f);
    const auto hits = Physics::RaycastAll(currentCamera->ScreenPointToRay(screenCenter));
    if (hits.empty()) return Vector3(0.0f);
    // The name is matched exactly, so the ground object in the scene must carry this same
    // spelling.
    const auto ground = std::find_if(hits.begin(), hits.end(), [](const RaycastHit& hit) {
        return hit.transform && hit.transform->gameObject()->name == kGroundColliderName;
    });
    return Flattened(ground != hits.end() ? ground->point : hits.front().point);
}

std::optional<Vector3> CameraMovementController::OnGround(const Ray& ray) const {
    const float along = glm::dot(ray.direction, plane.normal);
    if (std::abs(along) < kParallelLimit) return std::nullopt;
    // With the origin 10 above a level plane and direction.y at -0.5, this gives -10 / -0.5 = 20.
    // A negative distance is accepted too, and means the plane lies behind the origin.
    const float distance = glm::dot(plane.point - ray.origin, plane.normal) / along;
    return ray.origin + ray.direction * distance;
}

std::optional<Vector3> CameraMovementController::ViewedGroundPoint() const {
    return OnGround(Ray{currentCameraTransform->position(), currentCameraTransform->forward()});
}

float CameraMovementController::GroundDistance() const {
    return cameraZoom ? cameraZoom->DistanceToGround() : 0.0f;
}

void CameraMovementController::FollowLockedElement() {
    const auto viewed = ViewedGroundPoint();
    if (!viewed) return;
    // The element's height is ignored, so the ground below it is centred and the camera keeps its
    // own height. No bounds are applied while following.
    const Vector3 shift = Flattened(ElementLockedOn->position()) - Flattened(*viewed);
    currentCameraTransform->SetPosition(currentCameraTransform->position() + shift);
}

void CameraMovementController::Follow(float deltaTime) {
    const Vector3 from = currentCameraTransform->position();
    // At 0.02 seconds a frame this covers 0.02 * 15 = 0.3 of the remaining gap. The cap at 1 makes
    // a long frame land on the target instead of passing it.
    const Vector3 to = glm::mix(from, targetPosition, std::clamp(deltaTime * kSwipeFollowRate, 0.0f, 1.0f));
    lastMove = to - from;
    SetPosition(to);
    // Clamped last, because SetPosition can shift x and z along the view line and so carry the
    // camera over a bound.
    ClampPosition();
}

void CameraMovementController::Glide(float deltaTime) {
    SetPosition(currentCameraTransform->position() + lastMove);
    // `lastMove` is a distance per frame. With inertia 5 and a frame of 0.02 seconds it loses a
    // tenth, so 0.5 becomes 0.45.
    lastMove = glm::mix(lastMove, Vector3(0.0f), std::clamp(deltaTime * inertia, 0.0f, 1.0f));
    if (glm::length(lastMove) < kGlideStopLength) status = enumStatus::NONE;
    ClampPosition();
}

void CameraMovementController::UpdateScreenCenter() {
    const Screen& screen = Engine::Current().screen();
    // The division is done on integers before the cast, so a width of 1081 gives 540.
    screenCenter = Vector2(static_cast<float>(screen.width / 2), static_cast<float>(screen.height / 2));
}
