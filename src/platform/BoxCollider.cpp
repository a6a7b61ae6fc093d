/*
 * Reads the box's centre and size from its template fields.
 */
#include "platform/BoxCollider.h"

#include "platform/FieldReader.h"

void BoxCollider::Deserialize(FieldReader& fields) {
    fields.Read("center", center);
    fields.Read("size", size);
}
