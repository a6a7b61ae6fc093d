#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/GameObject.h"

// Creates components by the type names that templates and scenes use. Every type is
// registered explicitly at start-up (a static library would drop self-registering ones).
class ComponentRegistry {
public:
    using Factory = std::function<Component*(GameObject&)>;

    template <class T>
    void Register(std::string typeName) {
        _factories[std::move(typeName)] = [](GameObject& object) -> Component* {
            return object.AddComponent<T>();
        };
    }
    bool Has(std::string_view typeName) const { return _factories.find(typeName) != _factories.end(); }
    // Adds a component of that type to the object, or nothing for an unknown type.
    Component* Create(std::string_view typeName, GameObject& object) const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};
