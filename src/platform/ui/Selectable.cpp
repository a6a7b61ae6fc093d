/*
 * Reads the widget's own switch from its template; the groups' state is asked afresh on each call.
 */
#include "platform/ui/Selectable.h"

#include "platform/FieldReader.h"
#include "platform/ui/CanvasGroup.h"

void Selectable::Deserialize(FieldReader& fields) {
    fields.Read("interactable", interactable);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectiveInteractable(*gameObject());
}
