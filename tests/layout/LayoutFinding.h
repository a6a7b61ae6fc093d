#pragma once

#include <string>

#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/ui/UiDrawList.h"

// One way a screen does not fit, as the layout checker found it.
struct LayoutFinding {
    enum class Kind {
        // A label's text is wider (or, wrapped or on several lines, taller) than its rectangle.
        Overflow,
        // An element reaches past the window, or text or a tap target past the safe area.
        OffScreen,
        // Two tap targets share part of the screen where the player can reach both.
        Overlap,
        // A tap target smaller than a thumb (Comfort only).
        SmallTarget,
        // Text below the smallest readable size (Comfort only).
        SmallText,
    };

    Kind kind = Kind::Overflow;
    // The element's path from its root, "Canvas/Panel/Buy".
    std::string path;
    // The other tap target of an overlap.
    std::string otherPath;
    // The label's text, when the element is a label.
    std::string text;
    // What the element needs and what it has: window pixels for overflows and off-screen
    // elements, the shared area's size for overlaps, reference units for the Comfort sizes.
    Vector2 measured{0.0f};
    Vector2 available{0.0f};
    // Where the element is in window pixels (what the masks above leave of it).
    ScreenRect rect;
    // The area it had to stay in (off screen), or where the other tap target is (overlap).
    ScreenRect bounds;
    Screen window;
};
