#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

// The system calls the file writer makes, one field per call. The defaults are the real
// POSIX calls; tests swap single ones to make a disk fill up, fail or die mid-write.
struct FileSystemCalls {
    std::function<int(const char* path, int flags, mode_t mode)> open =
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    std::function<ssize_t(int fd, void* buffer, size_t size)> read = ::read;
    std::function<ssize_t(int fd, const void* data, size_t size)> write = ::write;
    std::function<int(int fd)> fsync = ::fsync;
    std::function<int(int fd)> close = ::close;
    std::function<int(const char* from, const char* to)> rename = ::rename;
    std::function<int(const char* path)> unlink = ::unlink;
    std::function<int(const char* path, mode_t mode)> mkdir = ::mkdir;
};
