#pragma once

#include "platform/Component.h"

class MarketButton;

// A modal panel shown by the PopUpSystem over a dimmed background; its close button puts it
// away again.
//
// Template field: "_closeButton" (ref to a MarketButton).
class Popup : public Component {
public:
    MarketButton* _closeButton = nullptr;

    void Deserialize(FieldReader& fields) override;
};
