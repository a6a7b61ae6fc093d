#pragma once

#include <optional>
#include <string>
#include <vector>

#include "meta/AchievementProgress.h"
#include "meta/EventProgress.h"
#include "persistence/CDTime.h"
#include "persistence/GeneratorSaveModel.h"
#include "persistence/OrderedDictionary.h"
#include "persistence/Ticket.h"
#include "platform/JsonSystem.h"

// The player's progress as the save file holds it. The record loaded at start-up stays the
// live home of money, gems, the market stage, the last minute's income and the built state of
// zones; a save writes a fresh snapshot of the live game instead (SaveSystem.GetSaveModel).
struct SaveModel {
    // Shops built after the first.
    int evolution = 0;
    // Game-clock time of the save; 0: never saved.
    int timestamp = 0;
    double money = 0.0;
    int gems = 0;
    // Income of the last full minute.
    double lastIncome = 0.0;
    std::optional<Ticket> ticket;
    std::optional<CDTime> cd;
    // Missions still to play, current first, and the current one's progress.
    std::vector<int> missionList;
    int missionProgress = 0;
    // One per achievement, by index.
    std::vector<AchievementProgress> achievementProgresses;
    std::optional<EventProgress> eventProgress;
    // Carried as loaded; nothing in the game sets these.
    float elapsedTime = 0.0f;
    bool videoPrizeToCollect = false;
    int videosWatchedForAdCampaign = 0;
    double moneyOnPockets = 0.0;
    // By zone id, in the order the market builds them.
    OrderedDictionary<GeneratorSaveModel> zones;
    // Carried; always 1.
    double costMultiplier = 1.0;
    double evolutionMultiplier = 1.0;
    // Carried; nothing sets these.
    int videoPowerUpTimeIncrease = 0;
    int maxVideoPowerUpTimeIncrease = 0;
    // 1 in a new game; snapshots write 0.
    int shopsBuilded = 0;
    int customersServed = 0;
    // Always empty.
    OrderedDictionary<double> statistics;

    // The fruit shop, the first checkout and the parking lot stand in a new game.
    static constexpr const char* kFirstShop = "FRUIT";
    static constexpr const char* kFirstCheckout = "CHECKOUT1";
    static constexpr const char* kParking = "PARKING";
    static constexpr double kInitialMoney = 200.0;
    static constexpr int kInitialGems = 20;
    static constexpr double kInitialIncome = 2.0;

    // The record of a new game: starting money and gems, every zone of `zoneIds` unbuilt but
    // the first shop, the first checkout and the parking lot at level 1.
    static SaveModel CreateInitialModel(const std::vector<std::string>& zoneIds);

    bool operator==(const SaveModel&) const = default;
};

// Members in field order, the file's layout. Reading keeps defaults for missing members,
// ignores unknown ones, refuses a member of the wrong type and reads a negative count
// (market stage, gems, mission progress, the carried counters) as 0.
void to_json(Json& json, const SaveModel& model);
void from_json(const Json& json, SaveModel& model);
