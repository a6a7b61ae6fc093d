#pragma once

#include "platform/Component.h"

class Canvas;

// What every full-screen menu is: an object with its own canvas that is set up once and
// can be told about focus and the device's back key. The menu manager (UISystem) opens and
// closes menus; a menu never shows itself.
class BasicMenu : public Component {
public:
    // The menu's drawing canvas (from the template).
    Canvas* canvas = nullptr;
    // The menu is on screen, or on its way.
    bool isVisible = false;

    void Deserialize(FieldReader& fields) override;

    // Nothing by default; the game is closing.
    virtual void HandleApplicationQuit() {}
    // Sets the menu up the first time only.
    virtual void Initialize();
    // The menu's own set-up, run by the first Initialize.
    virtual void InitializeInternal() {}
    // The menu has become the one the player looks at.
    virtual void GetFocus() {}
    // The menu has been put away.
    virtual void LoseFocus() {}
    // The device's back key while this menu is current.
    virtual void OnNativeBackButtonClick() {}

protected:
    bool _isInitialized = false;
};
