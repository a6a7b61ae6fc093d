#include "core/GameReport.h"

#include "core/AutoPlayTimeline.h"
#include "core/GamePlaySytem.h"
#include "persistence/SaveModel.h"
#include "persistence/SaveSystem.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Engine.h"
#include "simulation/RunStatistics.h"

Json GameReport::Build(Engine& engine, double wallSeconds) {
    Json report;
    report["seconds"] = engine.time();
    report["frames"] = engine.frameCount();
    report["wall_seconds"] = wallSeconds;
    const RunStatistics& statistics = engine.Shared<RunStatistics>();
    report["customers_paid"] = statistics.customers_paid;
    report["cars_spawned"] = statistics.cars_spawned;
    report["cars_left"] = statistics.cars_left;
    report["peak_customers"] = statistics.peak_customers;

    const GamePlaySytem* game = GamePlaySytem::instance;
    if (!game || !game->_saveModel) return report;
    // The snapshot a save would write: the live models' numbers, not the ones loaded at start.
    const SaveModel state = game->_saveSystem ? game->_saveSystem->GetSaveModel() : *game->_saveModel;
    report["money"] = state.money;
    report["gems"] = state.gems;
    report["lastIncome"] = state.lastIncome;
    report["evolution"] = state.evolution;
    Json zones = Json::object();
    for (const auto& [zone, entry] : state.zones) {
        zones[zone] = {{"level", entry.level},
                       {"researchLevel", entry.researchLevel},
                       {"employeesBought", entry.employeesBought}};
    }
    report["zones"] = zones;

    const AutoPlayTimeline& timeline = engine.Shared<AutoPlayTimeline>();
    if (timeline.money_by_minute.empty() && timeline.purchases.empty()) return report;
    Json purchases = Json::array();
    for (const auto& purchase : timeline.purchases)
        purchases.push_back(
            {{"seconds", purchase.seconds}, {"what", purchase.what}, {"price", purchase.price}});
    report["timeline"] = {{"money_by_minute", timeline.money_by_minute}, {"purchases", purchases}};
    return report;
}

bool GameReport::Write(Engine& engine, double wallSeconds, const std::string& path) {
    return static_cast<bool>(AtomicFileWriter().Write(path, Build(engine, wallSeconds).dump(2) + "\n"));
}
