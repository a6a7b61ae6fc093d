/*
 * Maps interface units to screen pixels: ScaleFactor fits the reference area to a screen, and
 * ScreenPlacement builds a root canvas's rectangle from it.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"

void Canvas::Deserialize(FieldReader& fields) {
    fields.Read("sortOrder", sortOrder);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* node = transform()->parent(); node; node = node->parent()) {
        if (node->gameObject()->GetComponent<Canvas>()) return false;
    }
    return true;
}

float Canvas::ScaleFactor(const Screen& screen) {
    // The smaller ratio wins, so both sides fit: 1080 × 2400 gives min(1, 1.25) = 1, and 1920 ×
    // 1080 gives min(1.78, 0.5625) = 0.5625.
    const float factor = std::min(static_cast<float>(screen.width) / kReferenceWidth,
                                  static_cast<float>(screen.height) / kReferenceHeight);
    // A screen of no size shows nothing; any positive factor keeps the maths finite.
    return factor > 0.0f ? factor : 1.0f;
}

RectPlacement Canvas::ScreenPlacement() {
    const Screen& screen = Engine::Current().screen();
    const float factor = ScaleFactor(screen);
    RectPlacement placement;
    placement.origin = Vector2(0.0f, static_cast<float>(screen.height));
    placement.scale = Vector2(factor);
    // Size is in interface units, so the pixels are divided by the factor: 1920 × 1080 at 0.5625
    // is about 3413 × 1920.
    placement.size = Vector2(static_cast<float>(screen.width), static_cast<float>(screen.height)) / factor;
    placement.pivot = Vector2(0.0f);
    return placement;
}
