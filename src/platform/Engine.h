#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/ComponentRegistry.h"
#include "platform/Input.h"
#include "platform/PrefabLibrary.h"
#include "platform/Scene.h"

class AudioDevice;
class DeviceClock;
class HostBridge;
class PreferenceStore;
class RandomStream;
class Scheduler;

// How an engine is set up for one run of the game.
struct EngineOptions {
    std::filesystem::path dataFolder;
    uint64_t seed = 0;
    int64_t clockOffsetSeconds = 0;
    // The device clock follows the simulated frame time (headless) instead of the wall.
    bool simulatedClock = false;
    // The language code to speak for this run only (--lang); empty: the player's or the desktop's.
    std::string language;
};

// A request to end the run, made by game code that cannot go on safely.
struct ExitRequest {
    // The status of a run that could not start or go on safely.
    static constexpr int kCannotGoOn = 1;
    // The process exit status.
    int status = 0;
    // One line for the player: what went wrong and what was left as it was.
    std::string reason;
};

// The engine layer as one object: the world, its templates, the frame loop and the
// services the game reaches from anywhere (preferences, clock, random streams, the
// scheduler of delayed calls and tweens, the host). One Engine exists per run; game code
// reaches it through Current(), which is set while the engine lives, so each test can
// make a fresh one.
class Engine {
public:
    explicit Engine(const EngineOptions& options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();
    static bool Exists();

    Scene& scene() { return _scene; }
    ComponentRegistry& components() { return _components; }
    PrefabLibrary& prefabs() { return _prefabs; }
    Scheduler& scheduler() { return *_scheduler; }
    PreferenceStore& preferences() { return *_preferences; }
    DeviceClock& clock() { return *_clock; }
    // Everything that changes the game state draws from here (tips, prizes, events).
    RandomStream& random() { return *_gameRandom; }
    // Everything that only changes looks draws from here (car bodies, emoji, mice).
    RandomStream& looksRandom() { return *_looksRandom; }
    HostBridge& host() { return *_host; }
    // This frame's input, filled by the backend before the frame and cleared after it.
    Input& input() { return _input; }
    Screen& screen() { return _screen; }
    // A tap by a built-in player (autoplay, the tutorial's follower): the finger goes down at the start of
    // the next frame and up at the start of the one after, through the same input as a real finger.
    void QueueTap(Vector2 position, int pointerId = 0);
    void SetHost(std::unique_ptr<HostBridge> host);
    // Where sounds go: a silent device until the window opens a real one.
    AudioDevice& audio() { return *_audio; }
    // Replaces the sound device; only before a scene loads, as players hold its channels.
    void SetAudio(std::unique_ptr<AudioDevice> audio);
    const std::filesystem::path& dataFolder() const { return _dataFolder; }
    // The language code given for this run, or empty.
    const std::string& language() const { return _language; }

    // One frame: component Start/Update, then delayed calls and tweens, then the removal
    // of destroyed objects. The game clock advances with it when it is simulated.
    void Frame(float deltaTime);
    // Seconds of game time since the engine started, and of the last frame.
    double time() const { return _time; }
    float deltaTime() const { return _deltaTime; }
    uint64_t frameCount() const { return _frameCount; }

    // Asks the program to end before the next frame; the first request holds.
    void RequestExit(int status, std::string reason);
    // The request to end the run, if any was made.
    const std::optional<ExitRequest>& exitRequest() const { return _exitRequest; }

    // Replaces the world with a scene's roots (or adds them); false when it is missing.
    bool LoadScene(std::string_view name, bool additive = false);
    // Delivers a message by object and method name to every component of the first active
    // object with that name; false when nothing took it.
    bool SendMessage(std::string_view objectName, std::string_view method, std::string_view argument = {});

    // The one object of type T for this run, made on first use and gone with the engine
    // (the shared pools and queues of the simulation).
    template <class T>
    T& Shared() {
        auto& slot = _shared[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // The frame rate the game asks for; the window backend honours it.
    int targetFrameRate = 60;

private:
    std::filesystem::path _dataFolder;
    std::string _language;
    Scene _scene;
    ComponentRegistry _components;
    PrefabLibrary _prefabs;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<PreferenceStore> _preferences;
    std::unique_ptr<DeviceClock> _clock;
    std::unique_ptr<RandomStream> _gameRandom;
    std::unique_ptr<RandomStream> _looksRandom;
    std::unique_ptr<HostBridge> _host;
    std::unique_ptr<AudioDevice> _audio;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _shared;
    Input _input;
    // Pointer events of the coming frames, one list per frame, queued by QueueTap.
    std::deque<std::vector<PointerEvent>> _queuedPointers;
    Screen _screen;
    std::optional<ExitRequest> _exitRequest;
    double _time = 0.0;
    float _deltaTime = 0.0f;
    uint64_t _frameCount = 0;
};
