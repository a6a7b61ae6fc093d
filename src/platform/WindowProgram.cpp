/*
 * Looks for the window program in two places relative to the running program's folder and swaps
 * the process over to it with execv. An AISLES_ASSETS value already in the environment is kept.
 */
#include "platform/WindowProgram.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <unistd.h>

#include "platform/ProgramFolder.h"

std::optional<std::filesystem::path> WindowProgram::Find(const std::filesystem::path& folder) {
    for (const auto& candidate : {folder / kName, (folder / kInstalledFolder / kName).lexically_normal()}) {
        // With an error_code a path that cannot be examined counts as not found instead of
        // throwing, so the next place is still tried.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::string WindowProgram::Replace(char** argv, const std::filesystem::path& assets) {
    const auto folder = ProgramFolder::Path();
    if (!folder) return "the game's own folder cannot be found, so neither can its window";
    const auto program = Find(*folder);
    if (!program) {
        return "the window program " + std::string(kName) + " is missing beside " + folder->string() +
               "; run with --headless";
    }
    // Installed, the window program lives in another folder than the assets' neighbour.
    if (setenv("AISLES_ASSETS", assets.c_str(), 0) != 0) return std::strerror(errno);
    // argv[0] points into this string, so it must stay alive until execv has been called.
    const std::string path = program->string();
    argv[0] = const_cast<char*>(path.c_str());
    execv(path.c_str(), argv);
    return "cannot start " + path + ": " + std::strerror(errno);
}
