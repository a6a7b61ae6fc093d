#pragma once

#include <map>
#include <string>

#include "persistence/SaveModel.h"

struct GeneratorStaticModel;

// A loaded save is outside input: a file edited by hand, or damaged in a way that still
// parses, can hold values no game ever writes, and those must not reach the game's
// arithmetic (a level past the last, a cooldown at the end of time, a negative income). Each
// such value is brought back to the nearest one the game can produce, with a warning; values
// the game can produce are left exactly as they are.
class SaveRepair {
public:
    // The longest a cooldown can still run when the game sets it (the video power-up's cap
    // plus the marketing research, the office gems' eight hours, ...).
    static constexpr int kLongestVideoPowerUpSeconds = 36000 + 1200;
    static constexpr int kOfficeFreeGemsSeconds = 28800;
    static constexpr int kVendingMachineSeconds = 600;
    static constexpr int kEfficiencyUpSeconds = 600;
    static constexpr int kBusSeconds = 300;
    static constexpr int kParkingManagerSeconds = 3600;
    // The financial aid's wait is its price in minutes; a day is above every price.
    static constexpr int kLongestAidSeconds = 86400;

    // Repairs `model` for the zones of `zones` at game-clock time `now`; gives how many values
    // were changed, each logged.
    static int BringIntoRange(SaveModel& model, const std::map<std::string, GeneratorStaticModel>& zones,
                              int now);
};
