#pragma once

#include "ui/MarketButton.h"

// A MarketButton that clicks for as long as it is held: once at the start of the hold, again
// after _secondClickDelay, then every _startClicksDelay, speeding up linearly to every
// _finalClicksDelay by the _clicksForFinalDelay-th click. Moving the finger off pauses the
// repetition; releasing never clicks; a button that stops being usable (the money ran out)
// lets go by itself.
//
// Template fields: those of MarketButton, and the five delays below.
class MarketRepeatableButton : public MarketButton {
public:
    float _secondClickDelay = 0.5f;
    float _startClicksDelay = 0.2f;
    float _finalClicksDelay = 0.05f;
    int _clicksForFinalDelay = 25;
    // Least seconds between two click effects.
    float _clickFxMinDelay = 0.07f;

    float _clickDelay = 0.2f;
    float _timeLastClickFx = 0.0f;
    // Clicks of the current hold.
    int ClicksCount = 0;

    // The share of the click delay the pulse shrinks the button by.
    static constexpr float kPulseScale = 0.95f;

    void Deserialize(FieldReader& fields) override;
    void Update(float deltaTime) override;

protected:
    void StartClick() override;
    void ReleaseClick() override;
    void ShowClickAnimation() override;
};
