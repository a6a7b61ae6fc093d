#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/Math.h"

// A rectangle on the screen in pixels, origin at the top-left corner, y downwards.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A filled rectangle: a sprite from the atlas tinted by `color`, or plain colour when
// `sprite` is empty. Drawn only inside `clip`.
struct UiQuad {
    ScreenRect rect;
    ScreenRect clip;
    Color color{1.0f};
    std::string sprite;
};

// A run of UTF-8 text laid out inside `box`, drawn only inside `clip`.
struct UiText {
    enum class Align { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };
    ScreenRect box;
    ScreenRect clip;
    std::string text;
    float fontSize = 16.0f;
    Color color{1.0f};
    // A rim around every glyph, so that numbers read over the world; transparent: none.
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
    Align align = Align::Left;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = false;
};

// What the interface wants drawn this frame, back to front. The toolkit fills it without
// knowing how it is drawn; the window backend draws it over the world.
struct UiDrawList {
    std::vector<std::variant<UiQuad, UiText>> items;
};
