#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/AtomicFileWriter.h"

// Writes files on a thread of its own, so that syncing a file to disk never holds up a
// frame. The game thread hands over finished bytes (Submit) and later collects what became of
// them (TakeFinished); the writer thread touches nothing but those bytes and the file system.
// When a newer content arrives while one is being written, only the newest is written next:
// a save that is already out of date is skipped, never written after a newer one. Nothing
// handed over is lost: WaitUntilWritten and the destructor wait for the last write.
class BackgroundFileWriter {
public:
    // One write that has ended, under the number Submit gave it.
    struct Finished {
        std::uint64_t ticket = 0;
        AtomicFileWriter::Result result;
    };

    explicit BackgroundFileWriter(AtomicFileWriter files = AtomicFileWriter());
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;
    // Waits for the write under way and the one waiting, then ends the thread.
    ~BackgroundFileWriter();

    // Queues `content` for `path`, replacing a queued content that has not started; gives the
    // write's ticket (counting from 1). The thread starts on the first call.
    std::uint64_t Submit(std::filesystem::path path, std::string content);
    // The writes that ended since the last call, oldest first; skipped contents do not appear.
    std::vector<Finished> TakeFinished();
    // Blocks until nothing is queued or being written, then gives what TakeFinished would.
    std::vector<Finished> WaitUntilWritten();
    // Replaces the file system calls once the writes under way are done (tests make them fail).
    void SetFiles(AtomicFileWriter files);

private:
    struct Job {
        std::uint64_t ticket = 0;
        std::filesystem::path path;
        std::string content;
    };

    void Run();

    std::mutex _mutex;
    std::condition_variable _changed;
    AtomicFileWriter _files;
    std::optional<Job> _queued;
    bool _writing = false;
    bool _stopping = false;
    std::uint64_t _lastTicket = 0;
    std::vector<Finished> _finished;
    std::thread _thread;
};
