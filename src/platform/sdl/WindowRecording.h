#pragma once

#include <filesystem>
#include <string>

class SdlBackend;

// A recording of a windowed run as a numbered sequence of screenshots (shot_0001.png, ...), one every few
// seconds of game time, for a reader to page through what the game showed. A folder that cannot be made or
// written to is said once and the game plays on without recording.
class WindowRecording {
public:
    // Records into `folder` every `everySeconds`; an empty folder records nothing.
    WindowRecording(std::filesystem::path folder, double everySeconds);

    // After each presented frame: writes the screen when the next shot's time has come.
    void AfterFrame(const SdlBackend& window, double gameSeconds);

private:
    std::filesystem::path _folder;
    double _everySeconds;
    double _nextShot = 0.0;
    int _shots = 0;
    bool _failed = false;
};
