/*
 * Makes the record of a new game and converts records to and from the save's JSON. to_json and
 * from_json mirror each other by member name, so a field added to one must be added to the other
 * under the same name, or its value is lost at the next load. Both go through JsonMember where a
 * value needs care: non-finite numbers on the way out, wrong types and negative counts on the way
 * in.
 */
#include "persistence/SaveModel.h"

#include "persistence/JsonMember.h"
#include "platform/Log.h"

namespace {

// Only the room to reserve, one for each member to_json appends. A wrong number costs a
// reallocation or some spare memory, not correctness.
constexpr size_t kMembers = 23;

} // namespace

// Zones take the order of `zoneIds`; a repeated id keeps its first place. Fields not set here keep
// their defaults, so the timestamp stays 0.
SaveModel SaveModel::CreateInitialModel(const std::vector<std::string>& zoneIds) {
    SaveModel model;
    model.money = kInitialMoney;
    model.gems = kInitialGems;
    model.lastIncome = kInitialIncome;
    for (const std::string& id : zoneIds)
        model.zones[id] = GeneratorSaveModel::NewZone(id);
    // Runs after the loop above, which would otherwise put an unbuilt zone over the level set
    // here. find is used because operator[] would add the missing zone and hide the gap in the
    // static data.
    for (const char* standing : {kFirstShop, kFirstCheckout, kParking}) {
        const auto zone = model.zones.find(standing);
        if (zone != model.zones.end()) {
            zone->second.level = 1;
        } else {
            Log::Error("Save: the static data has no zone \"", standing, "\"; a new game starts without it");
        }
    }
    model.shopsBuilded = 1;
    return model;
}

// GCC 12 at -O3 follows the vector's growth path inside emplace_back even after the reserve
// above it, and reports the empty storage it starts from as out of bounds (-Warray-bounds in
// libstdc++'s pair construction for nlohmann's ordered members). The code is sound; the
// warning is silenced for this one function only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
void to_json(Json& json, const SaveModel& model) {
    Json::object_t members;
    members.reserve(kMembers);
    members.emplace_back("evolution", model.evolution);
    members.emplace_back("timestamp", model.timestamp);
    // Doubles and floats need Write, which replaces NaN and infinities. An absent ticket, cd or
    // event progress becomes null, which reads back as absent.
    members.emplace_back("money", JsonMember::Write(model.money));
    members.emplace_back("gems", model.gems);
    members.emplace_back("lastIncome", JsonMember::Write(model.lastIncome));
    members.emplace_back("ticket", JsonMember::Write(model.ticket));
    members.emplace_back("cd", JsonMember::Write(model.cd));
    members.emplace_back("missionList", model.missionList);
    members.emplace_back("missionProgress", model.missionProgress);
    members.emplace_back("achievementProgresses", JsonMember::Write(model.achievementProgresses));
    members.emplace_back("eventProgress", JsonMember::Write(model.eventProgress));
    members.emplace_back("elapsedTime", JsonMember::Write(model.elapsedTime));
    members.emplace_back("videoPrizeToCollect", model.videoPrizeToCollect);
    members.emplace_back("videosWatchedForAdCampaign", model.videosWatchedForAdCampaign);
    members.emplace_back("moneyOnPockets", JsonMember::Write(model.moneyOnPockets));
    members.emplace_back("zones", JsonMember::Write(model.zones));
    members.emplace_back("costMultiplier", JsonMember::Write(model.costMultiplier));
    members.emplace_back("evolutionMultiplier", JsonMember::Write(model.evolutionMultiplier));
    members.emplace_back("videoPowerUpTimeIncrease", model.videoPowerUpTimeIncrease);
    members.emplace_back("maxVideoPowerUpTimeIncrease", model.maxVideoPowerUpTimeIncrease);
    members.emplace_back("shopsBuilded", model.shopsBuilded);
    members.emplace_back("customersServed", model.customersServed);
    members.emplace_back("statistics", JsonMember::Write(model.statistics));
    json = std::move(members);
}
#pragma GCC diagnostic pop

// A missing member leaves what `model` already holds, so only a freshly made record ends up with
// the defaults. A throw midway leaves the members before it already replaced, so a record that
// failed to read must be dropped.
void from_json(const Json& json, SaveModel& model) {
    JsonMember::RequireObject(json, "SaveModel");
    JsonMember::ReadCount(json, "evolution", model.evolution);
    // Not read as a count: a negative timestamp passes unchanged, while gems of -5 would become 0.
    JsonMember::Read(json, "timestamp", model.timestamp);
    JsonMember::Read(json, "money", model.money);
    JsonMember::ReadCount(json, "gems", model.gems);
    JsonMember::Read(json, "lastIncome", model.lastIncome);
    JsonMember::Read(json, "ticket", model.ticket);
    JsonMember::Read(json, "cd", model.cd);
    JsonMember::Read(json, "missionList", model.missionList);
    JsonMember::ReadCount(json, "missionProgress", model.missionProgress);
    JsonMember::Read(json, "achievementProgresses", model.achievementProgresses);
    JsonMember::Read(json, "eventProgress", model.eventProgress);
    JsonMember::Read(json, "elapsedTime", model.elapsedTime);
    JsonMember::Read(json, "videoPrizeToCollect", model.videoPrizeToCollect);
    JsonMember::ReadCount(json, "videosWatchedForAdCampaign", model.videosWatchedForAdCampaign);
    JsonMember::Read(json, "moneyOnPockets", model.moneyOnPockets);
    JsonMember::Read(json, "zones", model.zones);
    JsonMember::Read(json, "costMultiplier", model.costMultiplier);
    JsonMember::Read(json, "evolutionMultiplier", model.evolutionMultiplier);
    JsonMember::Read(json, "videoPowerUpTimeIncrease", model.videoPowerUpTimeIncrease);
    JsonMember::Read(json, "maxVideoPowerUpTimeIncrease", model.maxVideoPowerUpTimeIncrease);
    JsonMember::ReadCount(json, "shopsBuilded", model.shopsBuilded);
    JsonMember::ReadCount(json, "customersServed", model.customersServed);
    JsonMember::Read(json, "statistics", model.statistics);
}
