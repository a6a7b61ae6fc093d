/*
 * Reads the label and offset of a floating number, and searches the object's children when no
 * label was given.
 */
#include "world/MoneyFeedback.h"

#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"

void MoneyFeedback::Deserialize(FieldReader& fields) {
    fields.ReadRef("_label", _label);
    fields.Read("_offset", _offset);
}

void MoneyFeedback::Awake() {
    if (!_label) _label = gameObject()->GetComponentInChildren<TextLabel>(true);
}
