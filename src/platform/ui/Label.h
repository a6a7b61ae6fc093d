#pragma once

#include <string>

#include "platform/ui/Graphic.h"

// A run of text drawn inside its element's rectangle. Font sizes are in interface units, so
// text scales with the canvas. Labels let pointers through unless told otherwise: the
// button or panel behind them is what catches the touch.
//
// Template fields: "text", "fontSize", "alignment" ("left", "center", "right"),
// "verticalAlignment" ("top", "middle", "bottom"), "wrap", "outline" (a colour), "bestFit" and
// "minFontSize", and those of Graphic.
class Label : public Graphic {
public:
    static constexpr float kDefaultFontSize = 36.0f;

    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = kDefaultFontSize;
    UiText::Align alignment = UiText::Align::Left;
    UiText::VerticalAlign verticalAlignment = UiText::VerticalAlign::Middle;
    // Breaks lines between words to fit the rectangle's width.
    bool wrap = false;
    // The rim drawn around the glyphs; transparent draws none.
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
    // A line too long for the box is drawn smaller, down to minFontSize, so that a longer
    // translation stays inside its box. Wrapping labels keep their size.
    bool bestFit = false;
    float minFontSize = 30.0f;

    void Deserialize(FieldReader& fields) override;
    void AppendTo(UiDrawList& list, const UiElement& element) const override;

    // The font size it is drawn at in a box `boxWidth` wide, both in pixels at `pixelScale`
    // pixels per unit: fontSize, or smaller for a best-fit line. Remembered for the same text
    // and box, so an unchanged label is measured once.
    float FittedFontSize(float boxWidth, float pixelScale) const;

    // The room the text asks for in interface units: its width on one line per paragraph,
    // and its height once wrapped at `width` when the label wraps.
    Vector2 PreferredSize(float width) const;

private:
    mutable std::string _fittedText;
    mutable float _fittedWidth = -1.0f;
    mutable float _fittedScale = -1.0f;
    mutable float _fittedSize = 0.0f;
};
