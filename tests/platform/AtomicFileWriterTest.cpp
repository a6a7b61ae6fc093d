/*
 * Tests that a file written by AtomicFileWriter holds either its old or its new content, whatever
 * fails or dies on the way. FileSystemCalls is a set of replaceable functions that start out as
 * the real system calls; a test swaps some of them to return errors, shorten writes, record
 * descriptors or kill the process, and hands the set to the writer. The kill tests first count the
 * calls of one complete write and then fork a child for each of them. The remaining tests use real
 * folders, links, pipes and devices to pin down reading, keeping broken copies and clearing
 * leftovers.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "platform/AtomicFileWriter.h"
#include "platform/TemporaryFolder.h"

namespace {

// Differs from NewContent in both length and letters, so a mixture or a cut-off file equals
// neither.
const std::string kOldContent(300 * 1024, 'o');

std::string NewContent() {
    std::string content(1024 * 1024, '\0');
    // The repeating alphabet makes a lost or repeated chunk show up, unless its length is a
    // multiple of 26.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>('a' + i % 26);
    return content;
}

// Lets a replaced call single out the temporary file, since the writer also opens folders through
// the same function.
bool IsTemporary(const char* path) {
    const std::filesystem::path name = std::filesystem::path(path).filename();
    return AtomicFileWriter::IsTemporaryNameFor(name.string(), "SaveSave.bytes");
}

// The temporary files of writes of `path` still in its folder.
int TemporariesBeside(const std::filesystem::path& path) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        if (AtomicFileWriter::IsTemporaryNameFor(entry.path().filename().string(), path.filename().string()))
            ++count;
    }
    return count;
}

struct FailingStep {
    const char* name;
    std::function<void(FileSystemCalls&)> inject;
};

// Each case breaks one call of a write the way a full or failing disk does.
const std::vector<FailingStep>& FailingSteps() {
    static const std::vector<FailingStep> steps = {
        {"create the temporary file",
         [](FileSystemCalls& calls) {
             // The real call is captured before the member is overwritten, so the replacement can
             // still pass other paths on to it.
             calls.open = [real = calls.open](const char* path, int flags, mode_t mode) {
                 if (IsTemporary(path)) return errno = EACCES, -1;
                 return real(path, flags, mode);
             };
         }},
        {"write on a full disk",
         [](FileSystemCalls& calls) {
             calls.write = [](int, const void*, size_t) -> ssize_t { return errno = ENOSPC, -1; };
         }},
        {"I/O error after a short write",
         [](FileSystemCalls& calls) {
             // The flag is shared because std::function may be copied along with the calls, and
             // every copy must see the same first write.
             auto first = std::make_shared<bool>(true);
             calls.write = [real = calls.write, first](int fd, const void* data, size_t size) -> ssize_t {
                 if (!*first) return errno = EIO, -1;
                 *first = false;
                 // Half of the data really lands, so the failure that follows leaves a partly
                 // filled temporary file to clean up.
                 return real(fd, data, size / 2);
             };
         }},
        {"write that makes no progress",
         [](FileSystemCalls& calls) { calls.write = [](int, const void*, size_t) -> ssize_t { return 0; }; }},
        {"sync the file", [](FileSystemCalls& calls) { calls.fsync = [](int) { return errno = EIO, -1; }; }},
        {"close the file",
         [](FileSystemCalls& calls) {
             // The descriptor is really closed before the error is returned, so the test itself
             // leaks none.
             calls.close = [real = calls.close](int fd) {
                 real(fd);
                 return errno = EIO, -1;
             };
         }},
        {"rename over the old file",
         [](FileSystemCalls& calls) {
             // By now the temporary file is complete, so this case shows that it is removed even
             // when only the last move fails.
             calls.rename = [](const char*, const char*) { return errno = EIO, -1; };
         }},
    };
    return steps;
}

} // namespace

TEST(AtomicFileWriter, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    for (const auto& step : FailingSteps()) {
        // Without an old file a failed write must leave the folder empty, so a partial first save
        // cannot pass for a real one.
        for (const bool hadOldFile : {true, false}) {
            SCOPED_TRACE(std::string(step.name) + (hadOldFile ? ", over an old file" : ", first write"));
            TemporaryFolder folder;
            const auto path = folder.Path() / "SaveSave.bytes";
            if (hadOldFile) TemporaryFolder::WriteFile(path, kOldContent);
            FileSystemCalls calls;
            step.inject(calls);

            const auto result = AtomicFileWriter(calls).Write(path, NewContent());

            EXPECT_FALSE(result.ok);
            EXPECT_NE(result.error.find(path.string()), std::string::npos) << result.error;
            if (hadOldFile) {
                EXPECT_EQ(folder.Names(), std::set<std::string>{"SaveSave.bytes"});
                EXPECT_TRUE(TemporaryFolder::ReadFile(path) == kOldContent);
            } else {
                EXPECT_TRUE(folder.Names().empty());
            }
        }
    }
}

TEST(AtomicFileWriter, FolderSyncFailureIsReportedAlthoughTheNewFileIsInPlace) {
    TemporaryFolder folder;
    const auto path = folder.Path() / "prefs.json";
    // Remembers which descriptor belongs to the folder, as fsync is given only a number.
    // O_DIRECTORY in the open flags tells the folder from the temporary file.
    auto folderFd = std::make_shared<int>(-1);
    FileSystemCalls calls;
    calls.open = [real = calls.open, folderFd](const char* name, int flags, mode_t mode) {
        const int fd = real(name, flags, mode);
        if (flags & O_DIRECTORY) *folderFd = fd;
        return fd;
    };
    calls.fsync = [real = calls.fsync, folderFd](int fd) {
        // Syncs of other descriptors succeed, so the write gets past the file's own sync and the
        // rename before it fails.
        if (fd == *folderFd) return errno = EIO, -1;
        return real(fd);
    };

    EXPECT_FALSE(AtomicFileWriter(calls).Write(path, "new").ok);
    EXPECT_EQ(TemporaryFolder::ReadFile(path), "new");
}

TEST(AtomicFileWriter, ShortAndInterruptedWritesStillWriteEverything) {
    TemporaryFolder folder;
    const auto path = folder.Path() / "data" / "nested" / "file.json";
    auto interrupted = std::make_shared<bool>(false);
    FileSystemCalls calls;
    // Every odd call is interrupted and every even one takes at most 1000 bytes, so the 1,048,576
    // bytes need at least 1049 real writes, each after an EINTR. A writer that gave up on EINTR or
    // skipped the unwritten rest would fail the comparison below.
    calls.write = [real = calls.write, interrupted](int fd, const void* data, size_t size) -> ssize_t {
        *interrupted = !*interrupted;
        if (*interrupted) return errno = EINTR, -1;
        return real(fd, data, std::min<size_t>(size, 1000));
    };
    const std::string content = NewContent();

    ASSERT_TRUE(AtomicFileWriter(calls).Write(path, content).ok);

    EXPECT_TRUE(TemporaryFolder::ReadFile(path) == content);
    // Both missing folders are made by the write itself and must be open to their owner only,
    // whichever level they are on.
    EXPECT_EQ(std::filesystem::status(path.parent_path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::status(folder.Path() / "data").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_EQ(TemporariesBeside(path), 0);
}

namespace {

// Counts every system call of a write and kills the process just before call `dieAt`;
// writes go in chunks so that a kill can land between two of them.
FileSystemCalls DyingAt(int dieAt, int* counter) {
    // With 1 MiB of content this gives at least 16 write calls, and so as many places to die
    // between chunks.
    constexpr size_t kChunk = 64 * 1024;
    const FileSystemCalls real;
    auto tick = [dieAt, counter] {
        // The count is compared before it goes up, so 0 dies before the first call and -1 never
        // matches. SIGKILL cannot be caught, so no destructor or cleanup of the writer runs, as in
        // a real crash.
        if ((*counter)++ == dieAt) raise(SIGKILL);
    };
    FileSystemCalls calls;
    // Everything is captured by value except the counter, which stays a pointer: the caller's int
    // must outlive the returned calls.
    calls.open = [=](const char* path, int flags, mode_t mode) {
        return tick(), real.open(path, flags, mode);
    };
    calls.write = [=](int fd, const void* data, size_t size) {
        return tick(), real.write(fd, data, std::min(size, kChunk));
    };
    calls.fsync = [=](int fd) { return tick(), real.fsync(fd); };
    calls.close = [=](int fd) { return tick(), real.close(fd); };
    calls.rename = [=](const char* from, const char* to) { return tick(), real.rename(from, to); };
    calls.unlink = [=](const char* path) { return tick(), real.unlink(path); };
    calls.mkdir = [=](const char* path, mode_t mode) { return tick(), real.mkdir(path, mode); };
    return calls;
}

// Kills a writing child at every one of its system calls in turn; after each death the file
// must hold exactly the old content or exactly the new one.
void ExpectOldOrNewAfterKillAtEveryStep(bool hadOldFile) {
    TemporaryFolder folder;
    const std::string newContent = NewContent();
    // Each run gets a folder of its own, so every child starts from the same state as the counting
    // run and makes the same sequence of calls.
    auto pathFor = [&](const std::string& run) { return folder.Path() / run / "saves" / "SaveSave.bytes"; };
    auto prepare = [&](const std::filesystem::path& path) {
        // For a first write not even the parent folders exist, so the kills also land between the
        // mkdir calls.
        if (!hadOldFile) return;
        std::filesystem::create_directories(path.parent_path());
        TemporaryFolder::WriteFile(path, kOldContent);
    };

    int steps = 0;
    const auto counted = pathFor("count");
    prepare(counted);
    // A full write that is never killed only counts the calls. The loop below relies on that
    // number to reach each of them once.
    ASSERT_TRUE(AtomicFileWriter(DyingAt(-1, &steps)).Write(counted, newContent).ok);
    ASSERT_GT(steps, 10);

    int keptOld = 0;
    int gotNew = 0;
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE("killed before system call " + std::to_string(step) + " of " + std::to_string(steps));
        const auto path = pathFor("run" + std::to_string(step));
        prepare(path);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int counter = 0;
            AtomicFileWriter(DyingAt(step, &counter)).Write(path, newContent);
            // Leaves without running destructors, as the child's copy of TemporaryFolder must not
            // clean up the folder the parent still uses.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that ended normally made fewer calls than the counting run, and its step would
        // have tested nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // No file is the old state of a first write, so it counts as kept; where there was an old
        // file it is a failure.
        if (!std::filesystem::exists(path)) {
            EXPECT_FALSE(hadOldFile) << "the old file vanished";
            ++keptOld;
            continue;
        }
        const std::string content = TemporaryFolder::ReadFile(path);
        if (hadOldFile && content == kOldContent) {
            ++keptOld;
        } else {
            EXPECT_TRUE(content == newContent) << "torn file of " << content.size() << " bytes";
            ++gotNew;
        }
        // A leftover temporary file from the dead writer must not stand in the way of the next
        // save, and the next start clears it away.
        ASSERT_TRUE(AtomicFileWriter().Write(path, "after the crash").ok);
        EXPECT_EQ(TemporaryFolder::ReadFile(path), "after the crash");
        AtomicFileWriter().RemoveLeftoverTemporaries(path);
        EXPECT_EQ(TemporariesBeside(path), 0);
    }
    // Both outcomes must occur, or the kills all fell on one side of the rename and the test
    // proved little.
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(gotNew, 0);
}

} // namespace

TEST(AtomicFileWriter, KilledWriterLeavesTheOldOrTheNewFile) {
    ExpectOldOrNewAfterKillAtEveryStep(true);
}

TEST(AtomicFileWriter, KilledFirstWriteLeavesNoFileOrTheNewFile) {
    ExpectOldOrNewAfterKillAtEveryStep(false);
}

TEST(AtomicFileWriter, ReadTellsMissingFromUnreadable) {
    using Status = AtomicFileWriter::ReadResult::Status;
    TemporaryFolder folder;
    const AtomicFileWriter files;
    const auto missing = folder.Path() / "missing.json";
    EXPECT_EQ(files.ReadWhole(missing).status, Status::Missing);
    EXPECT_FALSE(files.Exists(missing));
    // A missing parent folder counts as a missing file too, not as an error.
    EXPECT_FALSE(files.Exists(folder.Path() / "missing" / "below.json"));

    const auto unreadable = folder.Path() / "folder.json";
    std::filesystem::create_directory(unreadable);
    // A folder in the file's place exists but cannot be read. Telling this from Missing matters to
    // a caller that would otherwise start afresh over something that is there.
    EXPECT_EQ(files.ReadWhole(unreadable).status, Status::Unreadable);
    EXPECT_TRUE(files.Exists(unreadable));
    const auto pipe = folder.Path() / "pipe.json";
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(files.ReadWhole(pipe).status, Status::Unreadable) << "a pipe would hang the start";

    const auto empty = folder.Path() / "empty.json";
    TemporaryFolder::WriteFile(empty, "");
    // An empty file is a successful read with no text, so callers must look at the status and not
    // at whether the text is empty.
    EXPECT_EQ(files.ReadWhole(empty).status, Status::Read);
    EXPECT_EQ(files.ReadWhole(empty).text, "");
    const std::string content = NewContent();
    TemporaryFolder::WriteFile(empty, content);
    EXPECT_TRUE(files.ReadWhole(empty).text == content);
}

TEST(AtomicFileWriter, KeepAsideNeverOverwritesAnEarlierCopy) {
    TemporaryFolder folder;
    const AtomicFileWriter files;
    const auto path = folder.Path() / "SaveSave.bytes";
    TemporaryFolder::WriteFile(path, "first broken");
    const auto first = files.KeepAside(path);
    TemporaryFolder::WriteFile(path, "second broken");
    // The two calls may come within the same instant, so the names must differ even then.
    const auto second = files.KeepAside(path);

    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(first->filename().string().starts_with("SaveSave.bytes.broken-"));
    EXPECT_EQ(TemporaryFolder::ReadFile(*first), "first broken");
    EXPECT_EQ(TemporaryFolder::ReadFile(*second), "second broken");
    // The broken file is moved and not copied, which leaves its name free for the next save.
    EXPECT_FALSE(files.Exists(path));
}

TEST(AtomicFileWriter, FolderThatIsAFileIsAClearError) {
    TemporaryFolder folder;
    TemporaryFolder::WriteFile(folder.Path() / "blocker", "x");
    const auto result = AtomicFileWriter().Write(folder.Path() / "blocker" / "inner" / "file.json", "x");
    EXPECT_FALSE(result.ok);
    // The error has to name the path element that stands in the way, although the folder that was
    // asked for lies below it.
    EXPECT_NE(result.error.find("blocker"), std::string::npos) << result.error;
}

TEST(AtomicFileWriter, ASaveThatIsALinkIsWrittenThroughItsTarget) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "elsewhere");
    const auto target = folder.Path() / "elsewhere" / "real.bytes";
    TemporaryFolder::WriteFile(target, "old");
    const auto link = folder.Path() / "SaveSave.bytes";
    // A relative link target is resolved from the link's own folder, not from the working
    // directory.
    std::filesystem::create_symlink("elsewhere/real.bytes", link);

    ASSERT_TRUE(AtomicFileWriter().Write(link, "new").ok);
    // A rename onto the link's own name would replace the link with a plain file and leave the
    // target old.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TemporaryFolder::ReadFile(target), "new");
    // Nothing else may stay beside the link.
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"SaveSave.bytes", "elsewhere"}));
}

TEST(AtomicFileWriter, ALeftoverTemporaryNeverStopsASaveEvenAsAFolder) {
    TemporaryFolder folder;
    const auto path = folder.Path() / "SaveSave.bytes";
    // What a writer of the old single temporary name left, or a folder someone made there.
    std::filesystem::create_directory(folder.Path() / "SaveSave.bytes.tmp");
    TemporaryFolder::WriteFile(folder.Path() / "SaveSave.bytes.tmp-1-0", "dead writer");

    // Neither leftover may block the write, so it cannot depend on one fixed temporary name being
    // free.
    ASSERT_TRUE(AtomicFileWriter().Write(path, "saved").ok);
    EXPECT_EQ(TemporaryFolder::ReadFile(path), "saved");
    AtomicFileWriter().RemoveLeftoverTemporaries(path);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"SaveSave.bytes", "SaveSave.bytes.tmp"}))
        << "the dead writer's file goes, the folder is not ours to remove";
}

TEST(AtomicFileWriter, EveryNewFolderIsSyncedInItsParent) {
    TemporaryFolder folder;
    // Maps each descriptor to the path it was last opened with. Numbers are reused after a close,
    // so a later open overwrites the entry.
    auto opened = std::make_shared<std::map<int, std::string>>();
    auto synced = std::make_shared<std::set<std::string>>();
    FileSystemCalls calls;
    calls.open = [real = calls.open, opened](const char* path, int flags, mode_t mode) {
        const int fd = real(path, flags, mode);
        if (fd >= 0) (*opened)[fd] = path;
        return fd;
    };
    calls.fsync = [real = calls.fsync, opened, synced](int fd) {
        // Recording the path here is what lets the checks below ask for folders by name.
        synced->insert((*opened)[fd]);
        return real(fd);
    };

    ASSERT_TRUE(AtomicFileWriter(calls).CreateFolder(folder.Path() / "a" / "b" / "c").ok);
    // A new folder is an entry in its parent, and that entry may be lost in a power cut until the
    // parent is synced: making c needs a sync of b, and so on up to the existing folder.
    for (const auto& parent : {folder.Path(), folder.Path() / "a", folder.Path() / "a" / "b"})
        EXPECT_TRUE(synced->contains(parent.string())) << parent;
    EXPECT_FALSE(synced->contains(folder.Path().parent_path().string())) << "only where a folder was made";
}

TEST(AtomicFileWriter, OutputsThatAreNotFilesAreWrittenToNotReplaced) {
    TemporaryFolder folder;
    const auto pipe = folder.Path() / "report.fifo";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    // Opening either end of a pipe waits for the other, so the reader needs its own thread. Its
    // ReadFile returns when the writer closes the pipe.
    std::thread reader([&] { received = TemporaryFolder::ReadFile(pipe); });
    ASSERT_TRUE(AtomicFileWriter().WriteOutput(pipe, "{\"seconds\":1}\n").ok);
    reader.join();
    EXPECT_EQ(received, "{\"seconds\":1}\n");
    // A temporary file renamed over the pipe would leave the reader waiting and turn the pipe into
    // a plain file.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"report.fifo"});

    // This Linux device fails every write with ENOSPC, which shows that errors are reported on the
    // direct path too.
    const auto full = AtomicFileWriter().Quiet().WriteOutput("/dev/full", "x");
    EXPECT_FALSE(full.ok);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));

    const auto file = folder.Path() / "report.json";
    // With no such file yet, WriteOutput makes a plain one.
    ASSERT_TRUE(AtomicFileWriter().WriteOutput(file, "a file").ok);
    EXPECT_EQ(TemporaryFolder::ReadFile(file), "a file");
}

TEST(AtomicFileWriter, AFileFarLargerThanOursIsNotRead) {
    TemporaryFolder folder;
    const auto path = folder.Path() / "huge.json";
    TemporaryFolder::WriteFile(path, "{}");
    // Growing the file this way normally takes no disk space for the added zeros, so the test
    // stays cheap. One byte over the limit is enough to be refused.
    std::filesystem::resize_file(path, AtomicFileWriter::kLargestFile + 1);
    const auto read = AtomicFileWriter().ReadWhole(path);
    EXPECT_EQ(read.status, AtomicFileWriter::ReadResult::Status::TooLarge);
    EXPECT_TRUE(read.text.empty());
    // Refusing to read must not shorten or remove the file.
    EXPECT_EQ(std::filesystem::file_size(path), AtomicFileWriter::kLargestFile + 1);
}
