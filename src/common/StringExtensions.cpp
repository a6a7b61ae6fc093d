#include "common/StringExtensions.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// In decoding order: "&amp;" comes last so that a decoded ampersand never starts another entity.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kEntities{{
    {"&apos;", "'"},
    {"&quot;", "\""},
    {"&gt;", ">"},
    {"&lt;", "<"},
    {"&amp;", "&"},
}};

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

} // namespace

std::string StringExtensions::UnescapeXML(std::string s) {
    if (s.empty()) return s;
    for (const auto& [entity, character] : kEntities)
        ReplaceAll(s, entity, character);
    return s;
}
