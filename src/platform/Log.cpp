#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

Log::Level InitialThreshold() {
    const char* env = std::getenv("AISLES_LOG");
    if (env && std::strcmp(env, "debug") == 0) return Log::Level::Debug;
    if (env && std::strcmp(env, "warning") == 0) return Log::Level::Warning;
    if (env && std::strcmp(env, "error") == 0) return Log::Level::Error;
    return Log::Level::Info;
}

Log::Level threshold = InitialThreshold();
Log::Sink sink;
// Messages may come from a helper thread (the file writer's callers report from the game
// thread, but nothing stops another thread from logging); lines never interleave.
std::recursive_mutex writing;

const char* LevelName(Log::Level level) {
    switch (level) {
    case Log::Level::Debug:
        return "debug";
    case Log::Level::Info:
        return "info";
    case Log::Level::Warning:
        return "warning";
    case Log::Level::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Log::Write(Level level, std::string_view message) {
    if (level < threshold) return;
    std::lock_guard lock(writing);
    if (sink) {
        sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetThreshold(Level level) {
    threshold = level;
}

Log::Level Log::Threshold() {
    return threshold;
}

void Log::SetSink(Sink newSink) {
    sink = std::move(newSink);
}
