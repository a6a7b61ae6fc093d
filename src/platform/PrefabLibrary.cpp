/*
 * Builds game objects from JSON trees read through a cache. The public calls load a tree, open
 * construction on the scene, let Build create objects and components recursively, resolve the
 * references between them and then end construction. Copies get their final name and pose before
 * that end, so waking components see them. A counter of builds under way keeps the cached trees
 * alive while nodes in them are still being read; when it returns to zero, trees used once are
 * dropped.
 */
#include "platform/PrefabLibrary.h"

#include "platform/Layers.h"
#include "platform/Resources.h"

namespace {

// Deeper nesting than this is a template that includes itself.
constexpr int kMaxNesting = 16;

// The node's name, or `fallback` when it has none or its name is not text.
std::string NameOf(const Json& node, const char* fallback) {
    const auto name = node.find("name");
    return name != node.end() && name->is_string() ? name->get<std::string>() : fallback;
}

// A single number fills all three parts, so "scale": 2 becomes (2, 2, 2). A missing key is silent
// and a malformed value warns; both leave `out` as it was, which is how callers keep their
// defaults.
bool ReadVector(const Json& node, const char* key, Vector3& out) {
    if (!node.contains(key)) return false;
    const Json& value = node[key];
    if (value.is_number()) {
        out = Vector3(value.get<float>());
        return true;
    }
    if (value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
        value[2].is_number()) {
        out = Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
        return true;
    }
    Log::Warning("Template: \"", key, "\" of \"", NameOf(node, "?"), "\" is not [x, y, z]");
    return false;
}

} // namespace

const Json* PrefabLibrary::LoadFile(const std::string& resourceName) {
    CachedTemplate& entry = _cache[resourceName];
    // Every request counts, also one answered from the cache, as ForgetSingleUse decides by this
    // number.
    ++entry.uses;
    if (entry.document) return entry.document.get();
    // Said once: a missing or broken template is not read again.
    if (entry.unreadable) return nullptr;
    if (auto text = Resources::LoadText(resourceName)) {
        if (auto parsed = JsonSystem::Parse(*text); parsed && parsed->is_object()) {
            entry.document = std::make_unique<Json>(std::move(*parsed));
        } else {
            Log::Error("Template: \"", resourceName, "\" is not a JSON object");
        }
    } else {
        Log::Error("Template: \"", resourceName, "\" not found");
    }
    // A forgotten tree has no document either; this flag tells the two apart, so that a forgotten
    // one is read again and a broken one is not.
    entry.unreadable = !entry.document;
    return entry.document.get();
}

// The entry itself stays with its count. The next request therefore reads the file again, raises
// the count to 2, and from then on the tree is kept. Call this only when no build is under way,
// since Build holds references into these trees.
void PrefabLibrary::ForgetSingleUse() {
    for (auto& [name, entry] : _cache) {
        if (entry.uses == 1) entry.document.reset();
    }
}

const Json* PrefabLibrary::Load(std::string_view name) {
    return LoadFile("prefabs/" + std::string(name));
}

GameObject* PrefabLibrary::Instantiate(std::string_view name, Transform* parent) {
    const Json* node = Load(name);
    // The suffix is added after the node's settings are applied, so it follows the name given in
    // the template.
    return node ? BuildTree(*node, parent, [](GameObject& object) { object.name += kCloneSuffix; }) : nullptr;
}

GameObject* PrefabLibrary::Instantiate(std::string_view name, Transform* parent, const Vector3& worldPosition,
                                       const Quaternion& worldRotation) {
    const Json* node = Load(name);
    if (!node) return nullptr;
    return BuildTree(*node, parent, [&](GameObject& object) {
        object.name += kCloneSuffix;
        // The world pose replaces the one from the template, once the object already hangs under
        // its parent.
        object.transform().SetPosition(worldPosition);
        object.transform().SetRotation(worldRotation);
    });
}

// The root keeps its plain name here, without the clone suffix.
GameObject* PrefabLibrary::InstantiateNode(const Json& node, Transform* parent) {
    return BuildTree(node, parent, [](GameObject&) {});
}

GameObject* PrefabLibrary::BuildTree(const Json& node, Transform* parent,
                                     const std::function<void(GameObject&)>& place) {
    ++_building;
    _scene.BeginConstruction();
    ReferenceResolver resolver(true);
    GameObject* object = Build(node, parent, resolver, 0);
    if (object) {
        place(*object);
        // References wait until the whole tree exists, so a component can refer to an object built
        // after it.
        resolver.ResolveAll();
    }
    // Runs for a failed build too, with an empty list, so that each begin has its end.
    _scene.EndConstruction(object ? std::vector<GameObject*>{object} : std::vector<GameObject*>{});
    // A component that instantiates something while waking comes through here with the count still
    // above zero, so the outer tree survives.
    if (--_building == 0) ForgetSingleUse();
    return object;
}

GameObject* PrefabLibrary::Build(const Json& node, Transform* parent, ReferenceResolver& resolver,
                                 int depth) {
    if (!node.is_object()) {
        Log::Warning("Template: a node is not a JSON object");
        return nullptr;
    }
    // Children and nested templates both add a level. The root is at 0, so level 16 is still built
    // and 17 is refused.
    if (depth > kMaxNesting) {
        Log::Error("Template: nesting deeper than ", kMaxNesting, " (a template that includes itself?)");
        return nullptr;
    }
    GameObject* object = nullptr;
    if (node.contains("prefab") && node["prefab"].is_string()) {
        const Json* nested = Load(node["prefab"].get<std::string>());
        if (!nested) return nullptr;
        // A nested template resolves its own references against its own root.
        ReferenceResolver own(true);
        // The nested root stands in for this node instead of becoming its child. Components and
        // children written beside "prefab" are not read.
        object = Build(*nested, parent, own, depth + 1);
        if (!object) return nullptr;
        own.ResolveAll();
        // Of the nested tree, only the root is made known to the outer resolver.
        resolver.AddRoot(*object);
    } else {
        object = _scene.CreateObject(NameOf(node, "GameObject"), parent);
        resolver.AddRoot(*object);
        AddComponents(node, *object, resolver);
        if (node.contains("children") && node["children"].is_array()) {
            // The result is ignored on purpose of the loop: a child that can't be built is left
            // out and its siblings still follow.
            for (const auto& child : node["children"])
                Build(child, &object->transform(), resolver, depth + 1);
        }
    }
    // Comes last so that a node's own values win over those its nested template has just set.
    ApplyNodeSettings(node, *object);
    return object;
}

// Only keys that are present and well formed change the object, so a nested root keeps the rest
// from its own template.
void PrefabLibrary::ApplyNodeSettings(const Json& node, GameObject& object) {
    if (node.contains("name") && node["name"].is_string()) object.name = node["name"].get<std::string>();
    Transform& transform = object.transform();
    ReadVector(node, "position", transform.localPosition);
    Vector3 euler;
    if (ReadVector(node, "rotation", euler)) transform.SetLocalEulerAngles(euler);
    ReadVector(node, "scale", transform.localScale);
    if (node.contains("tag") && node["tag"].is_string()) object.tag = node["tag"].get<std::string>();
    if (node.contains("layer")) {
        const Json& layer = node["layer"];
        if (layer.is_number_integer()) {
            object.layer = layer.get<int>();
        } else if (auto named =
                       layer.is_string() ? Layers::FromName(layer.get<std::string>()) : std::nullopt) {
            object.layer = *named;
        } else {
            Log::Warning("Template: unknown layer on \"", object.name, "\"");
        }
    }
    if (node.contains("active") && node["active"].is_boolean()) object.SetActive(node["active"].get<bool>());
}

void PrefabLibrary::AddComponents(const Json& node, GameObject& object, ReferenceResolver& resolver) {
    if (!node.contains("components")) return;
    const Json& list = node["components"];
    if (!list.is_array()) {
        Log::Warning("Template: \"components\" of \"", object.name, "\" is not a list");
        return;
    }
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Log::Warning("Template: a component of \"", object.name, "\" has no type");
            continue;
        }
        const std::string type = entry["type"].get<std::string>();
        Component* component = _registry.Create(type, object);
        // An entry whose type yields no component is skipped, and the others are still added.
        if (!component) continue;
        FieldReader fields(entry, object, resolver, type);
        component->Deserialize(fields);
    }
}

bool PrefabLibrary::LoadScene(std::string_view name, bool additive) {
    // Counted from here: clearing the world below may build, and must not forget this scene.
    ++_building;
    const Json* scene = LoadFile("scenes/" + std::string(name));
    // A scene that can't be loaded never reaches BuildScene, so the current world stays as it is.
    const bool loaded = scene && BuildScene(*scene, name, additive);
    if (--_building == 0) ForgetSingleUse();
    return loaded;
}

bool PrefabLibrary::BuildScene(const Json& scene, std::string_view name, bool additive) {
    // Checked before the world is cleared, so a file without roots doesn't cost the player the
    // current scene.
    if (!scene.contains("roots") || !scene["roots"].is_array()) {
        Log::Error("Scene \"", name, "\" has no \"roots\" list");
        return false;
    }
    if (!additive) _scene.Clear();
    _scene.BeginConstruction();
    // References in a scene name their root first ("MarketSystem/Lot").
    ReferenceResolver resolver(false);
    std::vector<GameObject*> roots;
    for (const auto& node : scene["roots"]) {
        // A root that can't be built is left out, and the load still counts as successful.
        if (GameObject* root = Build(node, nullptr, resolver, 0)) roots.push_back(root);
    }
    // Done after the last root, so that a reference in one root can name another that comes later
    // in the list.
    resolver.ResolveAll();
    // All roots are handed over together, so none wakes before the others are built and linked.
    _scene.EndConstruction(roots);
    return true;
}
