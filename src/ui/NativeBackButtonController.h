#pragma once

#include "platform/Component.h"

// The device's back key (Escape on the desktop): it saves the game, and nothing more, except
// that the welcome-back offer takes it as "continue". Menus stay open and the game never quits
// on it.
class NativeBackButtonController : public Component {
public:
    void Update(float deltaTime) override;
};
