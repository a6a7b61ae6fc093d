#pragma once

#include "platform/Component.h"
#include "platform/InstanceList.h"
#include "platform/Math.h"

// The scene's sun. The window's renderer lights the world with its warm morning sunlight tinted by the
// colour of the first live light: white leaves the day as it is, grey dims it as under clouds.
//
// Template fields:
//   "color": the tint of the sunlight (default white)
class Light : public Component, public InstanceList<Light> {
public:
    Light() {
        Add(this);
        SkipFrames();
    }
    ~Light() override { Remove(this); }

    Color color{1.0f};

    void Deserialize(FieldReader& fields) override;
    // The tint of the first live light; white without one.
    static Color SunTint();
};
