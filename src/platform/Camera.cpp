/*
 * Picks the camera the world is drawn through and combines a camera's fields, its object's
 * transform and the engine's screen into a projection. The projection is built anew on each call,
 * so conversions follow a moved camera or a resized screen at once.
 */
#include "platform/Camera.h"

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/Transform.h"

Camera* Camera::main() {
    Camera* firstActive = nullptr;
    for (Camera* camera : All()) {
        if (!camera->isActiveAndEnabled()) continue;
        // A tagged camera wins even when an untagged active one comes earlier in the list.
        if (camera->gameObject()->tag == kMainCameraTag) return camera;
        if (!firstActive) firstActive = camera;
    }
    return firstActive;
}

float Camera::aspect() const {
    const Screen& screen = Engine::Current().screen();
    return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.0f;
}

OrthographicProjection Camera::Projection() const {
    const Screen& screen = Engine::Current().screen();
    return OrthographicProjection(
        transform()->position(), transform()->rotation(), orthographicSize, nearClipPlane, farClipPlane,
        Vector2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
}

void Camera::Deserialize(FieldReader& fields) {
    fields.Read("size", orthographicSize);
    fields.Read("near", nearClipPlane);
    fields.Read("far", farClipPlane);
    fields.Read("background", backgroundColor);
}
