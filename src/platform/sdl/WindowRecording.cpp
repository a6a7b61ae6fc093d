/*
 * Saves a screenshot whenever game time reaches the next due moment, and stops for good after the
 * first folder or write error.
 */
#include "platform/sdl/WindowRecording.h"

#include <cstdio>
#include <system_error>

#include "platform/Log.h"
#include "platform/sdl/SdlBackend.h"

WindowRecording::WindowRecording(std::filesystem::path folder, double everySeconds)
    : _folder(std::move(folder)), _everySeconds(everySeconds) {
    if (_folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error) {
        Log::Error("Recording: cannot make the folder ", _folder.string(), ": ", error.message(),
                   "; nothing is recorded");
        _failed = true;
    }
}

void WindowRecording::AfterFrame(const SdlBackend& window, double gameSeconds) {
    if (_folder.empty() || _failed || gameSeconds < _nextShot) return;
    // Steps from the due time, not from gameSeconds: with 5 seconds, shots fall due at 0, 5 and
    // 10, and after a long jump late ones follow one per call.
    _nextShot += _everySeconds;
    char name[32];
    std::snprintf(name, sizeof name, "shot_%04d.png", ++_shots);
    std::string error;
    if (!window.SaveScreenshot(_folder / name, error)) {
        Log::Error("Recording: cannot write ", (_folder / name).string(), ": ", error, "; recording stops");
        _failed = true;
    }
}
