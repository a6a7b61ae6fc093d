/*
 * Asks the Linux kernel for the path of the running executable, and picks the asset folder by
 * probing fixed places around it.
 */
#include "platform/ProgramFolder.h"

#include <system_error>

namespace {

constexpr const char* kBuildTreeAssets = "assets";
constexpr const char* kInstalledAssets = "../share/aisles";

} // namespace

std::optional<std::filesystem::path> ProgramFolder::Path() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) return std::nullopt;
    return program.parent_path();
}

std::filesystem::path ProgramFolder::Assets(const char* assetsVariable,
                                            const std::optional<std::filesystem::path>& folder) {
    // An empty variable counts as unset; a given one is returned without checking that it exists.
    if (assetsVariable && *assetsVariable) return assetsVariable;
    const std::filesystem::path base = folder.value_or(std::filesystem::current_path());
    for (const char* place : {kBuildTreeAssets, kInstalledAssets}) {
        // With an error code, a place that cannot be examined is passed over instead of throwing.
        std::error_code error;
        const std::filesystem::path candidate = (base / place).lexically_normal();
        if (std::filesystem::is_directory(candidate, error)) return candidate;
    }
    return base / kBuildTreeAssets;
}
