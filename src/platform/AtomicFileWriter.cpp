#include "platform/AtomicFileWriter.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/Log.h"

namespace {

constexpr size_t kReadChunk = 64 * 1024;
// Enough for any number of broken copies made within one second; beyond it something is
// wrong with the folder itself.
constexpr int kMostCopiesAside = 100;

AtomicFileWriter::Result Failure(const std::string& what, int error) {
    std::string text = what + ": " + std::strerror(error);
    Log::Error(text);
    return {false, std::move(text)};
}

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

AtomicFileWriter::Result AtomicFileWriter::Write(const std::filesystem::path& path,
                                                 std::string_view content) const {
    const std::string what = "cannot save " + path.string();
    if (!path.has_filename()) return Failure(what + ": no file name", EINVAL);
    if (auto created = CreateFolder(FolderOf(path)); !created) return created;

    const auto temporary = TemporaryPathFor(path);
    const int fd =
        _calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, kFileMode);
    if (fd < 0) return Failure(what + ": could not create " + temporary.string(), errno);

    // Until the rename the old file is untouched; all a failure has to undo is the temporary file.
    auto abandon = [&](std::string_view step, int error, bool stillOpen) {
        if (stillOpen) _calls.close(fd);
        _calls.unlink(temporary.c_str());
        return Failure(what + ": could not " + std::string(step), error);
    };
    if (const int error = WriteAll(fd, content)) return abandon("write", error, true);
    if (_calls.fsync(fd) != 0) return abandon("sync the file", errno, true);
    // Linux releases the descriptor even when close fails, so it is never closed twice.
    if (_calls.close(fd) != 0) return abandon("close the file", errno, false);
    if (_calls.rename(temporary.c_str(), path.c_str()) != 0)
        return abandon("replace the old file", errno, false);

    if (const int error = SyncFolder(FolderOf(path))) {
        return Failure(what + ": the new file is in place, but its folder could not be synced, so it may not "
                              "survive a power cut",
                       error);
    }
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

std::optional<std::string> AtomicFileWriter::Read(const std::filesystem::path& path) const {
    const int fd = _calls.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        if (!IsMissing(errno)) Failure("cannot read " + path.string(), errno);
        return std::nullopt;
    }
    std::string text;
    char chunk[kReadChunk];
    while (true) {
        const ssize_t count = _calls.read(fd, chunk, sizeof chunk);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            _calls.close(fd);
            Failure("cannot read " + path.string(), error);
            return std::nullopt;
        }
        text.append(chunk, static_cast<size_t>(count));
    }
    _calls.close(fd);
    return text;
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
        if (_calls.mkdir(partial.c_str(), kFolderMode) != 0 && errno != EEXIST) {
            return Failure("cannot create the folder " + partial.string(), errno);
        }
    }
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return Failure("cannot use " + folder.string() + " as a folder", error ? error.value() : ENOTDIR);
    }
    return {true, {}};
}

std::optional<std::filesystem::path> AtomicFileWriter::KeepAside(const std::filesystem::path& path) const {
    const std::string stem = path.string() + ".broken-" + UtcStamp();
    std::filesystem::path aside = stem;
    for (int copy = 2; Exists(aside); ++copy) {
        if (copy > kMostCopiesAside) {
            Failure("cannot keep " + path.string() + " aside: too many copies named " + stem, EEXIST);
            return std::nullopt;
        }
        aside = stem + "-" + std::to_string(copy);
    }
    if (_calls.rename(path.c_str(), aside.c_str()) != 0) {
        Failure("cannot keep " + path.string() + " aside as " + aside.string(), errno);
        return std::nullopt;
    }
    if (const int error = SyncFolder(FolderOf(path))) {
        Log::Warning("the copy ", aside.string(), " may not survive a power cut: ", std::strerror(error));
    }
    return aside;
}

std::filesystem::path AtomicFileWriter::TemporaryPathFor(const std::filesystem::path& path) {
    auto temporary = path;
    temporary += ".tmp";
    return temporary;
}
