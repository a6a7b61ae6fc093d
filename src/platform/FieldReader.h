#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/JsonSystem.h"
#include "platform/Math.h"

// Resolves "ref" paths of a template or scene once its whole tree exists. A path is a
// chain of child names separated by '/' ("" is a template's root itself).
class ReferenceResolver {
public:
    // With an implicit root (a template), paths start below the first object added;
    // without (a scene), a path names its root object first.
    explicit ReferenceResolver(bool implicitRoot) : _implicitRoot(implicitRoot) {}
    // A template records only its first object as the root; a scene records every root.
    void AddRoot(GameObject& root) {
        if (!_implicitRoot || _roots.empty()) _roots.push_back(&root);
    }
    void Defer(std::function<void()> resolve) { _pending.push_back(std::move(resolve)); }
    GameObject* Resolve(std::string_view path) const;
    // Runs every deferred resolution.
    void ResolveAll();

private:
    bool _implicitRoot;
    std::vector<GameObject*> _roots;
    std::vector<std::function<void()>> _pending;
};

// Reads a component's fields from its template entry. A missing field keeps the value
// the component was constructed with; a field of the wrong type is logged and skipped.
class FieldReader {
public:
    FieldReader(const Json& fields, GameObject& owner, ReferenceResolver& resolver, std::string_view typeName)
        : _fields(fields), _owner(owner), _resolver(resolver), _typeName(typeName) {}

    bool Has(std::string_view name) const { return _fields.is_object() && _fields.contains(name); }
    const Json& Raw(std::string_view name) const;
    GameObject& owner() const { return _owner; }

    void Read(std::string_view name, bool& value) const { ReadScalar(name, value); }
    void Read(std::string_view name, int& value) const { ReadScalar(name, value); }
    void Read(std::string_view name, float& value) const { ReadScalar(name, value); }
    void Read(std::string_view name, double& value) const { ReadScalar(name, value); }
    void Read(std::string_view name, std::string& value) const { ReadScalar(name, value); }
    void Read(std::string_view name, std::vector<std::string>& value) const { ReadScalar(name, value); }
    void Read(std::string_view name, std::vector<int>& value) const { ReadScalar(name, value); }
    void Read(std::string_view name, std::vector<float>& value) const { ReadScalar(name, value); }
    void Read(std::string_view name, Vector2& value) const;
    void Read(std::string_view name, Vector3& value) const;
    // "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] with components 0 to 1.
    void Read(std::string_view name, Color& value) const;

    // {"ref": "path"}: an object of the tree, or the component of type T on it.
    template <class T>
    void ReadRef(std::string_view name, T*& field) const {
        if (!Has(name)) return;
        std::string path = RefPath(name);
        ReferenceResolver& resolver = _resolver;
        std::string description = Describe(name);
        resolver.Defer(
            [&field, &resolver, path, description] { field = Lookup<T>(resolver, path, description); });
    }
    // [{"ref": ...}, ...]: a list of references, in order; unresolved entries are dropped.
    template <class T>
    void ReadRefs(std::string_view name, std::vector<T*>& field) const {
        if (!Has(name)) return;
        const Json& list = Raw(name);
        if (!list.is_array()) {
            Warn(name, "a list of references");
            return;
        }
        std::vector<std::string> paths;
        for (const auto& entry : list) {
            if (entry.is_object() && entry.contains("ref") && entry["ref"].is_string()) {
                paths.push_back(entry["ref"].get<std::string>());
            }
        }
        ReferenceResolver& resolver = _resolver;
        std::string description = Describe(name);
        resolver.Defer([&field, &resolver, paths, description] {
            field.clear();
            for (const auto& path : paths) {
                if (T* found = Lookup<T>(resolver, path, description)) field.push_back(found);
            }
        });
    }

    // Color from text or a list, or nothing when it is neither.
    static std::optional<Color> ParseColor(const Json& value);

private:
    template <class T>
    void ReadScalar(std::string_view name, T& value) const {
        if (!Has(name)) return;
        try {
            value = Raw(name).get<T>();
        } catch (const std::exception&) {
            Warn(name, "a value of the field's type");
        }
    }
    template <class T>
    static T* Lookup(const ReferenceResolver& resolver, const std::string& path,
                     const std::string& description) {
        GameObject* object = resolver.Resolve(path);
        if (!object) {
            Log::Warning("Template: ", description, " refers to a missing object \"", path, "\"");
            return nullptr;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            return object;
        } else if constexpr (std::is_same_v<T, Transform>) {
            return &object->transform();
        } else {
            T* component = object->GetComponent<T>();
            if (!component) Log::Warning("Template: ", description, ": \"", path, "\" lacks the component");
            return component;
        }
    }
    std::string RefPath(std::string_view name) const;
    std::string Describe(std::string_view name) const;
    void Warn(std::string_view name, std::string_view expected) const;

    const Json& _fields;
    GameObject& _owner;
    ReferenceResolver& _resolver;
    std::string_view _typeName;
};
