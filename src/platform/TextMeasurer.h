#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

// How wide text is, for laying out labels before they are drawn. The window installs one
// that knows its fonts; without a window (headless runs, tests) an estimate stands in, so
// layout code works the same everywhere. Sizes and widths are in pixels; a font size is
// the height of an em.
class TextMeasurer {
public:
    TextMeasurer() = default;
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;
    virtual ~TextMeasurer() = default;

    // How far the pen moves after this character.
    virtual float Advance(char32_t codePoint, float fontSize) = 0;
    // The distance between the baselines of two lines.
    virtual float LineHeight(float fontSize) = 0;

    // The width of the widest line ("\n" starts a line).
    float MeasureWidth(std::string_view text, float fontSize);
    // The lines of the text, broken at "\n" and, when `maxWidth` is positive, wherever a
    // line would grow wider than that: after spaces, around Chinese and Japanese
    // characters, and inside a word that is wider than the whole line. Spaces at the ends
    // of broken lines are dropped.
    std::vector<std::u32string> WrapLines(std::string_view text, float fontSize, float maxWidth);
    // Width of the widest wrapped line and height of all lines.
    Vector2 MeasureSize(std::string_view text, float fontSize, float maxWidth);
    float LineWidth(std::u32string_view line, float fontSize);

    // The window's measurer while a window is open, else the estimate.
    static TextMeasurer& Active();
    // Installs a measurer (nullptr: back to the estimate); the caller keeps it alive.
    static void SetActive(TextMeasurer* measurer);
};
