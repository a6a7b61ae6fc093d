/*
 * Turns resource names into paths below one shared root folder and reads the files there whole.
 * LoadText relies on PathOf to refuse names, and PathOf reads the root afresh on each call, so
 * SetRoot affects later loads.
 */
#include "platform/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/ProgramFolder.h"

namespace {

std::filesystem::path& RootStorage() {
    static std::filesystem::path root = [] {
        return ProgramFolder::Assets(std::getenv("AISLES_ASSETS"), ProgramFolder::Path());
    }();
    return root;
}

} // namespace

const std::filesystem::path& Resources::Root() {
    return RootStorage();
}

void Resources::SetRoot(std::filesystem::path root) {
    RootStorage() = std::move(root);
}

std::optional<std::filesystem::path> Resources::PathOf(std::string_view name) {
    std::filesystem::path relative(name);
    if (relative.is_absolute()) return std::nullopt;
    // Compared part by part, so "a..b" passes while "data/../x" is refused even though it would
    // stay inside.
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    // Any dot suffix counts as an extension: "v1.2" gets no ".json".
    if (!relative.has_extension()) relative += ".json";
    return Root() / relative;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    auto path = PathOf(name);
    if (!path) {
        Log::Warning("Resources: refusing name outside the asset folder: ", name);
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
