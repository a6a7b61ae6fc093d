#pragma once

#include "platform/TextMeasurer.h"

// Text widths without fonts, close to the game's bold sans-serif: wide characters an em,
// digits and letters a little over half an em, spaces a third.
class EstimatedTextMeasurer : public TextMeasurer {
public:
    float Advance(char32_t codePoint, float fontSize) override;
    float LineHeight(float fontSize) override;
};
