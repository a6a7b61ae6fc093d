#pragma once

#include <optional>
#include <string>
#include <vector>

#include "meta/AchievementProgress.h"
#include "meta/EventProgress.h"
#include "persistence/CDTime.h"
#include "persistence/Ticket.h"

// Everything a save takes from the live game, gathered in one place so that the snapshot is
// built from plain values (SaveSystem::BuildSaveModel) and can be checked without a market.
struct SaveSnapshotInput {
    // A shop of the market, under its zone id.
    struct Shop {
        std::string zoneId;
        std::string id;
        int level = 0;
        int productIndex = 0;
        int employeesBought = 0;
        int researchLevel = 0;
    };
    struct Parking {
        std::string id;
        int level = 0;
        int researchLevel = 0;
    };
    // A checkout; its zone id comes from its place in the checkout list.
    struct Checkout {
        std::string id;
        int level = 0;
        int productIndex = 0;
    };

    int evolution = 0;
    double money = 0.0;
    int gems = 0;
    double lastIncome = 0.0;
    CDTime cd;
    std::optional<Ticket> ticket;
    // The game clock now.
    int timestamp = 0;
    std::vector<int> missionList;
    int missionProgress = 0;
    std::vector<AchievementProgress> achievementProgresses;
    std::optional<EventProgress> eventProgress;
    // In the market's visiting order.
    std::vector<Shop> shops;
    Parking parking;
    // In list order.
    std::vector<Checkout> checkouts;
};
