/*
 * Loads the minimum, preferred and flexible sizes and the ignoreLayout switch, each from a
 * template field named exactly like its member.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/FieldReader.h"

void LayoutElement::Deserialize(FieldReader& fields) {
    fields.Read("minWidth", minWidth);
    fields.Read("minHeight", minHeight);
    fields.Read("preferredWidth", preferredWidth);
    fields.Read("preferredHeight", preferredHeight);
    fields.Read("flexibleWidth", flexibleWidth);
    fields.Read("flexibleHeight", flexibleHeight);
    fields.Read("ignoreLayout", ignoreLayout);
}
