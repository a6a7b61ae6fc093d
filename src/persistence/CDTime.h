#pragma once

#include "platform/JsonSystem.h"

// The end times of everything that must keep running while the game is closed, as seconds
// on the game clock. 0 means never set; a cooldown runs while now < its end.
struct CDTime {
    int sevenDaySignInCD = 0;
    int finishVideoPowerUpTimer = 0;
    int aidVideoCD = 0;
    int officeFreeGemsCD = 0;
    int vendingMachineCD = 0;
    int efficiencyUpCD = 0;
    int busCD = 0;
    int ParkingManagerCD = 0;
    int incomeUpCD = 0;

    bool operator==(const CDTime&) const = default;
};

// Members are written in field order. Reading takes a missing member as 0 and refuses a member
// that is not a whole number in the int range (nlohmann's type or range error).
void to_json(Json& json, const CDTime& time);
void from_json(const Json& json, CDTime& time);
