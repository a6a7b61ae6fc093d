#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The game's window is a program of its own, so that the game's program, run headless, maps
// no window, GL or audio library. The game's program starts it in its own place, with the
// same command line, whenever a window is wanted.
class WindowProgram {
public:
    static constexpr const char* kName = "aisles-window";
    // Where the installed window program is, relative to the game's program.
    static constexpr const char* kInstalledFolder = "../lib/aisles";

    // The window program beside the game's program in `folder` (the build tree), else in its
    // installed place; nothing when neither exists.
    static std::optional<std::filesystem::path> Find(const std::filesystem::path& folder);
    // Runs the window program in this process's place with this command line, telling it the
    // asset folder this program uses. Returns only when it cannot, with the reason.
    static std::string Replace(char** argv, const std::filesystem::path& assets);
};
