/*
 * Owns the world and its services and drives them one frame at a time. The constructor publishes
 * the engine through a file-wide pointer, which Current() hands to game code, and registers the
 * component types that templates are built from. Frame feeds queued taps into the input, moves the
 * clocks, updates the scene, ticks the scheduler, removes destroyed objects and clears the input,
 * in that order.
 */
#include "platform/Engine.h"

#include <cassert>

#include "platform/DesktopHost.h"
#include "platform/DeviceClock.h"
#include "platform/EngineComponents.h"
#include "platform/NullAudioDevice.h"
#include "platform/PreferenceStore.h"
#include "platform/RandomStream.h"
#include "platform/Scheduler.h"

namespace {
Engine* current = nullptr;
}

// The prefab library takes the scene and the component registry by reference, so both must stay
// declared before it in the class.
Engine::Engine(const EngineOptions& options)
    : _dataFolder(options.dataFolder), _language(options.language), _prefabs(_scene, _components),
      _scheduler(std::make_unique<Scheduler>()),
      _preferences(std::make_unique<PreferenceStore>(options.dataFolder)),
      _clock(std::make_unique<DeviceClock>(options.clockOffsetSeconds, options.simulatedClock
                                                                           ? DeviceClock::Mode::Simulated
                                                                           : DeviceClock::Mode::Device)),
      _gameRandom(std::make_unique<RandomStream>(RandomStream::ForGame(options.seed))),
      _looksRandom(std::make_unique<RandomStream>(RandomStream::ForLooks(options.seed))),
      _host(std::make_unique<DesktopHost>()), _audio(std::make_unique<NullAudioDevice>()) {
    assert(current == nullptr && "one engine at a time");
    current = this;
    RegisterEngineComponents(_components);
}

Engine::~Engine() {
    // Tweens and delayed calls hold pointers into the world: stop them before it goes.
    _scheduler->KillAll();
    // The scene goes before the shared objects its components may still use, and `current` is
    // reset last, so that code run by this teardown can still reach Current().
    _scene.Clear();
    _shared.clear();
    if (current == this) current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::SetHost(std::unique_ptr<HostBridge> host) {
    _host = std::move(host);
}

void Engine::SetAudio(std::unique_ptr<AudioDevice> audio) {
    _audio = std::move(audio);
}

void Engine::QueueTap(Vector2 position, int pointerId) {
    // A tap queued while another is on its way follows it, so two taps never share a frame.
    _queuedPointers.emplace_back();
    _queuedPointers.back().push_back(PointerEvent{pointerId, PointerEvent::Phase::Down, position});
    _queuedPointers.emplace_back();
    _queuedPointers.back().push_back(PointerEvent{pointerId, PointerEvent::Phase::Up, position});
}

void Engine::Frame(float deltaTime) {
    if (!_queuedPointers.empty()) {
        auto& pointers = _input.pointers;
        // Appended, so events the backend has already put in for this frame stay and come first.
        pointers.insert(pointers.end(), _queuedPointers.front().begin(), _queuedPointers.front().end());
        _queuedPointers.pop_front();
    }
    // Times are moved on before the scene updates, so components read this frame's values, not the
    // last one's.
    _deltaTime = deltaTime;
    _time += deltaTime;
    ++_frameCount;
    _clock->Advance(deltaTime);
    _scene.Update(deltaTime);
    _scheduler->Tick(deltaTime);
    // Removal waits until the scene and the scheduler have both run, so neither loses an object
    // halfway through its pass.
    _scene.FlushDestroyed();
    _input.Clear();
}

void Engine::RequestExit(int status, std::string reason) {
    if (!_exitRequest) _exitRequest = ExitRequest{status, std::move(reason)};
}

bool Engine::LoadScene(std::string_view name, bool additive) {
    return _prefabs.LoadScene(name, additive);
}

bool Engine::SendMessage(std::string_view objectName, std::string_view method, std::string_view argument) {
    GameObject* target = _scene.Find(objectName);
    if (!target) return false;
    bool handled = false;
    for (const auto& component : target->components()) {
        // The call stands left of the ||, so later components still get the message after one has
        // handled it.
        handled = component->ReceiveMessage(method, argument) || handled;
    }
    return handled;
}
