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

// The engine slider is looked up when the bar has not woken yet: a menu fills its bars before
// it opens them for the first time.
float MarketSlider::value() const {
    const Slider* slider = _slider ? _slider : gameObject()->GetComponent<Slider>();
    return slider ? slider->value() : 0.0f;
}

void MarketSlider::value(float newValue) {
    Slider* slider = _slider ? _slider : gameObject()->GetComponent<Slider>();
    if (!slider) return;
    if (newValue > slider->value()) OnValueChanged(newValue);
    slider->SetValue(newValue);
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
