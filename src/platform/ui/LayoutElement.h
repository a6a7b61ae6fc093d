#pragma once

#include "platform/Component.h"

// What an element asks of the layout group that arranges it. A negative size is "not set":
// the element's own content (a nested group, a label's text) decides it instead.
//
// Template fields: "minWidth", "minHeight", "preferredWidth", "preferredHeight",
// "flexibleWidth", "flexibleHeight", "ignoreLayout".
class LayoutElement : public Component {
public:
    static constexpr float kUnset = -1.0f;

    float minWidth = kUnset;
    float minHeight = kUnset;
    float preferredWidth = kUnset;
    float preferredHeight = kUnset;
    float flexibleWidth = kUnset;
    float flexibleHeight = kUnset;
    // Left where it is: the group neither places nor counts it.
    bool ignoreLayout = false;

    void Deserialize(FieldReader& fields) override;
};
