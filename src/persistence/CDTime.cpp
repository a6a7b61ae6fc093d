/*
 * Turns the end times into a JSON object and back. Reading first insists on an object, then hands
 * each member to ReadTime, which assigns a checked int or throws. Fields are filled one after
 * another, so a throw midway leaves the earlier ones already changed.
 */
#include "persistence/CDTime.h"

#include <limits>

namespace {

// nlohmann's own conversion would quietly cut 12.5 to 12 and wrap 5000000000 around; an end
// time like that is damage, not a time.
void ReadTime(const Json& json, const char* name, int& field) {
    const auto member = json.find(name);
    // The field keeps what the caller had in it, which is 0 only for a fresh CDTime.
    if (member == json.end()) return;
    // A number written with a fraction is parsed as a float, so even 12.0 is refused, and so is
    // null.
    if (!member->is_number_integer()) {
        throw Json::type_error::create(
            302, std::string("\"") + name + "\" must be a whole number, not " + member->type_name(),
            &*member);
    }
    // The parser keeps non-negative whole numbers as unsigned and negative ones as signed, so each
    // kind is compared in its own type. 5000000000 arrives as unsigned, exceeds 2147483647 and is
    // refused; -1 takes the signed branch and passes.
    const bool fits = member->is_number_unsigned()
                          ? member->get<std::uint64_t>() <= std::numeric_limits<int>::max()
                          : member->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                member->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits)
        throw Json::out_of_range::create(406, std::string("\"") + name + "\" is out of range", &*member);
    field = member->get<int>();
}

} // namespace

void to_json(Json& json, const CDTime& time) {
    json = Json{
        {"sevenDaySignInCD", time.sevenDaySignInCD},
        {"finishVideoPowerUpTimer", time.finishVideoPowerUpTimer},
        {"aidVideoCD", time.aidVideoCD},
        {"officeFreeGemsCD", time.officeFreeGemsCD},
        {"vendingMachineCD", time.vendingMachineCD},
        {"efficiencyUpCD", time.efficiencyUpCD},
        {"busCD", time.busCD},
        {"ParkingManagerCD", time.ParkingManagerCD},
        {"incomeUpCD", time.incomeUpCD},
    };
}

void from_json(const Json& json, CDTime& time) {
    if (!json.is_object()) {
        throw Json::type_error::create(302, std::string("CDTime must be an object, not ") + json.type_name(),
                                       &json);
    }
    ReadTime(json, "sevenDaySignInCD", time.sevenDaySignInCD);
    ReadTime(json, "finishVideoPowerUpTimer", time.finishVideoPowerUpTimer);
    ReadTime(json, "aidVideoCD", time.aidVideoCD);
    ReadTime(json, "officeFreeGemsCD", time.officeFreeGemsCD);
    ReadTime(json, "vendingMachineCD", time.vendingMachineCD);
    ReadTime(json, "efficiencyUpCD", time.efficiencyUpCD);
    ReadTime(json, "busCD", time.busCD);
    ReadTime(json, "ParkingManagerCD", time.ParkingManagerCD);
    ReadTime(json, "incomeUpCD", time.incomeUpCD);
}
