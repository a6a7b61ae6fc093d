#pragma once

#include <string>

#include "platform/ui/Graphic.h"

// A sprite from the atlas (or, without a sprite, a plain rectangle) tinted by its colour.
// Bars fill from the left: at a fill amount of 0.25 the sprite covers the left quarter of the
// rectangle (a nine-slice bar sprite keeps its rounded ends as it shrinks).
//
// Template fields: "sprite", "fillAmount", and those of Graphic.
class Image : public Graphic {
public:
    std::string sprite;
    float fillAmount = 1.0f;

    void Deserialize(FieldReader& fields) override;
    void AppendTo(UiDrawList& list, const UiElement& element) const override;
};
