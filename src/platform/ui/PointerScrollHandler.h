#pragma once

// A component that takes mouse wheel steps over it (scroll views); positive steps turn the
// wheel away from the player.
class PointerScrollHandler {
public:
    virtual ~PointerScrollHandler() = default;
    virtual void OnScroll(float steps) = 0;
};
