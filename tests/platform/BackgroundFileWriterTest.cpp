/*
 * Tests the order and the results of writes that BackgroundFileWriter does away from the caller. A
 * Gate placed in fsync holds the first write halfway, so contents handed over meanwhile are sure
 * to be waiting; the test submits, waits for the arrival, submits more and only then opens the
 * gate. Finished writes are matched to their submissions by ticket.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "platform/BackgroundFileWriter.h"
#include "platform/TemporaryFolder.h"

namespace {

// Holds every sync of the writer until the test opens the gate, so that the test knows a
// write is under way while it hands over more.
class Gate {
public:
    // The gate stays open from here on, so later syncs pass straight through.
    void Open() {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }
    // Waits for the gate; tells the test that a write has reached it.
    void Pass() {
        std::unique_lock lock(_mutex);
        // The arrival is announced before the wait, or the test and the writer would wait for each
        // other. Both share one condition variable, hence notify_all.
        ++_arrived;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _open; });
    }
    void WaitForArrival() {
        std::unique_lock lock(_mutex);
        // Checking the count means that an arrival before this call is not missed.
        _changed.wait(lock, [this] { return _arrived > 0; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
    int _arrived = 0;
};

// The gate is held by reference and must outlive the writer, so the tests declare it first.
FileSystemCalls HeldAt(Gate& gate) {
    FileSystemCalls calls;
    calls.fsync = [&gate, real = calls.fsync](int fd) {
        gate.Pass();
        return real(fd);
    };
    return calls;
}

} // namespace

TEST(BackgroundFileWriter, OnlyTheNewestOfTheWaitingContentsIsWrittenNext) {
    TemporaryFolder folder;
    const auto path = folder.Path() / "SaveSave.bytes";
    Gate gate;
    BackgroundFileWriter writer{AtomicFileWriter(HeldAt(gate))};

    EXPECT_EQ(writer.Submit(path, "first"), 1u);
    gate.WaitForArrival();
    writer.Submit(path, "second");
    writer.Submit(path, "third");
    const std::uint64_t newest = writer.Submit(path, "fourth");
    gate.Open();

    // Of four submissions two are written: the first was under way, and the fourth replaced the
    // second and third in the queue.
    const auto finished = writer.WaitUntilWritten();
    ASSERT_EQ(finished.size(), 2u) << "the second and third were out of date before they started";
    EXPECT_EQ(finished[0].ticket, 1u);
    EXPECT_EQ(finished[1].ticket, newest);
    EXPECT_TRUE(finished[0].result.ok && finished[1].result.ok);
    EXPECT_EQ(TemporaryFolder::ReadFile(path), "fourth");
    // WaitUntilWritten has already handed the results over, and each is given out once.
    EXPECT_TRUE(writer.TakeFinished().empty());
}

TEST(BackgroundFileWriter, AContentHandedOverIsWrittenBeforeTheWriterGoes) {
    TemporaryFolder folder;
    const auto path = folder.Path() / "data" / "SaveSave.bytes";
    Gate gate;
    {
        BackgroundFileWriter writer{AtomicFileWriter(HeldAt(gate))};
        writer.Submit(path, "old");
        gate.WaitForArrival();
        writer.Submit(path, "last words");
        // Opened before the closing brace, as the destructor waits for the pending write and would
        // otherwise hang.
        gate.Open();
    }
    EXPECT_EQ(TemporaryFolder::ReadFile(path), "last words");
}

TEST(BackgroundFileWriter, AFailedWriteComesBackWithItsReason) {
    TemporaryFolder folder;
    const auto path = folder.Path() / "SaveSave.bytes";
    TemporaryFolder::WriteFile(path, "kept");
    FileSystemCalls full;
    full.write = [](int, const void*, size_t) -> ssize_t { return errno = ENOSPC, -1; };
    BackgroundFileWriter writer{AtomicFileWriter(full).Quiet()};

    writer.Submit(path, "lost");
    const auto finished = writer.WaitUntilWritten();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FALSE(finished[0].result.ok);
    // The system's reason must survive the trip back from the background write.
    EXPECT_NE(finished[0].result.error.find(std::strerror(ENOSPC)), std::string::npos);
    EXPECT_EQ(TemporaryFolder::ReadFile(path), "kept");
}
