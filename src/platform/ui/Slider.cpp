/*
 * Keeps a number inside a range and mirrors it in the fill rectangle's right anchor. Deserialize
 * clamps the value only after both limits are read, and leaves the fill to OnEnable. Later changes
 * go through SetValueWithoutNotify, which stores the value and moves the fill before SetValue
 * tells the listeners.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/FieldReader.h"
#include "platform/ui/RectTransform.h"

void Slider::Deserialize(FieldReader& fields) {
    Selectable::Deserialize(fields);
    fields.Read("minValue", _minValue);
    fields.Read("maxValue", _maxValue);
    fields.Read("value", _value);
    _value = Clamped(_value);
    fields.ReadRef("fillRect", fillRect);
}

void Slider::OnEnable() {
    UpdateFill();
}

void Slider::SetValue(float value) {
    const float clamped = Clamped(value);
    if (clamped == _value) return;
    SetValueWithoutNotify(clamped);
    onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Clamped(value);
    UpdateFill();
}

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    SetValue(_value);
    // SetValue returns early when the value still fits: 0.5 taken from 0..1 to 0..2 stays 0.5, yet
    // its fill must shrink from 0.5 to 0.25.
    UpdateFill();
}

float Slider::normalizedValue() const {
    if (_maxValue == _minValue) return 0.0f;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

float Slider::Clamped(float value) const {
    // A progress of 0 / 0 shows as empty rather than poisoning the fill.
    if (std::isnan(value)) return _minValue;
    // A range given high to low still holds its values.
    return std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
}

void Slider::UpdateFill() {
    if (!fillRect) return;
    fillRect->anchorMin.x = 0.0f;
    fillRect->anchorMax.x = normalizedValue();
}
