#include "platform/TextLabel.h"

#include "platform/FieldReader.h"
#include "platform/TextMeasurer.h"

namespace {

// Text is measured at this font size and scaled: widths grow in proportion to the size.
constexpr float kMeasuringSize = 100.0f;

} // namespace

void TextLabel::Deserialize(FieldReader& fields) {
    fields.Read("text", text);
    fields.Read("size", size);
    fields.Read("color", color);
    fields.Read("outline", outline);
    fields.Read("faceCamera", faceCamera);
    fields.Read("width", width);
}

float TextLabel::FittedSize(TextMeasurer& measurer) const {
    if (width <= 0.0f || text.empty()) return size;
    const float measured = measurer.MeasureWidth(text, kMeasuringSize) / kMeasuringSize * size;
    return measured > width ? size * width / measured : size;
}
