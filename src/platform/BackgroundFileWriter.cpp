/*
 * Hands file contents from the game thread to one writer thread through a single slot, _queued,
 * and brings the results back in _finished. All shared state is guarded by _mutex, and one
 * condition variable serves both directions. The write itself runs with the mutex released, so
 * Submit and TakeFinished do not wait for the disk.
 */
#include "platform/BackgroundFileWriter.h"

#include <utility>

BackgroundFileWriter::BackgroundFileWriter(AtomicFileWriter files) : _files(std::move(files)) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::unique_lock lock(_mutex);
        // Stopping is announced only once the slot is empty and no write runs, so Run has nothing
        // left to do when it sees _stopping.
        _changed.wait(lock, [this] { return !_queued && !_writing; });
        _stopping = true;
    }
    _changed.notify_all();
    if (_thread.joinable()) _thread.join();
}

std::uint64_t BackgroundFileWriter::Submit(std::filesystem::path path, std::string content) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(_mutex);
        ticket = ++_lastTicket;
        // With ticket 1 being written, tickets 2 and 3 leave only 3 in the slot, and the results
        // list 1 and 3.
        _queued = Job{ticket, std::move(path), std::move(content)};
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _changed.notify_all();
    return ticket;
}

std::vector<BackgroundFileWriter::Finished> BackgroundFileWriter::TakeFinished() {
    std::lock_guard lock(_mutex);
    return std::exchange(_finished, {});
}

std::vector<BackgroundFileWriter::Finished> BackgroundFileWriter::WaitUntilWritten() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return !_queued && !_writing; });
    return std::exchange(_finished, {});
}

void BackgroundFileWriter::SetFiles(AtomicFileWriter files) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return !_queued && !_writing; });
    _files = std::move(files);
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return _queued || _stopping; });
        if (!_queued) return;
        Job job = std::move(*_queued);
        // Emptied before the lock is released, so that a Submit during the write fills the slot
        // and is not wiped afterwards.
        _queued.reset();
        _writing = true;
        // The calls are copied, so that the write runs without the lock and SetFiles waits
        // for it instead of changing them under its feet.
        const AtomicFileWriter files = _files;
        lock.unlock();
        AtomicFileWriter::Result result = files.Write(job.path, job.content);
        lock.lock();
        _writing = false;
        _finished.push_back({job.ticket, std::move(result)});
        _changed.notify_all();
    }
}
