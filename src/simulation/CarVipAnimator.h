#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"

// The VIP car's tappable body: a tap on it that was not on the interface runs OnClicked.
class CarVipAnimator : public Component {
public:
    // Listens to the world's taps for as long as the car lives.
    void Start() override;

    // Whether a world tap at screen point `position` lands on this body.
    bool IsHitBy(const Vector2& position) const;

    std::function<void()> OnClicked;
};
