#pragma once

#include "platform/Component.h"

// Keeps an element that its template puts at the left edge of the phone-wide column (the HUD's round side
// buttons) at the left edge of the screen on a window wider than the column (a landscape desktop), where
// the column's edge would stand it over the middle of the market. On a phone the two edges are one.
class ScreenEdgeDock : public Component {
public:
    // Remembers the template's place in the column.
    void Start() override;
    // Follows the window's width, which a desktop may change at any time.
    void Update(float deltaTime) override;

private:
    void Fit();

    float _columnX = 0.0f;
    bool _started = false;
};
