#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/InstanceList.h"

// A pass over the whole finished picture of the world, drawn each frame through a shader of the window's
// renderer while the component is enabled on an active object. The renderer builds the shader's material the
// first frame it is needed and drops it the first frame no effect asks for it; a shader it does not know,
// or none, leaves the frame as it is. Headless runs keep only the switch.
//
// Template fields:
//   "shader": the name of the pass ("RainDrop": drops running down the screen and streaks of rain)
class ScreenEffect : public Component, public InstanceList<ScreenEffect> {
public:
    ScreenEffect() {
        Add(this);
        SkipFrames();
    }
    ~ScreenEffect() override { Remove(this); }

    std::string shader;

    void Deserialize(FieldReader& fields) override;
};
