/*
 * Turns the template's "kind" word into an eType through a small table; SelectSystem later chooses
 * by that type what a tap or a hold does. Without the field the type stays as it was.
 */
#include "world/SelectController.h"

#include <array>
#include <string>
#include <utility>

#include "platform/FieldReader.h"
#include "platform/Log.h"

namespace {

constexpr std::array<std::pair<const char*, SelectController::eType>, 6> kKinds{{
    {"ZONE", SelectController::eType::ZONE},
    {"CHECKOUT", SelectController::eType::CHECKOUT},
    {"PARKING", SelectController::eType::PARKING},
    {"OFFICE", SelectController::eType::OFFICE},
    {"NONE", SelectController::eType::NONE},
    {"INVALID", SelectController::eType::INVALID},
}};

} // namespace

void SelectController::Deserialize(FieldReader& fields) {
    if (!fields.Has("kind")) return;
    std::string kind;
    fields.Read("kind", kind);
    // Words must match exactly, capitals included: "ZONE" is found, "zone" falls through to the
    // warning.
    for (const auto& [name, value] : kKinds) {
        if (kind == name) {
            type = value;
            return;
        }
    }
    // An unknown word must not make the object open some menu by accident.
    Log::Warning("SelectController: unknown kind \"", kind, "\" on ", fields.owner().name);
    type = eType::INVALID;
}
