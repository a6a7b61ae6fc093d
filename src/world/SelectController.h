#pragma once

#include "platform/Component.h"

// Marks a world object that a tap or a hold acts on, and says what it is. The shop, checkout, parking lot and
// office templates carry one beside their collider on the "Gameplay" layer.
//
// Template fields:
//   "kind": "ZONE", "CHECKOUT", "PARKING", "OFFICE", "NONE" or "INVALID" (default "NONE"); the templates say
//           "kind" because "type" names the component itself there
class SelectController : public Component {
public:
    enum class eType { ZONE = 0, CHECKOUT = 1, PARKING = 2, OFFICE = 3, NONE = 4, INVALID = 5 };

    void Deserialize(FieldReader& fields) override;

    eType type = eType::NONE;
};
