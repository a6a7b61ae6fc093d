#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class Image;
class Slider;
class UiBurst;

// A progress bar: an engine Slider of the same object, its fill image, and an effect that
// plays whenever the value grows (never when it falls).
//
// Template fields: "_fill" (ref to an Image), "_onValueChangedFx" (ref to a UiBurst).
class MarketSlider : public Component {
public:
    Slider* _slider = nullptr;
    UiBurst* _onValueChangedFx = nullptr;
    Image* _fill = nullptr;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;

    float value() const;
    // A larger value than before plays the effect first.
    void value(float newValue);
    // The bar's own image takes `background`, the fill takes `fill`.
    void SetColor(const Color& fill, const Color& background);
    bool interacable() const;

private:
    void OnValueChanged(float newValue);
};
