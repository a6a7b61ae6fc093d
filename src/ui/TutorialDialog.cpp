/*
 * Keeps the tutorial's dialog clear of what the current marker covers, worked out afresh in each
 * Update. FaceTheGuide first turns the bubble and the guide's drawing to suit the guide's side.
 * The dialog is then pinned to the bottom centre of its parent, and ChooseHeight derives its
 * height from the click area of the marker that TutorialController shows.
 */
#include "ui/TutorialDialog.h"

#include <array>

#include "meta/TutorialController.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/TutorialMarker.h"

void TutorialDialog::Deserialize(FieldReader& fields) {
    fields.ReadRef("_bubble", _bubble);
    fields.ReadRef("_character", _character);
    fields.Read("_hudHeight", _hudHeight);
    fields.Read("_margin", _margin);
    fields.Read("_pointerRoom", _pointerRoom);
    fields.Read("_guideSprite", _guideSprite);
    fields.Read("_mirroredGuideSprite", _mirroredGuideSprite);
}

void TutorialDialog::OnEnable() {
    Update(0.0f);
}

void TutorialDialog::Update(float /*deltaTime*/) {
    FaceTheGuide();
    auto* rect = gameObject()->GetComponent<RectTransform>();
    const RectTransform* parent = rect ? rect->parentRect() : nullptr;
    if (!rect || !parent) return;
    // With anchors and pivot at the bottom centre, anchoredPosition.y is the height of the
    // dialog's foot over the parent's bottom edge, which is what ChooseHeight returns. The x
    // position is left alone.
    rect->anchorMin = Vector2(0.5f, 0.0f);
    rect->anchorMax = Vector2(0.5f, 0.0f);
    rect->pivot = Vector2(0.5f, 0.0f);
    rect->anchoredPosition.y = ChooseHeight(parent->size().y, rect->size().y);
}

void TutorialDialog::FaceTheGuide() {
    if (!_bubble || !_character) return;
    const bool guideOnRight = _character->anchoredPosition.x > 0.0f;
    const Vector2 corner = guideOnRight ? Vector2(0.0f, 1.0f) : Vector2(1.0f, 1.0f);
    // One shared corner and a zero offset lay the bubble's upper corner on that of its parent,
    // whatever the bubble's size.
    _bubble->anchorMin = corner;
    _bubble->anchorMax = corner;
    _bubble->pivot = corner;
    _bubble->anchoredPosition = Vector2(0.0f);
    // The interface draws no element mirrored, so the guide's side picks the drawing that faces the bubble.
    if (auto* figure = _character->gameObject()->GetComponent<Image>())
        figure->sprite = guideOnRight ? _guideSprite : _mirroredGuideSprite;
}

float TutorialDialog::ChooseHeight(float parentHeight, float dialogHeight) const {
    const float atBottom = _margin;
    const TutorialController* tutorial = TutorialController::_instance;
    const GameObject* shown = tutorial ? tutorial->ShownMarker() : nullptr;
    const auto* marker = shown ? shown->GetComponent<TutorialMarker>() : nullptr;
    const std::optional<ScreenRect> area = marker && !marker->OnDialog() ? marker->ClickArea() : std::nullopt;
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (!area) return atBottom;

    // The target and its pointer, in units over the parent's bottom edge.
    const float scale = Canvas::ScaleFactor(Engine::Current().screen());
    const ScreenRect parentArea = rect->parentRect()->screenRect();
    const float parentBottom = parentArea.y + parentArea.height;
    // Pixels count downwards and units upwards, hence the subtraction. With a parent 1920 high at
    // scale 1, a target at y 1500 and 200 high spans 220 to 420; the default pointer room widens
    // that to 50 to 590.
    const float targetBottom = (parentBottom - area->y - area->height) / scale - _pointerRoom;
    const float targetTop = (parentBottom - area->y) / scale + _pointerRoom;
    const std::array<float, 4> candidates = {atBottom, parentHeight - _hudHeight - dialogHeight,
                                             targetBottom - _margin - dialogHeight, targetTop + _margin};
    // The first fit wins, so the order is the preference. In that example a dialog 400 high
    // collides at foot 24, but at 1920 - 256 - 400 = 1264 it stands above 590 and stays there.
    for (const float foot : candidates) {
        const bool onScreen = foot >= 0.0f && foot + dialogHeight <= parentHeight;
        const bool clear = foot + dialogHeight <= targetBottom || foot >= targetTop;
        if (onScreen && clear) return foot;
    }
    return atBottom;
}
