/*
 * Plays the tutorial by queueing taps at the centre of the shown marker, or of the back button of
 * a menu left open when the guide ended. Update picks the target with the marker first, and
 * TapAfterReading adds up frame times until a tap is due.
 */
#include "ui/TutorialFollower.h"

#include "meta/TutorialController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/MarketButton.h"
#include "ui/MarketMenu.h"
#include "ui/TutorialMarker.h"
#include "ui/UISystem.h"

void TutorialFollower::Update(float deltaTime) {
    const TutorialController* tutorial = TutorialController::_instance;
    const bool showing = tutorial && tutorial->IsShowing();
    if (_guideWasShowing && !showing && tutorial->isGuideOver()) _closingLeftMenu = true;
    _guideWasShowing = showing;

    const GameObject* shown = tutorial ? tutorial->ShownMarker() : nullptr;
    const auto* marker = shown ? shown->GetComponent<TutorialMarker>() : nullptr;
    if (const std::optional<Vector2> point = marker ? marker->ClickPoint() : std::nullopt) {
        _closingLeftMenu = false;
        TapAfterReading(deltaTime, *point);
        return;
    }
    if (_closingLeftMenu && !showing) {
        const UISystem* menus = UISystem::instance;
        const MarketMenu* menu = menus ? menus->CurrentMenu : nullptr;
        const auto* back = menu && menu->BackButton
                               ? menu->BackButton->gameObject()->GetComponent<RectTransform>()
                               : nullptr;
        // The flag outlives the tap and falls here once no back button is left, so a menu still
        // open is tapped again. While menus move, control falls through to the reset below, and
        // the wait starts only when they rest.
        if (!back) {
            _closingLeftMenu = false;
        } else if (!menus->IsMenuTransitioning) {
            const ScreenRect area = back->screenRect();
            TapAfterReading(deltaTime, Vector2(area.x + area.width * 0.5f, area.y + area.height * 0.5f));
            return;
        }
    }
    _waited = 0.0f;
}

void TutorialFollower::TapAfterReading(float deltaTime, const Vector2& point) {
    _waited += deltaTime;
    if (_waited < kReadingSeconds) return;
    // The surplus is dropped: with frames of 0.4 s the tap comes at 1.2 s and the next count
    // starts from 0.
    _waited = 0.0f;
    Engine::Current().QueueTap(point);
    ++taps;
}
