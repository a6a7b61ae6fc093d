/*
 * Converts a shop's static data record to and from JSON. Both directions use the same set of keys,
 * so a field added to one function has to be added to the other, or it is lost when a record is
 * written and read back. Reading resets the record and fetches its id first, then labels the
 * reader of the remaining fields with that id.
 */
#include "core/GeneratorStaticModel.h"

#include "core/StaticDataReader.h"

namespace {

// Our empty strings stand for the data's null.
Json TextOrNull(const std::string& text) {
    // Used for the optional texts only; the id is written as plain text even when empty.
    return text.empty() ? Json(nullptr) : Json(text);
}

} // namespace

void to_json(Json& json, const GeneratorStaticModel& model) {
    // Starts from a fresh object, so keys already present in the target do not survive.
    json = Json::object();
    json["_id"] = model.id;
    json["_build_cost"] = model.build_cost;
    json["_base_cost"] = model.base_cost;
    json["_grow_cost"] = model.grow_cost;
    json["_grow_production"] = model.grow_production;
    json["_start_speed"] = model.start_speed;
    json["_start_sell_price"] = model.start_sell_price;
    json["_max_level"] = model.max_level;
    json["_max_queue"] = model.max_queue;
    json["_requirement"] = TextOrNull(model.requirement);
    json["_id_zone"] = model.id_zone;
    json["_is_shop"] = model.is_shop;
    json["_is_checkout"] = model.is_checkout;
    json["_bonus_level"] = model.bonusAtLevel;
    json["_bonus_type"] = model.bonusType;
    json["_bonus_parameter"] = StaticDataReader::ToJsonNumbers(model.bonusParameter);
    json["_bonus_stellar"] = model.bonusStellar;
    json["_employee_price"] = model.employeePrice;
    json["_visual_level"] = model._visualLevelChange;
    json["_visual_prefab"] = TextOrNull(model._visualLevelPrefab);
    json["_controller"] = TextOrNull(model.controller);
    json["_salary_price"] = model.salaryPrice;
    json["_salary_bonus"] = StaticDataReader::ToJsonNumbers(model.salaryBonus);
}

void from_json(const Json& json, GeneratorStaticModel& model) {
    // Reset first, so nothing from the record's earlier use lingers in a field that the reads
    // below leave untouched.
    model = GeneratorStaticModel{};
    StaticDataReader(json, "GameData record").Read("_id", model.id);
    // The id must already be read here, because it becomes part of the label: a record with id
    // "fruit" is labelled GameData "fruit". The read above has only the general label to go by.
    StaticDataReader reader(json, "GameData \"" + model.id + "\"");
    reader.Read("_build_cost", model.build_cost);
    reader.Read("_base_cost", model.base_cost);
    reader.Read("_grow_cost", model.grow_cost);
    reader.Read("_grow_production", model.grow_production);
    reader.Read("_start_speed", model.start_speed);
    reader.Read("_start_sell_price", model.start_sell_price);
    reader.Read("_max_level", model.max_level);
    reader.Read("_max_queue", model.max_queue);
    reader.Read("_requirement", model.requirement);
    reader.Read("_id_zone", model.id_zone);
    reader.Read("_is_shop", model.is_shop);
    reader.Read("_is_checkout", model.is_checkout);
    reader.Read("_bonus_level", model.bonusAtLevel);
    reader.Read("_bonus_type", model.bonusType);
    reader.Read("_bonus_parameter", model.bonusParameter);
    reader.Read("_bonus_stellar", model.bonusStellar);
    reader.Read("_employee_price", model.employeePrice);
    reader.Read("_visual_level", model._visualLevelChange);
    reader.Read("_visual_prefab", model._visualLevelPrefab);
    reader.Read("_controller", model.controller);
    reader.Read("_salary_price", model.salaryPrice);
    reader.Read("_salary_bonus", model.salaryBonus);
}
