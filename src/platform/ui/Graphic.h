#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiElement.h"

// Something the interface draws on its element's rectangle (an image, a label). A raycast
// target catches the pointers that land on it, so that the world below never sees them.
//
// Template fields: "color", "raycastTarget".
class Graphic : public Component {
public:
    Color color{1.0f};
    bool raycastTarget = true;

    void Deserialize(FieldReader& fields) override;

    // Adds what it draws at `element` to the end of `list`.
    virtual void AppendTo(UiDrawList& list, const UiElement& element) const = 0;
};
