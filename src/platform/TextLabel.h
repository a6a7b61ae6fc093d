#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/InstanceList.h"
#include "platform/Math.h"

class TextMeasurer;

// Text in the world (shop titles, floating money), centred on its object.
//
// Template fields:
//   "text":       UTF-8 text; "\n" starts a new line (default empty)
//   "size":       font size in world units, a little less than the height of a line
//                 (default 1); the object's x scale multiplies it
//   "color":      fill colour; its alpha fades the whole label (default white)
//   "outline":    colour of the rim that keeps the text readable on any ground
//                 (default translucent dark brown; alpha 0 for none)
//   "faceCamera": true to always face the screen, false to lie in the object's own x-y
//                 plane like a painted sign (default true)
//   "width":      the widest the text may be, in world units before the object's scale, so that
//                 it stays on its board in every language; a wider text is drawn smaller
//                 (default 0: no limit)
class TextLabel : public Component, public InstanceList<TextLabel> {
public:
    static constexpr Color kDefaultOutline{0.18f, 0.11f, 0.06f, 0.85f};

    TextLabel() {
        Add(this);
        SkipFrames();
    }
    ~TextLabel() override { Remove(this); }

    std::string text;
    float size = 1.0f;
    Color color{1.0f};
    Color outline = kDefaultOutline;
    bool faceCamera = true;
    float width = 0.0f;

    void Deserialize(FieldReader& fields) override;

    // The font size the text is drawn at, in world units before the object's scale: `size`, or less
    // where the text measured by `measurer` would be wider than `width`.
    float FittedSize(TextMeasurer& measurer) const;
};
