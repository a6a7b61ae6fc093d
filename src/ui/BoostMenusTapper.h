#pragma once

#include "platform/Component.h"

class AutoPlayer;
class GameObject;
class MarketButton;
class MarketMenu;

// The built-in player's hands on the earnings boosts when the interface is there: it opens the power-up
// menu or the financial aid menu from the main menu's buttons, presses the video button in it and closes
// the menu with its back button, one press and release a frame apart, as a finger does. It takes the
// power-up whenever it has run out and the best video aid whenever the shared cooldown is over; gems it
// leaves alone. A VIP car's offer it takes by its video. Without an interface it does nothing, and the
// autoplayer takes the power-up itself.
class BoostMenusTapper : public Component {
public:
    // Seconds between two looks at the boosts, and the longest wait for a menu to open or close.
    static constexpr float kDecisionInterval = 1.0f;
    static constexpr float kGiveUpSeconds = 3.0f;

    // Takes the boosts over from `player` when the interface is there.
    void Serve(AutoPlayer& player);
    void Update(float deltaTime) override;

private:
    enum class Step { Idle, Opening, Closing };

    // Starts a press of `button`; the release follows on the next frame.
    void Press(MarketButton* button);
    void Decide();
    // The menu is open and still: presses what it came for, then its back button.
    void Take();
    MarketButton* TargetIn(MarketMenu& menu) const;

    Step _step = Step::Idle;
    MarketMenu* _menu = nullptr;
    MarketButton* _pressed = nullptr;
    // Pressed after the current release: the menu's back button, once the boost is taken.
    MarketButton* _next = nullptr;
    float _untilDecision = 0.0f;
    float _waited = 0.0f;
};
