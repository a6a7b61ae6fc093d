/*
 * Reads the fields that Image and Label share by calling this first.
 */
#include "platform/ui/Graphic.h"

#include "platform/FieldReader.h"

void Graphic::Deserialize(FieldReader& fields) {
    fields.Read("color", color);
    fields.Read("raycastTarget", raycastTarget);
}
