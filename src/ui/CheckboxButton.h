#pragma once

#include "platform/Component.h"

class Image;

// An on/off box: its icon shows "icon_control_on" or "icon_control_off". The click handler is
// the owner's; the box only shows the state it is told.
//
// Template field: "icon" (ref to an Image).
class CheckboxButton : public Component {
public:
    static constexpr const char* kOnSprite = "icon_control_on";
    static constexpr const char* kOffSprite = "icon_control_off";
    // Seconds of the icon's change.
    static constexpr float kSwitchDuration = 0.1f;
    // The icon pops back to its size from this share.
    static constexpr float kPopScale = 0.8f;

    Image* icon = nullptr;
    bool isSelected = false;

    void Deserialize(FieldReader& fields) override;

    // Activates the box; the first time it also prepares its two looks.
    void Show();
    void Hide();
    void Select();
    void Deselect();

private:
    // The icon of the state with a small pop (only once the box has been shown).
    void Play(bool selected);

    bool _isInitialized = false;
};
