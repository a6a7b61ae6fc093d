#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileSystemCalls.h"

// The one way the game writes its files. The content goes to a temporary file beside the
// target, is synced to disk and only then renamed over the old file, so a crash or a full
// disk at any moment leaves the old file or the new one, never a torn or empty file.
class AtomicFileWriter {
public:
    // What became of a write: `error` says why it failed, for the log and the player.
    struct Result {
        bool ok = false;
        std::string error;
        explicit operator bool() const { return ok; }
    };

    // Folders we create hold the player's data and are private to the player.
    static constexpr mode_t kFolderMode = 0700;
    static constexpr mode_t kFileMode = 0600;

    AtomicFileWriter() = default;
    explicit AtomicFileWriter(FileSystemCalls calls) : _calls(std::move(calls)) {}

    // Replaces the file at `path` with `content`, creating its folder when missing. A failed
    // write keeps the old file, removes the temporary file and is logged.
    Result Write(const std::filesystem::path& path, std::string_view content) const;
    // The whole file; nothing when it does not exist or cannot be read (the latter is logged,
    // and Exists tells the two apart).
    std::optional<std::string> Read(const std::filesystem::path& path) const;
    // True when something is at `path`, and also when the system cannot tell, so that a
    // caller never takes an unreachable file for a missing one and writes over it.
    bool Exists(const std::filesystem::path& path) const;
    // Creates `folder` and every missing parent with kFolderMode.
    Result CreateFolder(const std::filesystem::path& folder) const;
    // Moves a file that cannot be used out of the way, to "<name>.broken-<UTC time>" beside
    // it, so that a fresh file can take its place without destroying it. Gives the new path.
    std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path) const;
    // The temporary file a write of `path` goes through.
    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

private:
    // Each gives 0 or the errno of the call that failed.
    int WriteAll(int fd, std::string_view content) const;
    int SyncFolder(const std::filesystem::path& folder) const;

    FileSystemCalls _calls;
};
