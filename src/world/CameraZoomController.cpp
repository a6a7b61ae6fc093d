/*
 * Turns pinches into the camera's orthographic size by two routes. Recogniser events step
 * CurrentZoomFactor and SetZoom derives the size from it, while Update compares the finger
 * distance of successive frames and changes the size directly. OnPinch and OnPinchEnd bracket a
 * gesture so that panning rests in between. The listeners last from OnEnable to OnDisable.
 */
#include "world/CameraZoomController.h"

#include <algorithm>
#include <vector>

#include "meta/TutorialController.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/UIEventSystem.h"
#include "world/CameraMovementController.h"

void CameraZoomController::Deserialize(FieldReader& fields) {
    fields.ReadRef("Camera", Camera);
    fields.Read("_zoom", _zoom);
    fields.ReadRef("cameraMovement", cameraMovement);
    fields.Read("sensitivity", sensitivity);
}

void CameraZoomController::OnEnable() {
    // The factor is set on the first enable alone, so disabling and enabling again keeps the
    // player's zoom.
    if (!initialized) {
        initialized = true;
        CurrentZoomFactor = 1.0f;
    }
    GestureRecognizer& gestures = Engine::Current().Shared<GestureRecognizer>();
    // The lambdas hold this object, so the ids are kept for OnDisable to take exactly these
    // listeners off.
    _pinchListener = gestures.onPinch.AddListener([this](const Gesture& gesture) { OnPinch(gesture); });
    _pinchInListener = gestures.onPinchIn.AddListener([this](const Gesture& gesture) { OnPinchIn(gesture); });
    _pinchOutListener =
        gestures.onPinchOut.AddListener([this](const Gesture& gesture) { OnPinchOut(gesture); });
    _pinchEndListener =
        gestures.onPinchEnd.AddListener([this](const Gesture& gesture) { OnPinchEnd(gesture); });
    ListeningEvents = true;
}

void CameraZoomController::OnDisable() {
    GestureRecognizer& gestures = Engine::Current().Shared<GestureRecognizer>();
    gestures.onPinch.RemoveListener(_pinchListener);
    gestures.onPinchIn.RemoveListener(_pinchInListener);
    gestures.onPinchOut.RemoveListener(_pinchOutListener);
    gestures.onPinchEnd.RemoveListener(_pinchEndListener);
    ListeningEvents = false;
}

void CameraZoomController::Start() {
    FindCamera();
    if (!cameraMovement) cameraMovement = gameObject()->GetComponent<CameraMovementController>();
}

void CameraZoomController::Update(float) {
    FindCamera();
    if (!Camera) return;
    std::vector<Touch> fingers;
    for (const Touch& touch : Engine::Current().Shared<GestureRecognizer>().touches()) {
        // A finger that went down on the interface does not count towards the pair.
        if (!touch.beganOverInterface) fingers.push_back(touch);
    }
    if (fingers.size() < 2 || !TutorialOver()) {
        // The next pair of fingers must not be measured against the distance of the last pair.
        distanceTemp = 0.0f;
        return;
    }
    if (!fingers[0].moved && !fingers[1].moved) {
        distanceTemp = 0.0f;
        return;
    }
    fPos1 = fingers[0].position;
    fPos2 = fingers[1].position;
    const float distance = glm::distance(fPos1, fPos2);
    // Zero means no earlier distance, so the first frame of a pair only records one. Later,
    // fingers closing from 400 to 300 pixels at sensitivity 50 add 2 to the size.
    if (distanceTemp != 0.0f) {
        Camera->orthographicSize =
            std::clamp(Camera->orthographicSize + (distanceTemp - distance) / sensitivity, _zoom.y, _zoom.x);
    }
    distanceTemp = distance;
}

void CameraZoomController::SetZoom(float factor) {
    CurrentZoomFactor = std::clamp(factor, 0.0f, 1.0f);
    FindCamera();
    if (Camera) Camera->orthographicSize = glm::mix(_zoom.x, _zoom.y, CurrentZoomFactor);
}

// Inverse of SetZoom: with limits 24 and 13, size 18.5 gives 5.5 / 11 = 0.5. An empty range would
// divide by zero, so it takes factor 1.
void CameraZoomController::SetSize(float size) {
    const float range = _zoom.x - _zoom.y;
    SetZoom(range > 0.0f ? (_zoom.x - size) / range : 1.0f);
}

// The factor is worked out again because the same size means another factor under a new limit:
// 18.5 is 0.5 of 24 to 13, but 0.75 of 35 to 13.
void CameraZoomController::SetLargestSize(float size) {
    _zoom.x = size;
    FindCamera();
    if (Camera) SetSize(Camera->orthographicSize);
}

float CameraZoomController::DistanceToGround() const {
    return Camera ? (Camera->farClipPlane - Camera->nearClipPlane) * 0.5f : 0.0f;
}

void CameraZoomController::OnPinch(const Gesture& gesture) {
    // Later steps must not pass: they would save the already paused panning as its former state,
    // and OnPinchEnd would leave it off.
    if (OverInterface(gesture) || _pinching) return;
    _pinching = true;
    wasCameraMovementEnabled = cameraMovement && cameraMovement->enabled();
    if (cameraMovement) cameraMovement->SetEnabled(false);
}

// The recogniser's "pinch in" brings the fingers together (and is the wheel turned towards the player): the
// view widens, as it does when the fingers themselves are followed in Update.
void CameraZoomController::OnPinchIn(const Gesture& gesture) {
    if (OverInterface(gesture)) return;
    // With the default limits, 75 pixels move the factor by 0.1 and the size by 1.1.
    SetZoom(CurrentZoomFactor - gesture.pinchDelta / ZOOM_INVERSE_SPEED);
}

void CameraZoomController::OnPinchOut(const Gesture& gesture) {
    if (OverInterface(gesture)) return;
    SetZoom(CurrentZoomFactor + gesture.pinchDelta / ZOOM_INVERSE_SPEED);
}

void CameraZoomController::OnPinchEnd(const Gesture&) {
    // A pinch that began over the interface saved no state, so there is nothing to restore. The
    // end position is not checked, so panning resumes even when the fingers lift over the
    // interface.
    if (!_pinching) return;
    _pinching = false;
    if (cameraMovement) cameraMovement->SetEnabled(wasCameraMovementEnabled);
}

void CameraZoomController::FindCamera() {
    if (Camera) return;
    // The member Camera hides the class of that name, hence the leading colons.
    Camera = gameObject()->GetComponent<::Camera>();
    if (!Camera) Camera = ::Camera::main();
}

bool CameraZoomController::OverInterface(const Gesture& gesture) {
    return UIEventSystem::instance && UIEventSystem::instance->ClickInUI(gesture.position);
}

bool CameraZoomController::TutorialOver() {
    return TutorialController::IsGuideOverNow();
}
