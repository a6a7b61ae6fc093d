#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

class RectTransform;

// A bar showing a value between a minimum and a maximum: the fill rectangle stretches from
// the left edge to the value's share of the width. The value always lies in the range.
//
// Template fields: "value", "minValue", "maxValue", "fillRect" ({"ref": ...} to a
// RectTransform), and those of Selectable.
class Slider : public Selectable {
public:
    // Raised with the new value whenever it changes.
    UiEvent<float> onValueChanged;
    RectTransform* fillRect = nullptr;

    void Deserialize(FieldReader& fields) override;
    void OnEnable() override;

    float value() const { return _value; }
    void SetValue(float value);
    // Changes the value and the fill without raising onValueChanged.
    void SetValueWithoutNotify(float value);
    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    // Sets the range and pulls the value into it.
    void SetRange(float minValue, float maxValue);
    // Where the value lies in the range, 0..1 (0 when the range is empty).
    float normalizedValue() const;

private:
    float Clamped(float value) const;
    void UpdateFill();

    float _value = 0.0f;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
};
