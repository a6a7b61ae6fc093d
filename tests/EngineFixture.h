#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/TemporaryFolder.h"
#include "platform/Transform.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/ui/RectTransform.h"

// A fresh engine with its own data folder and a headless host, for tests that need the
// world and its services. Frames advance by the headless frame time.
//
// Play-test helpers drive the game as a player does: run until a condition holds (with a cap),
// tap an interface element by its path, tap a world point through the main camera. Taps are
// pointer input of two frames (down, then up), so they reach the interface's event system and
// the world's gestures exactly as a finger does.
class EngineFixture : public ::testing::Test {
protected:
    explicit EngineFixture(HeadlessHost::Answers answers = {}) : _answers(answers) { StartEngine(0); }

    // Closes the running engine, if any, and starts a fresh one on the same data folder, its device
    // clock `clockOffsetSeconds` ahead: the game closed and opened again later.
    void StartEngine(int64_t clockOffsetSeconds) {
        engine.reset();
        EngineOptions options;
        options.dataFolder = folder.Path();
        options.seed = 1;
        options.simulatedClock = true;
        options.clockOffsetSeconds = clockOffsetSeconds;
        engine = std::make_unique<Engine>(options);
        auto headlessHost = std::make_unique<HeadlessHost>(*engine, _answers);
        host = headlessHost.get();
        engine->SetHost(std::move(headlessHost));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->Frame(HeadlessBackend::kFrameTime);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / HeadlessBackend::kFrameTime + 0.5)); }

    // Frames until `done` holds, at most `capSeconds` of game time; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, double capSeconds) {
        const int most = static_cast<int>(capSeconds / HeadlessBackend::kFrameTime);
        for (int frame = 0; frame < most; ++frame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // One pointer event for the next frame; positions in screen pixels from the top-left corner.
    void Pointer(int id, PointerEvent::Phase phase, Vector2 position) {
        engine->input().pointers.push_back(PointerEvent{id, phase, position});
    }
    // A finger put down and lifted at `position` in two frames.
    void Tap(Vector2 position, int id = 0) {
        Pointer(id, PointerEvent::Phase::Down, position);
        Frames(1);
        Pointer(id, PointerEvent::Phase::Up, position);
        Frames(1);
    }

    // The active object at `path`: a root object's name, then child names, separated by '/'.
    GameObject* FindByPath(std::string_view path) const {
        const size_t slash = path.find('/');
        GameObject* root = engine->scene().FindRoot(path.substr(0, slash));
        if (!root || slash == std::string_view::npos) return root;
        Transform* found = root->transform().Find(path.substr(slash + 1));
        return found ? found->gameObject() : nullptr;
    }
    // The middle of an interface element on the screen.
    static Vector2 CentreOf(const GameObject* element) {
        const ScreenRect rect = element->GetComponent<RectTransform>()->screenRect();
        return Vector2(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
    }
    // Taps the middle of the interface element at `path`; a missing or hidden element fails the test.
    bool TapElement(std::string_view path) {
        GameObject* element = FindByPath(path);
        if (!element || !element->activeInHierarchy() || !element->GetComponent<RectTransform>()) {
            ADD_FAILURE() << "no interface element shown at \"" << path << "\"";
            return false;
        }
        Tap(CentreOf(element));
        return true;
    }

    // Where the main camera shows `world`, in screen pixels.
    static Vector2 ScreenOf(const Vector3& world) {
        return Vector2(Camera::main()->WorldToScreenPoint(world));
    }
    // Taps the screen where the main camera shows `world`: the ray through the finger finds what is there.
    bool TapWorld(const Vector3& world) {
        if (!Camera::main()) {
            ADD_FAILURE() << "no main camera to tap the world through";
            return false;
        }
        Tap(ScreenOf(world));
        return true;
    }

    TemporaryFolder folder;
    std::unique_ptr<Engine> engine;
    HeadlessHost* host = nullptr;

private:
    HeadlessHost::Answers _answers;
};
