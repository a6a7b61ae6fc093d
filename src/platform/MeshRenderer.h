#pragma once

#include "platform/Component.h"
#include "platform/InstanceList.h"
#include "platform/Math.h"
#include "platform/PrimitiveMesh.h"

// Draws one primitive shape at its object's transform.
//
// Template fields:
//   "primitive": "cube" | "cylinder" | "sphere" | "capsule" | "plane" | "cone" (default "cube")
//   "color":     "#rrggbb" or "#rrggbbaa" (default white); alpha below 1 is not blended
//   "emissive":  true for a shape that glows in its own colour and ignores the light
//                (lamps, screens, the VIP glow); default false
//   "shadows":   false for a shape that casts no shadow (floors, decals); default true
class MeshRenderer : public Component, public InstanceList<MeshRenderer> {
public:
    MeshRenderer() {
        Add(this);
        SkipFrames();
    }
    ~MeshRenderer() override { Remove(this); }

    Primitive primitive = Primitive::Cube;
    Color color{1.0f};
    bool emissive = false;
    bool castShadows = true;

    void Deserialize(FieldReader& fields) override;
};
