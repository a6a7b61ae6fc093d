/*
 * Looks a type name up and runs its registered factory on the object; an unknown name only logs a
 * warning.
 */
#include "platform/ComponentRegistry.h"

#include "platform/Log.h"

Component* ComponentRegistry::Create(std::string_view typeName, GameObject& object) const {
    auto found = _factories.find(typeName);
    if (found == _factories.end()) {
        Log::Warning("Template: unknown component type \"", typeName, "\" on \"", object.name, "\"");
        return nullptr;
    }
    return found->second(object);
}
