#pragma once

#include "platform/Component.h"
#include "platform/InstanceList.h"
#include "platform/Math.h"
#include "platform/OrthographicProjection.h"
#include "platform/Ray.h"

// An orthographic camera: it looks along its object's forward axis from its object's
// position, over the engine's screen. The main camera is the active one tagged
// "MainCamera", or else any active one (a scene has one camera); the window draws the world through it.
//
// Template fields:
//   "size":       half the height of the view in world units (default 5)
//   "near":       distance of the near clip plane (default 0.3)
//   "far":        distance of the far clip plane (default 1000)
//   "background": colour of the empty screen (default a warm light grey)
class Camera : public Component, public InstanceList<Camera> {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";
    static constexpr Color kDefaultBackground{0.82f, 0.87f, 0.80f, 1.0f};

    Camera() { Add(this); }
    ~Camera() override { Remove(this); }

    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = kDefaultBackground;

    // The camera the world is drawn through, or nullptr when no camera is active.
    static Camera* main();

    // Width over height of the engine's screen.
    float aspect() const;
    // This camera as it stands now, over the engine's current screen.
    OrthographicProjection Projection() const;
    // Screen points: pixels from the top-left corner, z the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const { return Projection().WorldToScreenPoint(world); }
    Vector3 ScreenToWorldPoint(const Vector3& screen) const {
        return Projection().ScreenToWorldPoint(screen);
    }
    Ray ScreenPointToRay(const Vector2& screen) const { return Projection().ScreenPointToRay(screen); }

    void Deserialize(FieldReader& fields) override;
};
