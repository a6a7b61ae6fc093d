#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileSystemCalls.h"

// The one way the game writes its files. The content goes to a temporary file beside the
// target, is synced to disk and only then renamed over the old file, so a crash or a full
// disk at any moment leaves the old file or the new one, never a torn or empty file. Every
// write uses a temporary name of its own, so two writers, or the leftovers of a writer that
// died, never stand in each other's way. A target that is a symbolic link is written through
// it: the file it points to is replaced, and the link stays.
class AtomicFileWriter {
public:
    // What became of a write: `error` says why it failed, for the log and the player.
    struct Result {
        bool ok = false;
        std::string error;
        explicit operator bool() const { return ok; }
    };

    // What became of a read of a whole file.
    struct ReadResult {
        enum class Status { Read, Missing, Unreadable, TooLarge };
        Status status = Status::Missing;
        // The content when Read.
        std::string text;
        // Why it was not read, for the log and the player, when Unreadable or TooLarge.
        std::string error;
    };

    // Folders we create hold the player's data and are private to the player.
    static constexpr mode_t kFolderMode = 0700;
    static constexpr mode_t kFileMode = 0600;
    // No file of ours comes near this; a larger one is not read into memory at all.
    static constexpr std::size_t kLargestFile = 16 * 1024 * 1024;

    AtomicFileWriter() = default;
    explicit AtomicFileWriter(FileSystemCalls calls) : _calls(std::move(calls)) {}

    // Replaces the file at `path` with `content`, creating its folder when missing. A failed
    // write keeps the old file, removes the temporary file and is logged (unless quiet). A
    // target that exists but is not a regular file (a folder, a device) is refused.
    Result Write(const std::filesystem::path& path, std::string_view content) const;
    // For files the player names on the command line: a regular file, or none yet, is
    // replaced as Write does; anything else (a pipe, a terminal, /dev/stdout) is written to as
    // it stands, since replacing it with a file would destroy it.
    Result WriteOutput(const std::filesystem::path& path, std::string_view content) const;
    // The whole file, when it is no larger than `largest`; otherwise why not. Nothing is
    // logged: the caller knows what the file is for and says so.
    ReadResult ReadWhole(const std::filesystem::path& path, std::size_t largest = kLargestFile) const;
    // True when something is at `path`, and also when the system cannot tell, so that a
    // caller never takes an unreachable file for a missing one and writes over it.
    bool Exists(const std::filesystem::path& path) const;
    // Creates `folder` and every missing parent with kFolderMode, and syncs the folder each
    // one was made in, so that a new folder survives a power cut with the first file in it.
    Result CreateFolder(const std::filesystem::path& folder) const;
    // Moves a file that cannot be used out of the way, to "<name>.broken-<UTC time>" beside
    // it, so that a fresh file can take its place without destroying it. Gives the new path.
    std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path) const;
    // Removes the temporary files that writers of `path` left when they died mid-write. Only
    // for a caller that knows no other writer of `path` is running (the data folder's lock).
    void RemoveLeftoverTemporaries(const std::filesystem::path& path) const;
    // True when `name` is a temporary file of a write of a file called `fileName`.
    static bool IsTemporaryNameFor(std::string_view name, std::string_view fileName);
    // A writer that reports failures only through its results, for a caller that logs them
    // itself (the save logs a full disk once, not at every save).
    AtomicFileWriter Quiet() const;

private:
    Result Fail(const std::string& what, int error) const;
    // The file a write of `path` replaces: `path` itself, or the end of its chain of links.
    std::filesystem::path TargetOf(const std::filesystem::path& path) const;
    // Creates a temporary file beside `path` under a name no other write uses; gives its
    // descriptor (or -1 with errno set) and its name.
    int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary) const;
    // Each gives 0 or the errno of the call that failed.
    int WriteAll(int fd, std::string_view content) const;
    int SyncFolder(const std::filesystem::path& folder) const;

    FileSystemCalls _calls;
    bool _quiet = false;
};
