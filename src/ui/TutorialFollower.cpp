#include "ui/TutorialFollower.h"

#include "meta/TutorialController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "ui/TutorialMarker.h"

void TutorialFollower::Update(float deltaTime) {
    const TutorialController* tutorial = TutorialController::_instance;
    const GameObject* shown = tutorial ? tutorial->ShownMarker() : nullptr;
    const auto* marker = shown ? shown->GetComponent<TutorialMarker>() : nullptr;
    const std::optional<Vector2> point = marker ? marker->ClickPoint() : std::nullopt;
    if (!point) {
        _waited = 0.0f;
        return;
    }
    _waited += deltaTime;
    if (_waited < kReadingSeconds) return;
    _waited = 0.0f;
    Engine::Current().QueueTap(*point);
    ++taps;
}
