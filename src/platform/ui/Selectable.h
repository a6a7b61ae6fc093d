#pragma once

#include "platform/Component.h"

// A widget the player can use while it is interactable itself and every fadeable group above
// it is interactable too.
//
// Template field: "interactable".
class Selectable : public Component {
public:
    bool interactable = true;

    void Deserialize(FieldReader& fields) override;

    bool IsInteractable() const;
};
