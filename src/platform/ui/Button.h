#pragma once

#include "platform/ui/PointerPressHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

// A pressable element. Its pointer events are raised whether or not it is interactable, so
// that a widget built on it can animate a refused press and always sees the release; only
// the click needs it to be interactable at that moment.
//
// Template fields: those of Selectable.
class Button : public Selectable, public PointerPressHandler {
public:
    UiEvent<const UiPointer&> onPointerDown;
    UiEvent<const UiPointer&> onPointerUp;
    UiEvent<const UiPointer&> onPointerEnter;
    UiEvent<const UiPointer&> onPointerExit;
    UiEvent<> onClick;

    void OnPointerEnter(const UiPointer& pointer) override { onPointerEnter.Invoke(pointer); }
    void OnPointerExit(const UiPointer& pointer) override { onPointerExit.Invoke(pointer); }
    void OnPointerDown(const UiPointer& pointer) override { onPointerDown.Invoke(pointer); }
    void OnPointerUp(const UiPointer& pointer) override { onPointerUp.Invoke(pointer); }
    void OnPointerClick(const UiPointer&) override;
};
