#pragma once

#include "platform/Component.h"
#include "platform/ui/UiEvent.h"

class GameObject;
class Popup;
class WatchVipVideoPopup;

// One modal pop-up at a time over a dimming background that catches every touch behind it.
//
// Template fields: "_watchVipVideoPopup" (ref to a WatchVipVideoPopup), "_background" (ref to an object).
class PopUpSystem : public Component {
public:
    WatchVipVideoPopup* _watchVipVideoPopup = nullptr;
    GameObject* _background = nullptr;
    Popup* _currentPopup = nullptr;

    void Deserialize(FieldReader& fields) override;

    // The VIP car's offer, shown; nothing when the scene has none.
    WatchVipVideoPopup* ShowWatchVipVideoPopup();
    // Shows `popup` over the dimmed background; its close button hides it.
    void ShowPopup(Popup* popup);
    // Hides the current pop-up and the background.
    void HidePopup();

private:
    UiEvent<>::ListenerId _closeListener = 0;
};
