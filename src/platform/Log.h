#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

// The one logger. Debug texts the game prints ("SAVE OK", "FULL CHECKOUT") go through it
// verbatim; tests can capture it with a sink.
class Log {
public:
    enum class Level { Debug, Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    // Writes one message when its level is at or above the threshold.
    static void Write(Level level, std::string_view message);
    // Messages below this level are dropped (default: Info; --verbose or AISLES_LOG=debug lowers it).
    static void SetThreshold(Level level);
    static Level Threshold();
    // Replaces where messages go (default: stderr); an empty sink restores the default.
    static void SetSink(Sink sink);

    template <class... Args>
    static void Debug(const Args&... args) {
        Format(Level::Debug, args...);
    }
    template <class... Args>
    static void Info(const Args&... args) {
        Format(Level::Info, args...);
    }
    template <class... Args>
    static void Warning(const Args&... args) {
        Format(Level::Warning, args...);
    }
    template <class... Args>
    static void Error(const Args&... args) {
        Format(Level::Error, args...);
    }

private:
    template <class... Args>
    static void Format(Level level, const Args&... args) {
        if (level < Threshold()) return;
        std::ostringstream text;
        (text << ... << args);
        Write(level, text.str());
    }
};
