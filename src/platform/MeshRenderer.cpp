/*
 * Sets up a shape from its template fields, where an unknown shape name costs a warning and not
 * the object.
 */
#include "platform/MeshRenderer.h"

#include "platform/FieldReader.h"
#include "platform/Log.h"

void MeshRenderer::Deserialize(FieldReader& fields) {
    if (fields.Has("primitive")) {
        std::string name;
        fields.Read("primitive", name);
        if (auto shape = PrimitiveMesh::FromName(name)) {
            primitive = *shape;
        } else {
            // `primitive` keeps its earlier value here, a cube unless set before.
            Log::Warning("MeshRenderer on \"", fields.owner().name, "\": unknown primitive \"", name,
                         "\", drawing a cube");
        }
    }
    fields.Read("color", color);
    fields.Read("emissive", emissive);
    fields.Read("shadows", castShadows);
}
