#include "platform/AtomicFileWriter.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "platform/Log.h"

namespace {

constexpr size_t kReadChunk = 64 * 1024;
// Enough for any number of broken copies made within one second; beyond it something is
// wrong with the folder itself.
constexpr int kMostCopiesAside = 100;
// Links pointing at links this deep are a loop, as the system itself counts them.
constexpr int kMostLinks = 40;
// Temporary names are unique within the process; a name taken anyway (a folder left by
// hand, a dead process with the same id) only moves on to the next one.
constexpr int kMostTemporaryAttempts = 100;
constexpr const char* kTemporaryMark = ".tmp-";
// The single temporary name of older builds, which a crash may have left behind.
constexpr const char* kOldTemporarySuffix = ".tmp";

std::atomic<unsigned long> temporaryCounter{0};

bool IsMissing(int error) {
    return error == ENOENT || error == ENOTDIR;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[sizeof "20380119T031407Z"];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

} // namespace

AtomicFileWriter AtomicFileWriter::Quiet() const {
    AtomicFileWriter quiet = *this;
    quiet._quiet = true;
    return quiet;
}

AtomicFileWriter::Result AtomicFileWriter::Fail(const std::string& what, int error) const {
    std::string text = what + ": " + std::strerror(error);
    if (!_quiet) Log::Error(text);
    return {false, std::move(text)};
}

std::filesystem::path AtomicFileWriter::TargetOf(const std::filesystem::path& path) const {
    std::filesystem::path target = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error) return target;
        target = link.is_absolute() ? link : FolderOf(target) / link;
    }
    return target;
}

int AtomicFileWriter::CreateTemporary(const std::filesystem::path& path,
                                      std::filesystem::path& temporary) const {
    const std::string stem = path.string() + kTemporaryMark + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < kMostTemporaryAttempts; ++attempt) {
        temporary = stem + std::to_string(temporaryCounter.fetch_add(1));
        const int fd =
            _calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kFileMode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

AtomicFileWriter::Result AtomicFileWriter::Write(const std::filesystem::path& path,
                                                 std::string_view content) const {
    const std::string what = "cannot save " + path.string();
    if (!path.has_filename()) return Fail(what + ": no file name", EINVAL);
    const std::filesystem::path target = TargetOf(path);
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return Fail(what + ": it is not a regular file", S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    }
    if (auto created = CreateFolder(FolderOf(target)); !created) return created;

    std::filesystem::path temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) return Fail(what + ": could not create " + temporary.string(), errno);

    // Until the rename the old file is untouched; all a failure has to undo is the temporary file.
    auto abandon = [&](std::string_view step, int error, bool stillOpen) {
        if (stillOpen) _calls.close(fd);
        _calls.unlink(temporary.c_str());
        return Fail(what + ": could not " + std::string(step), error);
    };
    if (const int error = WriteAll(fd, content)) return abandon("write", error, true);
    if (_calls.fsync(fd) != 0) return abandon("sync the file", errno, true);
    // Linux releases the descriptor even when close fails, so it is never closed twice.
    if (_calls.close(fd) != 0) return abandon("close the file", errno, false);
    if (_calls.rename(temporary.c_str(), target.c_str()) != 0)
        return abandon("replace the old file", errno, false);

    if (const int error = SyncFolder(FolderOf(target))) {
        return Fail(what + ": the new file is in place, but its folder could not be synced, so it may not "
                           "survive a power cut",
                    error);
    }
    return {true, {}};
}

AtomicFileWriter::Result AtomicFileWriter::WriteOutput(const std::filesystem::path& path,
                                                       std::string_view content) const {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode))
        return Write(path, content);
    const std::string what = "cannot write to " + path.string();
    const int fd = _calls.open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) return Fail(what, errno);
    const int error = WriteAll(fd, content);
    const int closed = _calls.close(fd) == 0 ? 0 : errno;
    if (error || closed) return Fail(what, error ? error : closed);
    return {true, {}};
}
int AtomicFileWriter::WriteAll(int fd, std::string_view content) const {
    while (!content.empty()) {
        const ssize_t written = _calls.write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that makes no progress would loop forever; a full disk is the likely cause.
        if (written == 0) return ENOSPC;
        content.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

int AtomicFileWriter::SyncFolder(const std::filesystem::path& folder) const {
    const int fd = _calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return errno;
    int error = 0;
    // EINVAL: the file system keeps no folder data to sync, so there is nothing to lose.
    if (_calls.fsync(fd) != 0 && errno != EINVAL) error = errno;
    _calls.close(fd);
    return error;
}

AtomicFileWriter::ReadResult AtomicFileWriter::ReadWhole(const std::filesystem::path& path,
                                                         std::size_t largest) const {
    using Status = ReadResult::Status;
    const std::string what = "cannot read " + path.string() + ": ";
    // Non-blocking, so that a pipe put where a file belongs cannot hang the game; a regular
    // file reads the same either way.
    const int fd = _calls.open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) {
        if (IsMissing(errno)) return {Status::Missing, {}, {}};
        return {Status::Unreadable, {}, what + std::strerror(errno)};
    }
    auto give = [&](ReadResult result) {
        _calls.close(fd);
        return result;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) return give({Status::Unreadable, {}, what + std::strerror(errno)});
    if (!S_ISREG(info.st_mode)) return give({Status::Unreadable, {}, what + "it is not a regular file"});
    auto tooLarge = [&] {
        return give({Status::TooLarge,
                     {},
                     path.string() + " is larger than " + std::to_string(largest / (1024 * 1024)) +
                         " MB, more than the game ever writes; it is left as it is"});
    };
    if (static_cast<std::uintmax_t>(info.st_size) > largest) return tooLarge();

    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char chunk[kReadChunk];
    while (true) {
        const ssize_t count = _calls.read(fd, chunk, sizeof chunk);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            return give({Status::Unreadable, {}, what + std::strerror(errno)});
        }
        text.append(chunk, static_cast<size_t>(count));
        // The file may be growing while it is read.
        if (text.size() > largest) return tooLarge();
    }
    return give({Status::Read, std::move(text), {}});
}

bool AtomicFileWriter::Exists(const std::filesystem::path& path) const {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) return true;
    return !IsMissing(errno);
}

AtomicFileWriter::Result AtomicFileWriter::CreateFolder(const std::filesystem::path& folder) const {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (_calls.mkdir(partial.c_str(), kFolderMode) == 0) {
            // The new folder is only an entry in its parent until the parent reaches the disk.
            if (const int error = SyncFolder(FolderOf(partial)))
                return Fail("cannot sync the folder that holds " + partial.string(), error);
        } else if (errno != EEXIST) {
            return Fail("cannot create the folder " + partial.string(), errno);
        }
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return Fail("cannot use " + folder.string() + " as a folder", error ? error.value() : ENOTDIR);
    }
    return {true, {}};
}

std::optional<std::filesystem::path> AtomicFileWriter::KeepAside(const std::filesystem::path& path) const {
    const std::string stem = path.string() + ".broken-" + UtcStamp();
    std::filesystem::path aside = stem;
    for (int copy = 2; Exists(aside); ++copy) {
        if (copy > kMostCopiesAside) {
            Fail("cannot keep " + path.string() + " aside: too many copies named " + stem, EEXIST);
            return std::nullopt;
        }
        aside = stem + "-" + std::to_string(copy);
    }
    if (_calls.rename(path.c_str(), aside.c_str()) != 0) {
        Fail("cannot keep " + path.string() + " aside as " + aside.string(), errno);
        return std::nullopt;
    }
    if (const int error = SyncFolder(FolderOf(path))) {
        Log::Warning("the copy ", aside.string(), " may not survive a power cut: ", std::strerror(error));
    }
    return aside;
}

bool AtomicFileWriter::IsTemporaryNameFor(std::string_view name, std::string_view fileName) {
    if (!name.starts_with(fileName)) return false;
    const std::string_view rest = name.substr(fileName.size());
    return rest == kOldTemporarySuffix || rest.starts_with(kTemporaryMark);
}

void AtomicFileWriter::RemoveLeftoverTemporaries(const std::filesystem::path& path) const {
    const std::filesystem::path folder = FolderOf(TargetOf(path));
    const std::string fileName = TargetOf(path).filename().string();
    std::error_code error;
    for (std::filesystem::directory_iterator entries(folder, error), end; !error && entries != end;
         entries.increment(error)) {
        const std::filesystem::directory_entry& entry = *entries;
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        // Only files: a folder of that name was not made by a writer and is left alone.
        if (!IsTemporaryNameFor(name, fileName) || !entry.is_regular_file(typeError)) continue;
        if (_calls.unlink(entry.path().c_str()) == 0) {
            Log::Info("removed ", entry.path().string(), ", left by a write that did not finish");
        }
    }
}
