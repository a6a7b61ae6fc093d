#pragma once

#include <string>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Layers.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/UiFixture.h"
#include "world/CameraMovementController.h"
#include "world/CameraZoomController.h"

// The market's camera over a tall screen, with its panning and zoom, looking down at kLookAt on a ground
// collider that covers the whole market; gestures come from pointer input through the event system.
class WorldFixture : public UiFixture {
protected:
    static constexpr float kNear = 0.3f;
    static constexpr float kFar = 100.0f;
    static constexpr float kSize = 13.0f;
    static inline const Vector3 kLookAt{0.0f, 0.0f, 20.0f};
    static constexpr float kTolerance = 1e-3f;

    WorldFixture() {
        GameObject* ground = engine->scene().CreateObject("GroundColldier");
        ground->transform().localPosition = Vector3(0.0f, -0.05f, 0.0f);
        ground->AddComponent<BoxCollider>()->size = Vector3(400.0f, 0.1f, 400.0f);

        cameraObject = engine->scene().CreateObject("MainCamera");
        cameraObject->tag = Camera::kMainCameraTag;
        cameraObject->transform().SetEulerAngles(Vector3(50.0f, 0.0f, 0.0f));
        // Off the ground distance on purpose: the panning puts it there when it starts.
        cameraObject->transform().SetPosition(kLookAt - cameraObject->transform().forward() * 20.0f);
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = kSize;
        camera->nearClipPlane = kNear;
        camera->farClipPlane = kFar;
        zoom = cameraObject->AddComponent<CameraZoomController>();
        zoom->_zoom = Vector2(20.0f, 8.0f);
        movement = cameraObject->AddComponent<CameraMovementController>();
        Frames(1);
    }

    // A collider on the "Gameplay" layer standing on the ground at `place`.
    GameObject* MakeTarget(const std::string& name, const Vector3& place) {
        GameObject* object = engine->scene().CreateObject(name);
        object->layer = Layers::Gameplay;
        object->transform().localPosition = place;
        auto* collider = object->AddComponent<BoxCollider>();
        collider->center = Vector3(0.0f, 0.8f, 0.0f);
        collider->size = Vector3(4.0f, 1.6f, 4.0f);
        return object;
    }

    Vector2 ScreenCentre() const {
        return Vector2(static_cast<float>(engine->screen().width / 2),
                       static_cast<float>(engine->screen().height / 2));
    }
    // The ground point in the middle of the screen.
    Vector3 Viewed() const {
        const Transform& view = cameraObject->transform();
        const Vector3 forward = view.forward();
        return view.position() - forward * (view.position().y / forward.y);
    }
    Vector3 CameraPosition() const { return cameraObject->transform().position(); }

    // A finger held down at `position` for `seconds`, then lifted there.
    void Hold(Vector2 position, double seconds) {
        Pointer(0, PointerEvent::Phase::Down, position);
        Seconds(seconds);
        Pointer(0, PointerEvent::Phase::Up, position);
        Frames(1);
    }
    // A finger dragged from `from` to `to` in `steps` frames, then lifted (without waiting for the glide).
    void Drag(Vector2 from, Vector2 to, int steps) {
        Pointer(0, PointerEvent::Phase::Down, from);
        Frames(1);
        for (int step = 1; step <= steps; ++step) {
            Pointer(0, PointerEvent::Phase::Move, glm::mix(from, to, static_cast<float>(step) / steps));
            Frames(1);
        }
        Pointer(0, PointerEvent::Phase::Up, to);
        Frames(1);
    }

    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    CameraZoomController* zoom = nullptr;
    CameraMovementController* movement = nullptr;
};
