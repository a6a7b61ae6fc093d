/*
 * Loads a table resource and deletes its CR and LF characters without putting spaces in, so words
 * split by a break join up.
 */
#include "meta/TableText.h"

#include "platform/Log.h"
#include "platform/Resources.h"

std::optional<std::string> TableText::Load(std::string_view resourceName) {
    auto text = Resources::LoadText(resourceName);
    if (!text) {
        Log::Error("Table: the resource \"", resourceName, "\" is missing");
        return std::nullopt;
    }
    std::erase_if(*text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}
