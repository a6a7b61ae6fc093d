#pragma once

#include <filesystem>
#include <optional>
#include <string>

// One game per data folder: two games writing one save would each replace the other's
// progress. The lock is an advisory lock (flock) on a file in the folder, held for the whole
// run and released by the system when the process ends, however it ends.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "aisles.lock";

    // Takes the lock of `folder`; nothing when another game holds it or the lock file cannot
    // be opened, and `error` says which.
    static std::optional<DataFolderLock> Take(const std::filesystem::path& folder, std::string& error);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    // Releases the lock.
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}

    int _fd = -1;
};
