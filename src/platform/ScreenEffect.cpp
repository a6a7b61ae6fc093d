/*
 * Loads the effect's one template field, the name of its shader.
 */
#include "platform/ScreenEffect.h"

#include "platform/FieldReader.h"

void ScreenEffect::Deserialize(FieldReader& fields) {
    fields.Read("shader", shader);
}
