#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/JsonSystem.h"

// The saved state of one zone: a shop, a checkout or the parking lot. Only the level, the
// product, the employees bought and the research level change; the rest is carried.
struct GeneratorSaveModel {
    std::optional<std::string> id;
    // Set in the record of a new game only; snapshots leave it empty.
    std::optional<std::string> templateId;
    // 0: not built.
    int level = 0;
    int productIndex = 0;
    int employeesBought = 0;
    // The free first employee lives in the shop model; this stays 1.
    int employeesGifted = 1;
    int maxPeopleInQueue = 4;
    double speedMultiplier = 1.0;
    double costMultiplier = 1.0;
    double productionMultiplier = 1.0;
    int researchLevel = 0;
    std::optional<std::vector<float>> employeesTimeLeft;

    // A zone that is not built yet, as a new game and an older save's missing zones get it.
    static GeneratorSaveModel NewZone(const std::string& zoneId);

    bool operator==(const GeneratorSaveModel&) const = default;
};

// The twelve members in field order. Reading keeps defaults for missing members, refuses a
// member of the wrong type, and reads a negative count (level, product, employees, queue,
// research) as 0.
void to_json(Json& json, const GeneratorSaveModel& zone);
void from_json(const Json& json, GeneratorSaveModel& zone);
