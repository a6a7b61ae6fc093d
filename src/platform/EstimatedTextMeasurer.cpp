/*
 * Estimates text size from fixed fractions of the font size: at size 20 a space advances 7, a
 * narrow character 13.2 and a wide one 20.
 */
#include "platform/EstimatedTextMeasurer.h"

#include "platform/Utf8.h"

namespace {
constexpr float kWideEm = 1.0f;
constexpr float kNarrowEm = 0.66f;
constexpr float kSpaceEm = 0.35f;
constexpr float kLineHeightEm = 1.2f;
} // namespace

float EstimatedTextMeasurer::Advance(char32_t codePoint, float fontSize) {
    if (codePoint == U' ') return kSpaceEm * fontSize;
    return (Utf8::IsWide(codePoint) ? kWideEm : kNarrowEm) * fontSize;
}

float EstimatedTextMeasurer::LineHeight(float fontSize) {
    return kLineHeightEm * fontSize;
}
