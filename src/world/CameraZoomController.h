#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UiEvent.h"

class Camera;
class CameraMovementController;
struct Gesture;

// Zooms the market camera by changing its orthographic size between two limits: pinch steps (and the mouse
// wheel, which arrives as pinch steps) move a zoom factor from 0 (farthest) to 1 (closest), and two fingers
// moving on the screen change the size directly once the tutorial is over. While a pinch runs the camera does
// not pan.
//
// Template fields:
//   "Camera":         {"ref": ...} the camera (default: the camera on this object, else the main camera)
//   "_zoom":          [largest size, smallest size]
//   "cameraMovement": {"ref": ...} the panning to pause during a pinch (default: the one on this object)
//   "sensitivity":    pixels of finger distance per unit of size
class CameraZoomController : public Component {
public:
    // Pixels of pinch that move the zoom factor from one end to the other.
    static constexpr float ZOOM_INVERSE_SPEED = 750.0f;

    void Deserialize(FieldReader& fields) override;
    void OnEnable() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDisable() override;

    // The zoom factor, clamped to 0..1, and the size it stands for.
    void SetZoom(float factor);
    // The orthographic size, kept inside the zoom's limits, and the factor that stands for it.
    void SetSize(float size);
    // A new zoom-out limit; the view keeps its size while that stays inside the limits.
    void SetLargestSize(float size);
    // How far the camera stands from the ground it looks at.
    float DistanceToGround() const;

    void OnPinch(const Gesture& gesture);
    void OnPinchIn(const Gesture& gesture);
    void OnPinchOut(const Gesture& gesture);
    void OnPinchEnd(const Gesture& gesture);

    ::Camera* Camera = nullptr;
    // x: the largest orthographic size (zoomed out), y: the smallest (zoomed in).
    Vector2 _zoom{24.0f, 13.0f};
    CameraMovementController* cameraMovement = nullptr;
    bool initialized = false;
    bool wasCameraMovementEnabled = false;
    bool ListeningEvents = false;
    float CurrentZoomFactor = 1.0f;
    Vector2 fPos1{0.0f};
    Vector2 fPos2{0.0f};
    float distanceTemp = 0.0f;
    float sensitivity = 50.0f;

private:
    void FindCamera();
    static bool OverInterface(const Gesture& gesture);
    static bool TutorialOver();

    // A pinch is running: its first step paused the panning, its end resumes it.
    bool _pinching = false;
    UiEvent<const Gesture&>::ListenerId _pinchListener = 0;
    UiEvent<const Gesture&>::ListenerId _pinchInListener = 0;
    UiEvent<const Gesture&>::ListenerId _pinchOutListener = 0;
    UiEvent<const Gesture&>::ListenerId _pinchEndListener = 0;
};
