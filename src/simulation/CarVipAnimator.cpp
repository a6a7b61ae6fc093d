/*
 * Turns taps on the world into clicks on the car: Start listens for simple taps, IsHitBy casts a
 * ray from the main camera through the tapped point, and a hit runs OnClicked.
 */
#include "simulation/CarVipAnimator.h"

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/GestureRecognizer.h"

void CarVipAnimator::Start() {
    // The recogniser makes no taps of fingers that went down on the interface.
    Engine::Current().Shared<GestureRecognizer>().onSimpleTap.AddListener(
        [this](const Gesture& tap) {
            if (OnClicked && IsHitBy(tap.position)) OnClicked();
        },
        gameObject()->LifetimeToken());
}

bool CarVipAnimator::IsHitBy(const Vector2& position) const {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(position));
    // Only a hit reported on this very game object counts, not one on a parent or child.
    return hit && hit->transform && hit->transform->gameObject() == gameObject();
}
