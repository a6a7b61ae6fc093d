/*
 * Forces the numbers of a loaded save into the ranges the static data and the game clock allow.
 * Each check goes through one Repairs object, which changes the value in place, logs it and counts
 * it. Money and income come first, then the market stage, the zones and last the cooldowns, each
 * judged on its own.
 */
#include "persistence/SaveRepair.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/GeneratorStaticModel.h"
#include "persistence/DateTimeExtensions.h"
#include "platform/Log.h"

namespace {

// Counts and logs the changes of one repair.
class Repairs {
public:
    // When `highest` is below `lowest`, `lowest` wins. std::clamp is undefined for such a range,
    // and static data with an empty list produces one. A value already in range returns before the
    // log and the count.
    template <class T>
    void Clamp(T& value, T lowest, T highest, const std::string& what) {
        const T repaired = std::clamp(value, lowest, std::max(lowest, highest));
        if (repaired == value) return;
        Log::Warning("Save: ", what, " is ", value, ", which no game writes; ", repaired, " is used");
        value = repaired;
        ++count;
    }

    int count = 0;
};

int ShopCount(const std::map<std::string, GeneratorStaticModel>& zones) {
    return static_cast<int>(
        std::count_if(zones.begin(), zones.end(), [](const auto& zone) { return zone.second.is_shop; }));
}

} // namespace

int SaveRepair::BringIntoRange(SaveModel& model, const std::map<std::string, GeneratorStaticModel>& zones,
                               int now) {
    Repairs repairs;
    constexpr double kMostMoney = std::numeric_limits<double>::max();
    repairs.Clamp(model.money, 0.0, kMostMoney, "the money");
    // Offline earnings are this times the minutes away: a negative one would take money.
    repairs.Clamp(model.lastIncome, 0.0, kMostMoney, "the last minute's income");
    // The stage counts shops after the first, so 12 shops allow at most 11. With no shops the
    // limit would be -1, and Clamp settles on 0.
    repairs.Clamp(model.evolution, 0, ShopCount(zones) - 1, "the market stage (evolution)");

    for (auto& [zoneId, zone] : model.zones) {
        const auto record = zones.find(zoneId);
        // A zone the static data does not know has no limits to check against, so it stays as
        // loaded.
        if (record == zones.end()) continue;
        const GeneratorStaticModel& data = record->second;
        // The first shop, the first checkout and the lot stand from the first second of a game;
        // a lot of level 0 would never let a car in.
        const bool standing = zoneId == SaveModel::kFirstShop || zoneId == SaveModel::kFirstCheckout ||
                              zoneId == SaveModel::kParking;
        repairs.Clamp(zone.level, standing ? 1 : 0, data.max_level, zoneId + "'s level");
        const int products = static_cast<int>(data.bonusAtLevel.size());
        // An index into the products: 4 of them allow 0 to 3. With none, the range is -1 and the
        // index becomes 0.
        repairs.Clamp(zone.productIndex, 0, products - 1, zoneId + "'s product");
        repairs.Clamp(zone.employeesBought, 0, data.maxEmployees - 1, zoneId + "'s employees bought");
        repairs.Clamp(zone.researchLevel, 0, data.researchMaxLevel(), zoneId + "'s research level");
    }

    if (model.cd) {
        CDTime& cd = *model.cd;
        // Each row refers to the field inside the model, so clamping `cooldown.field` repairs the
        // save itself.
        const struct {
            int& field;
            int longest;
            const char* name;
        } cooldowns[] = {
            {cd.finishVideoPowerUpTimer, kLongestVideoPowerUpSeconds, "the video power-up's end"},
            {cd.aidVideoCD, kLongestAidSeconds, "the financial aid's cooldown"},
            {cd.officeFreeGemsCD, kOfficeFreeGemsSeconds, "the office gems' cooldown"},
            {cd.vendingMachineCD, kVendingMachineSeconds, "the vending machine's cooldown"},
            {cd.efficiencyUpCD, kEfficiencyUpSeconds, "the cleaner's cooldown"},
            {cd.busCD, kBusSeconds, "the bus cooldown"},
            {cd.ParkingManagerCD, kParkingManagerSeconds, "the parking manager's cooldown"},
            // Nothing in the game sets it, and while it is above 0 every shop earns ten times.
            {cd.incomeUpCD, 0, "the income boost's end"},
        };
        for (const auto& cooldown : cooldowns) {
            // The fields hold the clock time at which a wait ends, so the limit is now plus the
            // longest wait. With now at 1000, a bus cooldown of 9000 comes down to 1300, while one
            // that ended at 900 stays. A negative clock counts as 0.
            const int highest = cooldown.longest == 0
                                    ? 0
                                    : DateTimeExtensions::AddSeconds(std::max(now, 0), cooldown.longest);
            repairs.Clamp(cooldown.field, 0, highest, cooldown.name);
        }
    }
    return repairs.count;
}
