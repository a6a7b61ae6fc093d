/*
 * Gives the whole scene one tint, looked up afresh on each SunTint call.
 */
#include "platform/Light.h"

#include "platform/FieldReader.h"

void Light::Deserialize(FieldReader& fields) {
    fields.Read("color", color);
}

Color Light::SunTint() {
    for (const Light* light : All()) {
        if (light->isLive()) return light->color;
    }
    return Color(1.0f);
}
