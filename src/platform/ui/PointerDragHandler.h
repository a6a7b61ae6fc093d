#pragma once

#include "platform/ui/UiPointer.h"

// A component that follows a pressed pointer once it has moved past the drag threshold
// (scroll views). The handler is chosen when the pointer goes down, so one that is disabled
// at that moment never gets the drag; a press handler below a different drag handler loses
// its press (an Up, no Click) when the drag begins.
class PointerDragHandler {
public:
    virtual ~PointerDragHandler() = default;
    virtual void OnBeginDrag(const UiPointer&) = 0;
    virtual void OnDrag(const UiPointer&) = 0;
    virtual void OnEndDrag(const UiPointer&) = 0;
};
