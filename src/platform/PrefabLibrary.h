#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ComponentRegistry.h"
#include "platform/FieldReader.h"
#include "platform/JsonSystem.h"
#include "platform/Scene.h"

// Templates ("prefabs") and scenes: JSON node trees under assets/prefabs and assets/scenes,
// loaded by resource name and instantiated as independent copies.
//
// A node: {"name", "active", "position": [x,y,z], "rotation": [x,y,z] (degrees),
// "scale": [x,y,z] or a number, "layer", "tag", "components": [{"type": ..., fields}],
// "children": [nodes]}; or {"prefab": "other/template", ...} to nest another template,
// whose root takes the node's name, transform, layer, tag and active flag when given.
// A scene file is {"roots": [nodes]}.
class PrefabLibrary {
public:
    PrefabLibrary(Scene& scene, const ComponentRegistry& registry) : _scene(scene), _registry(registry) {}

    // The node tree of "prefabs/<name>.json"; nullptr when the file is missing or not JSON.
    // A tree stays valid until the outermost instantiation or scene load under way ends;
    // templates asked for a second time are kept for good, the others read again when needed.
    const Json* Load(std::string_view name);
    // A copy's root is named as the template's root followed by this, as the game's checks expect.
    static constexpr const char* kCloneSuffix = "(Clone)";

    // A new copy of the template under `parent` (nullptr: a new root); nullptr when the
    // template cannot be loaded. The copy wakes up (Awake, OnEnable) once fully built.
    GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view name, Transform* parent, const Vector3& worldPosition,
                            const Quaternion& worldRotation);
    // Builds a node tree given in memory (tests, generated content).
    GameObject* InstantiateNode(const Json& node, Transform* parent = nullptr);
    // Adds the roots of "scenes/<name>.json" to the world; false when the scene is missing
    // or broken. Replacing the current scene (not additive) clears the world first.
    bool LoadScene(std::string_view name, bool additive);

private:
    GameObject* BuildTree(const Json& node, Transform* parent, const std::function<void(GameObject&)>& place);
    GameObject* Build(const Json& node, Transform* parent, ReferenceResolver& resolver, int depth);
    void ApplyNodeSettings(const Json& node, GameObject& object);
    void AddComponents(const Json& node, GameObject& object, ReferenceResolver& resolver);
    const Json* LoadFile(const std::string& resourceName);
    // The roots of a scene file's tree added to the world; false when it has no list of roots.
    bool BuildScene(const Json& scene, std::string_view name, bool additive);
    // At the end of the outermost build: drops the trees used only once so far. A late market has
    // built dozens of shop and lot levels once each, and their parsed trees would hold most of
    // its memory.
    void ForgetSingleUse();

    // A template file as read: its tree (null while forgotten or when unreadable) and how
    // often it was asked for.
    struct CachedTemplate {
        std::unique_ptr<Json> document;
        int uses = 0;
        bool unreadable = false;
    };

    Scene& _scene;
    const ComponentRegistry& _registry;
    std::map<std::string, CachedTemplate, std::less<>> _cache;
    // Instantiations and scene loads under way (they nest when a component builds in Awake).
    int _building = 0;
};
