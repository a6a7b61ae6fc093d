/*
 * Draws the image as one tinted quad, or as nothing when the clamped fill is zero.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/FieldReader.h"

void Image::Deserialize(FieldReader& fields) {
    Graphic::Deserialize(fields);
    fields.Read("sprite", sprite);
    fields.Read("fillAmount", fillAmount);
}

void Image::AppendTo(UiDrawList& list, const UiElement& element) const {
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    UiQuad quad;
    quad.rect = element.rect;
    // Only the width shrinks: a 200-wide rectangle at 0.25 becomes 50 wide.
    quad.rect.width *= fill;
    quad.clip = element.clip;
    quad.color = color;
    quad.color.a *= element.alpha;
    quad.sprite = sprite;
    list.items.emplace_back(std::move(quad));
}
