#pragma once

// The game scene for the benchmarks, with its interface: opened on a fresh data folder, and customers let
// out on the plaza.
#include <filesystem>
#include <memory>

#include "core/GameComponents.h"
#include "core/MarketSystem.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HostBridge.h"
#include "platform/Log.h"
#include "simulation/PeopleController.h"
#include "simulation/PeopleView.h"
#include "ui/MenuComponents.h"

namespace bench {

// The game scene on an engine whose data folder `folder` is emptied first, answered by `host`; nothing
// when the scene cannot be loaded.
inline std::unique_ptr<Engine> OpenGame(const std::filesystem::path& folder, bool simulatedClock,
                                        std::unique_ptr<HostBridge> (*makeHost)(Engine&)) {
    Log::SetThreshold(Log::Level::Error);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    EngineOptions options;
    options.dataFolder = folder;
    options.seed = 7;
    options.simulatedClock = simulatedClock;
    auto engine = std::make_unique<Engine>(options);
    engine->SetHost(makeHost(*engine));
    GameComponents::Register(engine->components());
    MenuComponents::Register(engine->components());
    if (!engine->LoadScene("Game")) return nullptr;
    return engine;
}

// Stops new cars and lets `count` customers out on the plaza in a grid, each walking through the market
// as if from a car. The scene must have run its first frame.
inline void LetOutCustomers(Engine& engine, int count) {
    constexpr int kRowLength = 50;
    constexpr float kSpacing = 0.5f;
    constexpr float kPlazaSouthZ = 21.8f;
    MarketSystem& market = *MarketSystem::_instance;
    market.IsCarSpawnEnabled = false;
    for (int index = 0; index < count; ++index) {
        const Vector3 at(static_cast<float>(index % kRowLength - kRowLength / 2) * kSpacing, 0.0f,
                         kPlazaSouthZ + static_cast<float>(index / kRowLength) * kSpacing * 0.1f);
        GameObject* customer = engine.prefabs().Instantiate("supermarket/customer", nullptr, at,
                                                            Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        customer->GetComponent<PeopleView>()->Initialize(static_cast<CarMovementView*>(nullptr));
        market._peopleSystemList.push_back(customer->GetComponent<PeopleController>());
    }
}

} // namespace bench
