#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of a meta-game table (missions, achievements, events) as the tables are read: the
// resource with every line break removed, so that a table authored with breaks inside its
// strings still reads.
class TableText {
public:
    // The text, or nothing (logged) when the resource does not exist.
    static std::optional<std::string> Load(std::string_view resourceName);
};
