#include "platform/TextLabel.h"

#include "platform/FieldReader.h"

void TextLabel::Deserialize(FieldReader& fields) {
    fields.Read("text", text);
    fields.Read("size", size);
    fields.Read("color", color);
    fields.Read("outline", outline);
    fields.Read("faceCamera", faceCamera);
}
