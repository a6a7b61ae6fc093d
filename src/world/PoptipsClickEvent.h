#pragma once

#include "platform/Component.h"
#include "platform/ui/UiEvent.h"

struct Gesture;

// A tap on a world object that collects what its parent holds (the vending machine's money): when a finger
// is lifted over the object, and not over the interface, the parent is asked to run "GetReward".
class PoptipsClickEvent : public Component {
public:
    // What the parent is asked to run.
    static constexpr const char* kCollectMethod = "GetReward";

    void Awake() override;
    void OnDestroy() override;

private:
    void OnTap(const Gesture& gesture);

    UiEvent<const Gesture&>::ListenerId _tapListener = 0;
};
