#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

class TextLabel;

// One floating money number: the label that shows the amount, and where it appears next to the place the
// money was earned.
//
// Template fields:
//   "_label":  {"ref": ...} the world text (default: the one on this object)
//   "_offset": [x, y, z] from the place the money was earned to where the number appears
class MoneyFeedback : public Component {
public:
    void Deserialize(FieldReader& fields) override;
    // Without a label given, the first one on the object or below it.
    void Awake() override;

    // The template fields above.
    TextLabel* _label = nullptr;
    Vector3 _offset{0.0f};
};
