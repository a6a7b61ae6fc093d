/*
 * Keeps one process-wide lookup in a function-local static, built on first use, so Get and
 * SetLookup work even during static initialization.
 */
#include "common/CommonTexts.h"

#include <utility>

namespace {

CommonTexts::Lookup& InstalledLookup() {
    static CommonTexts::Lookup lookup;
    return lookup;
}

} // namespace

std::string CommonTexts::Get(const std::string& key) {
    const auto& lookup = InstalledLookup();
    if (!lookup) return "#!#" + key + "#!#";
    return lookup(key, kSheet);
}

void CommonTexts::SetLookup(Lookup lookup) {
    InstalledLookup() = std::move(lookup);
}
