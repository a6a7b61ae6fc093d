#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class UiBurst;

// The interface's reward bursts: coins for money rewards, gems for gem rewards, and a small
// spark for button presses.
//
// Template fields: refs "bomb_money", "bomb_gems", "click_btn" (UiBursts).
class UIEffectController : public Component {
public:
    UiBurst* bomb_money = nullptr;
    UiBurst* bomb_gems = nullptr;
    UiBurst* click_btn = nullptr;

    void Deserialize(FieldReader& fields) override;

    // Moves the money burst to `position` (screen pixels, from the top-left) and plays it.
    void BombMoney(const Vector3& position);
    // The same for the gem burst.
    void BombGems(const Vector3& position);

private:
    static void PlayAt(UiBurst* burst, const Vector3& position);
};
