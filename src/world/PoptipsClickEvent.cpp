/*
 * Waits for simple taps from the shared recognizer and passes those that land on this object to
 * its parent. A tap must find the object active, miss the interface and hit this object's own
 * collider first; then the parent's components are sent the collect message.
 */
#include "world/PoptipsClickEvent.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Transform.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/UIEventSystem.h"

void PoptipsClickEvent::Awake() {
    _tapListener = Engine::Current().Shared<GestureRecognizer>().onSimpleTap.AddListener(
        [this](const Gesture& gesture) { OnTap(gesture); });
}

void PoptipsClickEvent::OnDestroy() {
    // The listener holds a bare pointer to this object, so it must be gone before the object is.
    Engine::Current().Shared<GestureRecognizer>().onSimpleTap.RemoveListener(_tapListener);
}

void PoptipsClickEvent::OnTap(const Gesture& gesture) {
    if (!gameObject()->activeInHierarchy()) return;
    if (UIEventSystem::instance && UIEventSystem::instance->ClickInUI(gesture.position)) return;
    Camera* camera = Camera::main();
    Transform* parent = transform()->parent();
    if (!camera || !parent) return;
    // Only the object the finger is over: the first thing the ray through it meets.
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(gesture.position));
    if (!hit || hit->transform != transform()) return;
    // The receiver is reached by name, so this code does not depend on the type that does the
    // collecting.
    for (const auto& component : parent->gameObject()->components())
        component->ReceiveMessage(kCollectMethod, {});
}
