#include "ui/MarketSlider.h"

#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/UiBurst.h"

void MarketSlider::Deserialize(FieldReader& fields) {
    fields.ReadRef("_fill", _fill);
    fields.ReadRef("_onValueChangedFx", _onValueChangedFx);
}

void MarketSlider::Awake() {
    _slider = gameObject()->GetComponent<Slider>();
}

float MarketSlider::value() const {
    return _slider ? _slider->value() : 0.0f;
}

void MarketSlider::value(float newValue) {
    if (!_slider) return;
    if (newValue > _slider->value()) OnValueChanged(newValue);
    _slider->SetValue(newValue);
}

void MarketSlider::SetColor(const Color& fill, const Color& background) {
    if (auto* own = gameObject()->GetComponent<Image>()) own->color = background;
    if (_fill) _fill->color = fill;
}

bool MarketSlider::interacable() const {
    return _slider && _slider->IsInteractable();
}

void MarketSlider::OnValueChanged(float) {
    if (_onValueChangedFx) _onValueChangedFx->Play();
}
