#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/Engine.h"
#include "platform/TemporaryFolder.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessHost.h"

// A fresh engine with its own data folder and a headless host, for tests that need the
// world and its services. Frames advance by the headless frame time.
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

    TemporaryFolder folder;
    std::unique_ptr<Engine> engine;
    HeadlessHost* host = nullptr;

private:
    HeadlessHost::Answers _answers;
};
