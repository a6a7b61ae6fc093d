/*
 * Darkens the screen around the hole object found below the shown marker, measured again in each
 * Update. The hole's rectangle goes from screen pixels to interface units, is flipped to count
 * from the lower-left corner, and is shared out to the panels through Cover. The panels meet at
 * the hole's edges without overlapping, so no strip is darkened twice.
 */
#include "ui/TutorialDimmer.h"

#include <algorithm>

#include "meta/TutorialController.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

// Pins `panel` to the overlay's lower-left corner and gives it this rectangle, in interface units.
void Cover(RectTransform* panel, float x, float y, float width, float height) {
    if (!panel) return;
    panel->anchorMin = Vector2(0.0f);
    panel->anchorMax = Vector2(0.0f);
    panel->pivot = Vector2(0.0f);
    panel->anchoredPosition = Vector2(x, y);
    panel->sizeDelta = Vector2(std::max(width, 0.0f), std::max(height, 0.0f));
}

} // namespace

void TutorialDimmer::Deserialize(FieldReader& fields) {
    fields.ReadRef("_top", _top);
    fields.ReadRef("_bottom", _bottom);
    fields.ReadRef("_left", _left);
    fields.ReadRef("_right", _right);
}

void TutorialDimmer::OnEnable() {
    Update(0.0f);
}

void TutorialDimmer::Update(float /*deltaTime*/) {
    const Screen& screen = Engine::Current().screen();
    const float scale = Canvas::ScaleFactor(screen);
    const float width = static_cast<float>(screen.width) / scale;
    const float height = static_cast<float>(screen.height) / scale;
    const TutorialController* tutorial = TutorialController::_instance;
    const GameObject* marker = tutorial ? tutorial->ShownMarker() : nullptr;
    const Transform* hole = marker ? marker->transform().FindDeep(kHoleName) : nullptr;
    const auto* holeRect = hole ? hole->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!holeRect) {
        Cover(_top, 0.0f, 0.0f, width, height);
        // The spare panels shrink to nothing instead of being switched off, so a later frame with
        // a hole only has to size them again.
        for (RectTransform* panel : {_bottom, _left, _right})
            Cover(panel, 0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    // The hole in units from the lower-left corner, kept on the screen.
    const ScreenRect area = holeRect->screenRect();
    const float left = std::clamp(area.x / scale, 0.0f, width);
    // The left edge, already clamped, bounds the right one, so a hole wholly off the screen
    // collapses to zero width, not a negative one.
    const float right = std::clamp((area.x + area.width) / scale, left, width);
    const float bottom =
        std::clamp((static_cast<float>(screen.height) - area.y - area.height) / scale, 0.0f, height);
    const float top = std::clamp((static_cast<float>(screen.height) - area.y) / scale, bottom, height);
    // On 500 by 1000 units, a hole from 100 to 200 across and 500 to 700 up gives a top panel of
    // 500 by 300, a bottom of 500 by 500, a left of 100 by 200 and a right of 300 by 200.
    Cover(_top, 0.0f, top, width, height - top);
    Cover(_bottom, 0.0f, 0.0f, width, bottom);
    Cover(_left, 0.0f, bottom, left, top - bottom);
    Cover(_right, right, bottom, width - right, top - bottom);
}
