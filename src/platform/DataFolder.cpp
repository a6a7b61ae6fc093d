#include "platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/Log.h"

namespace {

// The account's home from the user database, for sessions started without HOME.
const char* HomeOfAccount() {
    const passwd* account = getpwuid(getuid());
    return account ? account->pw_dir : nullptr;
}

} // namespace

std::optional<std::filesystem::path> DataFolder::Locate(const std::optional<std::filesystem::path>& dataDir,
                                                        const char* xdgDataHome, const char* home) {
    if (dataDir) {
        if (dataDir->empty()) return std::nullopt;
        // Made absolute at once, so that nothing depends on the working folder later on.
        std::error_code error;
        auto absolute = std::filesystem::absolute(*dataDir, error);
        return error ? *dataDir : absolute;
    }
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / kFolderName;
    }
    if (home && std::filesystem::path(home).is_absolute()) {
        return std::filesystem::path(home) / ".local" / "share" / kFolderName;
    }
    return std::nullopt;
}

DataFolder::DataFolder(const std::optional<std::filesystem::path>& dataDir, const AtomicFileWriter& files) {
    const char* home = std::getenv("HOME");
    auto located = Locate(dataDir, std::getenv("XDG_DATA_HOME"), home && *home ? home : HomeOfAccount());
    if (!located) {
        _error = dataDir ? "--data-dir needs a folder name"
                         : "no data folder: set XDG_DATA_HOME or HOME, or pass --data-dir DIR";
        Log::Error(_error);
        return;
    }
    _path = std::move(*located);
    if (auto created = files.CreateFolder(_path); !created) _error = created.error;
}
