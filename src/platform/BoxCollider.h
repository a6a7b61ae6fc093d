#pragma once

#include "platform/Component.h"
#include "platform/InstanceList.h"
#include "platform/Math.h"

// A box that rays can hit (taps on shops, checkouts, the ground). It turns and scales with
// its object; the object's layer is the collider's layer.
//
// Template fields:
//   "center": the box's centre in the object's own space (default [0, 0, 0])
//   "size":   the box's edge lengths in the object's own space (default [1, 1, 1])
class BoxCollider : public Component, public InstanceList<BoxCollider> {
public:
    BoxCollider() {
        Add(this);
        SkipFrames();
    }
    ~BoxCollider() override { Remove(this); }

    Vector3 center{0.0f};
    Vector3 size{1.0f};

    void Deserialize(FieldReader& fields) override;
};
