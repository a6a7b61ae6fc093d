#pragma once

#include "platform/Component.h"

struct Screen;

// Keeps the menus in a phone-wide column: the full width of a phone, at most the reference
// width on a wide window (a landscape desktop), centred, from the top of the screen down to
// the host's banner while one shows.
class ScreenColumn : public Component {
public:
    void Update(float deltaTime) override;
    void Start() override;

    // The column's width on `screen`, in units of the reference canvas.
    static float Width(const Screen& screen);
    // How much wider than the column the screen is, in the same units (0 on a phone).
    static float SpareWidth(const Screen& screen);

private:
    void Fit();
};
