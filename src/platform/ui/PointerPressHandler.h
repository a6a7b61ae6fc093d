#pragma once

#include "platform/ui/UiPointer.h"

// A component that reacts to pointers pressing it. The event system delivers to the nearest
// object, from the element under the pointer upwards, that carries an enabled handler, and
// to every handler on that object.
//
// Up always reaches the object that took the down, wherever the pointer is lifted; Click
// follows only when it is lifted over that same object and no drag took the pointer away.
// On touch screens a pointer enters when it goes down and exits when it is lifted.
class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void OnPointerEnter(const UiPointer&) {}
    virtual void OnPointerExit(const UiPointer&) {}
    virtual void OnPointerDown(const UiPointer&) {}
    virtual void OnPointerUp(const UiPointer&) {}
    virtual void OnPointerClick(const UiPointer&) {}
};
