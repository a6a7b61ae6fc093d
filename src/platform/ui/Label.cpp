/*
 * Turns a label into a text run for the draw list and measures text for layout. Drawing works in
 * pixels, with the font size fitted to the box first, while PreferredSize measures in pixels and
 * converts back to interface units.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <array>

#include "platform/TextMeasurer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/NamedChoice.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr std::array<std::pair<std::string_view, UiText::Align>, 3> kAlignments{{
    {"left", UiText::Align::Left},
    {"center", UiText::Align::Center},
    {"right", UiText::Align::Right},
}};

constexpr std::array<std::pair<std::string_view, UiText::VerticalAlign>, 3> kVerticalAlignments{{
    {"top", UiText::VerticalAlign::Top},
    {"middle", UiText::VerticalAlign::Middle},
    {"bottom", UiText::VerticalAlign::Bottom},
}};

} // namespace

void Label::Deserialize(FieldReader& fields) {
    Graphic::Deserialize(fields);
    fields.Read("text", text);
    fields.Read("fontSize", fontSize);
    fields.Read("wrap", wrap);
    fields.Read("outline", outline);
    fields.Read("bestFit", bestFit);
    fields.Read("minFontSize", minFontSize);
    ReadNamedChoice(fields, "alignment", kAlignments, alignment);
    ReadNamedChoice(fields, "verticalAlignment", kVerticalAlignments, verticalAlignment);
}

void Label::AppendTo(UiDrawList& list, const UiElement& element) const {
    if (text.empty()) return;
    UiText run;
    run.box = element.rect;
    run.clip = element.clip;
    run.text = text;
    run.fontSize = FittedFontSize(element.rect.width, element.pixelScale);
    run.color = color;
    run.color.a *= element.alpha;
    run.outline = outline;
    // The outline fades along with the glyphs; otherwise a rim would stay visible around faded
    // text.
    run.outline.a *= element.alpha;
    run.align = alignment;
    run.verticalAlign = verticalAlignment;
    run.wrap = wrap;
    list.items.emplace_back(std::move(run));
}

float Label::FittedFontSize(float boxWidth, float pixelScale) const {
    const float pixels = fontSize * pixelScale;
    // These cases need no fitting, so they return before any measuring.
    if (!bestFit || wrap || text.empty() || boxWidth <= 0.0f) return pixels;
    if (_fittedText == text && _fittedWidth == boxWidth && _fittedScale == pixelScale) return _fittedSize;
    const float width = TextMeasurer::Active().MeasureWidth(text, pixels);
    float fitted = pixels;
    // Scales the size by how far the line overflows: at scale 1, size 36 and 400 wide in a 360 box
    // gives 32.4. A 300 box would give 27, but the minimum of 30 holds and the line still
    // overflows.
    if (width > boxWidth) fitted = std::max(minFontSize * pixelScale, pixels * boxWidth / width);
    // Real fonts round their glyphs to whole pixels: step down until the line fits.
    while (fitted > minFontSize * pixelScale && TextMeasurer::Active().MeasureWidth(text, fitted) > boxWidth)
        fitted = std::max(minFontSize * pixelScale, fitted - 1.0f);
    _fittedText = text;
    _fittedWidth = boxWidth;
    _fittedScale = pixelScale;
    _fittedSize = fitted;
    return fitted;
}

Vector2 Label::PreferredSize(float width) const {
    // Measured at the size it is drawn, where real fonts round their glyphs to pixels.
    const RectTransform* rect = gameObject()->GetComponent<RectTransform>();
    // Without its own rectangle, the label is measured at the scale of a root canvas.
    const float scale = rect ? rect->placement().scale.y : Canvas::ScreenPlacement().scale.y;
    // The result is divided by the scale, so a collapsed element asks for no room.
    if (scale <= 0.0f) return Vector2(0.0f);
    TextMeasurer& measurer = TextMeasurer::Active();
    const float pixels = fontSize * scale;
    const float unwrapped = measurer.MeasureWidth(text, pixels);
    // The wrap width arrives in interface units and is converted to pixels to match the font size.
    const float height = measurer.MeasureSize(text, pixels, wrap ? width * scale : 0.0f).y;
    return Vector2(unwrapped, height) / scale;
}
