#pragma once

#include "platform/Component.h"

class RectTransform;

// The tutorial's dimming overlay: four dark panels around a lit hole over the marker on screen (its
// "Light_Hole"), or one panel over the whole screen when the marker wants no hole. It only draws: the
// tutorial's blocker, not the dark, keeps taps from what lies beneath.
//
// Template fields: "_top", "_bottom", "_left", "_right" ({"ref": ...} the four panels).
class TutorialDimmer : public Component {
public:
    static constexpr const char* kHoleName = "Light_Hole";

    void Deserialize(FieldReader& fields) override;
    void OnEnable() override;
    void Update(float deltaTime) override;

    RectTransform* _top = nullptr;
    RectTransform* _bottom = nullptr;
    RectTransform* _left = nullptr;
    RectTransform* _right = nullptr;
};
