/*
 * Turns the state of a run into JSON: a full report, and a short line of figures to watch during
 * long runs. Both read the engine's clock, the shared RunStatistics counters and the object pools.
 * The full report then adds the save's numbers and the built-in player's timeline where these
 * exist, so a reader has to expect missing keys. Write builds the full report and sends it to a
 * path.
 */
#include "core/GameReport.h"

#include "core/AutoPlayTimeline.h"
#include <cstdio>
#include <unistd.h>

#include "core/GamePlaySytem.h"
#include "core/MarketSystem.h"
#include "persistence/SaveModel.h"
#include "persistence/SaveSystem.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Engine.h"
#include "simulation/RunStatistics.h"
#include "simulation/SceneObjectPool.h"
#include "simulation/WayPointPools.h"

namespace {

constexpr double kSecondsPerHour = 3600.0;

// The process's resident memory in kilobytes, from the second field of /proc/self/statm.
long ResidentKilobytes() {
    // The file exists on Linux; where it cannot be opened or parsed the result is -1, which no
    // real reading can be.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    long size = 0;
    long resident = 0;
    const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
    std::fclose(statm);
    // The field counts memory pages, so it is multiplied by the page size in kilobytes: with
    // 4096-byte pages, 2560 pages are 2560 * 4 = 10240 KB.
    return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

} // namespace

// Goes from what each run has to what only some have, and returns early with the keys gathered so
// far.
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
    report["missions_completed"] = statistics.missions_completed;
    report["missions_claimed"] = statistics.missions_claimed;
    report["achievement_tiers_claimed"] = statistics.achievement_tiers_claimed;
    report["events_drawn"] = statistics.events_drawn;
    report["events_solved"] = statistics.events_solved;
    report["events_ended"] = statistics.events_ended;
    report["vip_cars_arrived"] = statistics.vip_cars_arrived;
    report["vip_cars_left"] = statistics.vip_cars_left;
    // Both pools only grow, to the most copies in use at once: their size is their high-water mark.
    size_t feedbackPool = 0;
    if (const SceneObjectPool* pool = SceneObjectPool::_instance) {
        for (const auto& [name, copies] : pool->objetos)
            feedbackPool += copies.size();
    }
    report["feedback_pool_high_water"] = feedbackPool;
    report["walker_pool_high_water"] = WayPointPools::Instance().points.size();

    const GamePlaySytem* game = GamePlaySytem::instance;
    // Without a game or a save the report ends with the run's counters and pool sizes.
    if (!game || !game->_saveModel) return report;
    // The snapshot a save would write: the live models' numbers, not the ones loaded at start.
    const SaveModel state = game->_saveSystem ? game->_saveSystem->GetSaveModel() : *game->_saveModel;
    report["money"] = state.money;
    report["gems"] = state.gems;
    report["lastIncome"] = state.lastIncome;
    report["evolution"] = state.evolution;
    // Created as an object up front, so a save with no zones still reports an empty object.
    Json zones = Json::object();
    for (const auto& [zone, entry] : state.zones) {
        zones[zone] = {{"level", entry.level},
                       {"researchLevel", entry.researchLevel},
                       {"employeesBought", entry.employeesBought}};
    }
    report["zones"] = zones;

    const AutoPlayTimeline& timeline = engine.Shared<AutoPlayTimeline>();
    // The timeline key is left out when nothing was recorded. If just one of the two lists is
    // empty, both are still written.
    if (timeline.money_by_minute.empty() && timeline.purchases.empty()) return report;
    Json purchases = Json::array();
    for (const auto& purchase : timeline.purchases)
        purchases.push_back(
            {{"seconds", purchase.seconds}, {"what", purchase.what}, {"price", purchase.price}});
    report["timeline"] = {{"money_by_minute", timeline.money_by_minute}, {"purchases", purchases}};
    return report;
}

// Needs no save, so it also works when the game did not start.
Json GameReport::Hourly(Engine& engine, double wallSeconds) {
    Json line;
    // The cast drops the fraction: 7199 seconds give hour 1, 7200 give hour 2.
    line["hour"] = static_cast<long long>(engine.time() / kSecondsPerHour);
    line["wall_seconds"] = wallSeconds;
    line["resident_kb"] = ResidentKilobytes();
    line["scene_objects"] = engine.scene().objectCount();
    size_t pooled = 0;
    if (const SceneObjectPool* pool = SceneObjectPool::_instance) {
        for (const auto& [name, copies] : pool->objetos)
            pooled += copies.size();
    }
    line["pooled_objects"] = pooled;
    const WayPointPools& wayPoints = WayPointPools::Instance();
    line["way_points"] = wayPoints.points.size();
    // Taken points that no path gives back make the pool grow for good.
    line["way_points_free"] = wayPoints.pointId.size();
    // pointId holds the points free for use, so the rest are on paths: 10 points with 4 free means
    // 6 taken.
    line["way_points_taken"] = wayPoints.points.size() - wayPoints.pointId.size();
    const RunStatistics& statistics = engine.Shared<RunStatistics>();
    // Cars that came minus cars that left; a figure that keeps climbing over the hours points to
    // cars that never leave.
    line["cars_on_the_way"] = statistics.cars_spawned - statistics.cars_left;
    const MarketSystem* market = MarketSystem::_instance;
    // Reads 0 when there is no market, the same as a market without customers.
    line["customers_alive"] = market ? market->_peopleSystemList.size() : 0;
    return line;
}

bool GameReport::Write(Engine& engine, double wallSeconds, const std::string& path) {
    // A path the player names may be a pipe or /dev/stdout, which must be written to, not replaced.
    return static_cast<bool>(AtomicFileWriter().WriteOutput(path, Build(engine, wallSeconds).dump(2) + "\n"));
}
