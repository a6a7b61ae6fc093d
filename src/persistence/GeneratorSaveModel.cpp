/*
 * Makes the record of an unbuilt zone and carries zone records to JSON and back. Writing lists the
 * members by hand; reading checks for an object and then takes them one by one, counts through
 * ReadCount. A key must be spelled the same in both directions, or its stored value is no longer
 * found.
 */
#include "persistence/GeneratorSaveModel.h"

#include "persistence/JsonMember.h"

namespace {

// Only a size hint for reserve: a wrong number costs memory or a reallocation, not a member.
constexpr size_t kMembers = 12;

} // namespace

GeneratorSaveModel GeneratorSaveModel::NewZone(const std::string& zoneId) {
    GeneratorSaveModel zone;
    zone.id = zoneId;
    zone.templateId = zoneId;
    return zone;
}

void to_json(Json& json, const GeneratorSaveModel& zone) {
    Json::object_t members;
    // emplace_back appends without searching for an equal key, so each name may be added only
    // once, and these lines set the order in the saved text.
    members.reserve(kMembers);
    members.emplace_back("id", JsonMember::Write(zone.id));
    members.emplace_back("templateId", JsonMember::Write(zone.templateId));
    members.emplace_back("level", zone.level);
    members.emplace_back("productIndex", zone.productIndex);
    members.emplace_back("employeesBought", zone.employeesBought);
    members.emplace_back("employeesGifted", zone.employeesGifted);
    members.emplace_back("maxPeopleInQueue", zone.maxPeopleInQueue);
    // JSON has no NaN or infinity, and nlohmann would print them as null, which ReadValue does not
    // accept as a number.
    members.emplace_back("speedMultiplier", JsonMember::Write(zone.speedMultiplier));
    members.emplace_back("costMultiplier", JsonMember::Write(zone.costMultiplier));
    members.emplace_back("productionMultiplier", JsonMember::Write(zone.productionMultiplier));
    members.emplace_back("researchLevel", zone.researchLevel);
    members.emplace_back("employeesTimeLeft", JsonMember::Write(zone.employeesTimeLeft));
    json = std::move(members);
}

void from_json(const Json& json, GeneratorSaveModel& zone) {
    JsonMember::RequireObject(json, "GeneratorSaveModel");
    JsonMember::Read(json, "id", zone.id);
    JsonMember::Read(json, "templateId", zone.templateId);
    JsonMember::ReadCount(json, "level", zone.level);
    JsonMember::ReadCount(json, "productIndex", zone.productIndex);
    JsonMember::ReadCount(json, "employeesBought", zone.employeesBought);
    JsonMember::ReadCount(json, "employeesGifted", zone.employeesGifted);
    JsonMember::ReadCount(json, "maxPeopleInQueue", zone.maxPeopleInQueue);
    JsonMember::Read(json, "speedMultiplier", zone.speedMultiplier);
    JsonMember::Read(json, "costMultiplier", zone.costMultiplier);
    JsonMember::Read(json, "productionMultiplier", zone.productionMultiplier);
    JsonMember::ReadCount(json, "researchLevel", zone.researchLevel);
    JsonMember::Read(json, "employeesTimeLeft", zone.employeesTimeLeft);
}
