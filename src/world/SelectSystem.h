#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Layers.h"
#include "platform/ui/UiEvent.h"

class GeneratorModel;
class ParticleEmitter;
class SelectController;
struct Gesture;

// Taps and holds on the world. A tap on a shop, the checkouts, the parking lot or the office opens its menu;
// holding a finger on a shop makes that shop serve faster, and on a checkout every checkout, until the
// finger lifts. Taps over the interface never reach what lies behind it.
//
// Template fields:
//   "upeffect": {"ref": ...} the particle effect shown at a held shop
class SelectSystem : public Component {
public:
    // The scene's selection, set while it lives.
    static SelectSystem* instance;

    SelectSystem();
    ~SelectSystem() override;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;
    void OnDestroy() override;

    void OnSimpleTap(const Gesture& gesture);
    void OnLongTapStart(const Gesture& gesture);
    void OnLongTapEnd(const Gesture& gesture);

    int _layerMask = Layers::Gameplay;
    // The shop being held, or none; it may be replaced (a new stage) while held.
    GeneratorModel* holdTargetUpZone = nullptr;
    ParticleEmitter* upeffect = nullptr;

private:
    // What lies under the finger on the "Gameplay" layer, or nothing (also over the interface).
    SelectController* Pick(const Gesture& gesture) const;
    // Ends the hold of the shop, when it still exists.
    void ReleaseHeldZone();
    void OpenMenu(SelectController& selected) const;

    std::weak_ptr<const void> _holdTargetLifetime;
    UiEvent<const Gesture&>::ListenerId _tapListener = 0;
    UiEvent<const Gesture&>::ListenerId _longTapStartListener = 0;
    UiEvent<const Gesture&>::ListenerId _longTapEndListener = 0;
};
