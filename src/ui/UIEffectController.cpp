/*
 * Plays a coin or gem burst at a screen point: both public calls go through one helper that
 * converts the point to interface units, moves the burst there and starts it.
 */
#include "ui/UIEffectController.h"

#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiBurst.h"

void UIEffectController::Deserialize(FieldReader& fields) {
    fields.ReadRef("bomb_money", bomb_money);
    fields.ReadRef("bomb_gems", bomb_gems);
    fields.ReadRef("click_btn", click_btn);
}

void UIEffectController::BombMoney(const Vector3& position) {
    PlayAt(bomb_money, position);
}

void UIEffectController::BombGems(const Vector3& position) {
    PlayAt(bomb_gems, position);
}

void UIEffectController::PlayAt(UiBurst* burst, const Vector3& position) {
    if (!burst) return;
    // The bursts hang at the lower-left corner of a full-screen rectangle, in interface units.
    if (auto* rect = burst->gameObject()->GetComponent<RectTransform>()) {
        // With a scale of 0 or less the burst keeps its old place and still plays.
        const Screen& screen = Engine::Current().screen();
        const float scale = Canvas::ScaleFactor(screen);
        if (scale > 0.0f) {
            // A point at (300, 500) on a screen 2000 high, with scale 2, lands at (150, 750).
            rect->anchoredPosition =
                Vector2(position.x, static_cast<float>(screen.height) - position.y) / scale;
        }
    }
    burst->Play();
}
