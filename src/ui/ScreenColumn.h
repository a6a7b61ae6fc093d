#pragma once

#include "platform/Component.h"

// Keeps the menus in a phone-wide column: the full width of a phone, at most the reference
// width on a wide window (a landscape desktop), centred, from the top of the screen down to
// the host's banner while one shows.
class ScreenColumn : public Component {
public:
    void Update(float deltaTime) override;
    void Start() override;

private:
    void Fit();
};
