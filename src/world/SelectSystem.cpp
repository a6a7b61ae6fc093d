/*
 * Turns taps on world objects into menus and long taps into a boost that lasts while the finger is
 * down. Both start at Pick, which finds the SelectController under the finger; its type then
 * chooses the menu, or whether a shop or the checkouts are boosted. The boosted shop is remembered
 * with its lifetime token until the hold ends, another shop is held or this component is
 * destroyed, and ReleaseHeldZone then puts its factor back to 1.
 */
#include "world/SelectSystem.h"

#include "core/GeneratorModel.h"
#include "core/MarketConfigurationStaticModel.h"
#include "core/MarketView.h"
#include "core/MenuOpeners.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleEmitter.h"
#include "platform/Physics.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/UIEventSystem.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/ParkingVisualModel.h"
#include "world/SelectController.h"

SelectSystem* SelectSystem::instance = nullptr;

namespace {

// The checkouts are looked up through the current market at each use, so no pointer is kept across
// a change of market. The result is null when there is no market or it has no checkouts.
CheckoutSystem* Checkouts() {
    const MarketView* view = MarketView::Current();
    return view ? view->checkOutSystem : nullptr;
}

} // namespace

SelectSystem::SelectSystem() {
    instance = this;
}

SelectSystem::~SelectSystem() {
    // Only the instance that still holds the slot may empty it; a newer one stays registered.
    if (instance == this) instance = nullptr;
}

void SelectSystem::Deserialize(FieldReader& fields) {
    fields.ReadRef("upeffect", upeffect);
}

void SelectSystem::Awake() {
    // The recognizer is shared and its listeners capture this object, so the three ids are kept
    // for OnDestroy to remove them.
    GestureRecognizer& gestures = Engine::Current().Shared<GestureRecognizer>();
    _tapListener = gestures.onSimpleTap.AddListener([this](const Gesture& gesture) { OnSimpleTap(gesture); });
    _longTapStartListener =
        gestures.onLongTapStart.AddListener([this](const Gesture& gesture) { OnLongTapStart(gesture); });
    _longTapEndListener =
        gestures.onLongTapEnd.AddListener([this](const Gesture& gesture) { OnLongTapEnd(gesture); });
}

void SelectSystem::OnDestroy() {
    GestureRecognizer& gestures = Engine::Current().Shared<GestureRecognizer>();
    gestures.onSimpleTap.RemoveListener(_tapListener);
    gestures.onLongTapStart.RemoveListener(_longTapStartListener);
    gestures.onLongTapEnd.RemoveListener(_longTapEndListener);
    // A shop must not keep serving at double speed because the selection went away mid-hold.
    ReleaseHeldZone();
}

void SelectSystem::OnSimpleTap(const Gesture& gesture) {
    if (SelectController* selected = Pick(gesture)) OpenMenu(*selected);
}

void SelectSystem::OnLongTapStart(const Gesture& gesture) {
    SelectController* selected = Pick(gesture);
    if (!selected) return;
    switch (selected->type) {
    case SelectController::eType::CHECKOUT:
        // The checkouts are boosted together through their system, whichever counter is held, so
        // there is no single target to remember here.
        if (CheckoutSystem* checkouts = Checkouts()) checkouts->StartHoldUpEffect();
        break;
    case SelectController::eType::ZONE: {
        auto* generator = selected->gameObject()->GetComponent<GeneratorModel>();
        if (!generator) break;
        // If an earlier shop is still remembered, it gets its normal speed back first; overwriting
        // the pointer would leave it boosted with nothing to undo it.
        ReleaseHeldZone();
        holdTargetUpZone = generator;
        // The bare pointer cannot tell whether the shop still exists when the hold ends; the token
        // can.
        _holdTargetLifetime = generator->gameObject()->LifetimeToken();
        generator->holdUpEffect = MarketConfigurationStaticModel::HoldUpRate;
        if (upeffect) {
            // The effect plays at the first employee, or at the shop itself when the list is empty
            // or its first entry is null. The empty test comes first because front() on an empty
            // vector is undefined.
            GameObject* firstEmployee = generator->employees.empty() ? nullptr : generator->employees.front();
            const Transform& place = firstEmployee ? firstEmployee->transform() : *generator->transform();
            upeffect->transform()->SetPosition(place.position());
            upeffect->Play();
        }
        break;
    }
    default:
        break;
    }
}

// The finger may have slid off the object by now, so the gesture is not picked again: both kinds
// of boost are ended, whichever one was started.
void SelectSystem::OnLongTapEnd(const Gesture&) {
    if (upeffect) upeffect->Stop();
    ReleaseHeldZone();
    if (CheckoutSystem* checkouts = Checkouts()) checkouts->ClearHoldUpEffect();
}

// The interface is asked first, so that a tap on a button does not also reach the world behind it.
// The ray then meets only the layers in the mask, and the object it hits must carry the
// SelectController itself, as its parents are not searched.
SelectController* SelectSystem::Pick(const Gesture& gesture) const {
    if (UIEventSystem::instance && UIEventSystem::instance->ClickInUI(gesture.position)) return nullptr;
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(gesture.position), _layerMask);
    if (!hit || !hit->transform) return nullptr;
    return hit->transform->gameObject()->GetComponent<SelectController>();
}

// With nothing held this changes nothing, so callers need not ask first.
void SelectSystem::ReleaseHeldZone() {
    // The held shop may have been replaced by its next stage meanwhile; the new one never got the boost.
    if (holdTargetUpZone && !_holdTargetLifetime.expired()) holdTargetUpZone->holdUpEffect = 1.0f;
    holdTargetUpZone = nullptr;
    _holdTargetLifetime.reset();
}

void SelectSystem::OpenMenu(SelectController& selected) const {
    const MenuOpeners& menus = Engine::Current().Shared<MenuOpeners>();
    GameObject* object = selected.gameObject();
    switch (selected.type) {
    case SelectController::eType::ZONE:
        // The type only says which menu is meant; the model to show comes from the component
        // beside it. A ZONE object without a GeneratorModel opens nothing.
        if (auto* generator = object->GetComponent<GeneratorModel>()) {
            if (menus.ShowSellingPointMenu) {
                menus.ShowSellingPointMenu(*generator);
            } else {
                Log::Info("open selling point menu ", generator->id);
            }
        }
        break;
    case SelectController::eType::CHECKOUT:
        if (menus.ShowCashierMenu) {
            menus.ShowCashierMenu();
        } else {
            Log::Info("open cashier menu");
        }
        break;
    case SelectController::eType::PARKING:
        if (auto* parking = object->GetComponent<ParkingVisualModel>()) {
            if (menus.ShowParkingMenu) {
                menus.ShowParkingMenu(*parking);
            } else {
                Log::Info("open parking menu ", parking->id);
            }
        }
        break;
    case SelectController::eType::OFFICE:
        if (menus.ShowOfficeManagerBuildings) {
            menus.ShowOfficeManagerBuildings();
        } else {
            Log::Info("open office manager menu Buildings");
        }
        break;
    // NONE and INVALID end here, so such an object can be hit by a tap without opening a menu.
    default:
        break;
    }
}
