#pragma once

#include <filesystem>
#include <optional>

// Where the running program's own files are: the installed game and the build tree both keep
// the assets and the window program at fixed places relative to the program itself.
class ProgramFolder {
public:
    // The folder that holds the running executable; nothing when the system does not say.
    static std::optional<std::filesystem::path> Path();
    // The asset folder: AISLES_ASSETS (the environment value `assetsVariable`, null when unset)
    // when given, else "assets" beside the program (the build tree), else "../share/aisles"
    // (installed); the first of those, even when missing, so that the error names a place.
    static std::filesystem::path Assets(const char* assetsVariable,
                                        const std::optional<std::filesystem::path>& folder);
};
