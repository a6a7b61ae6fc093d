#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/AtomicFileWriter.h"

// The folder that holds the save file and the preference store: the --data-dir folder when
// given, else $XDG_DATA_HOME/aisles, else ~/.local/share/aisles. It is created (private to
// the player, parents as needed) when the game opens it.
class DataFolder {
public:
    static constexpr const char* kFolderName = "aisles";

    // Where the folder is, from the --data-dir value and the environment's XDG_DATA_HOME and
    // HOME (null when unset); nothing when none of them names a place.
    static std::optional<std::filesystem::path> Locate(const std::optional<std::filesystem::path>& dataDir,
                                                       const char* xdgDataHome, const char* home);

    // Locates the folder with this process's environment and creates it.
    explicit DataFolder(const std::optional<std::filesystem::path>& dataDir,
                        const AtomicFileWriter& files = AtomicFileWriter());

    // True when the folder exists and can take files; otherwise Error says why.
    bool IsReady() const { return _error.empty(); }
    const std::filesystem::path& Path() const { return _path; }
    const std::string& Error() const { return _error; }

private:
    std::filesystem::path _path;
    std::string _error;
};
