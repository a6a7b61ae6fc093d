#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

// Reads a template field written as one of a fixed set of names ("center", "UpperLeft")
// into an enumeration. An unknown name is logged and leaves the value as it was.
template <class Enum, size_t Count>
void ReadNamedChoice(const FieldReader& fields, std::string_view field,
                     const std::array<std::pair<std::string_view, Enum>, Count>& names, Enum& value) {
    if (!fields.Has(field)) return;
    std::string name;
    fields.Read(field, name);
    for (const auto& [candidate, choice] : names) {
        if (candidate == name) {
            value = choice;
            return;
        }
    }
    Log::Warning("Template: \"", fields.owner().name, "\" field \"", field, "\" has no choice \"", name,
                 "\"");
}
