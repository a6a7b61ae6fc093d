/*
 * Checks interactability when the click arrives, so a button disabled mid-press raises no onClick.
 */
#include "platform/ui/Button.h"

void Button::OnPointerClick(const UiPointer&) {
    if (IsInteractable()) onClick.Invoke();
}
