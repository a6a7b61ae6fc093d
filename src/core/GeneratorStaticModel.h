#pragma once

#include <nlohmann/ordered_map.hpp>

#include <string>
#include <vector>

#include "platform/JsonSystem.h"

// The balance of one zone (a shop, a checkout or the parking lot) as "GameData" gives it.
// Nothing changes these records once they are loaded.
struct GeneratorStaticModel {
    std::string id;
    // Price to build, and base of the level-up price.
    double build_cost = 0;
    double base_cost = 0;
    // Checkout level-up growth: price × (1 + grow_cost)^(level − 1).
    double grow_cost = 0;
    // Linear growth of the value (or checkout rate) per level, as a share of level 1.
    double grow_production = 0;
    // Seconds per service at research level 0; for the parking lot the seconds between cars.
    double start_speed = 0;
    // Value at level 1; for a checkout the customers per minute at level 1.
    double start_sell_price = 0;
    int max_level = 1;
    int max_queue = 0;
    // Not in the data: every zone has five employee places.
    int maxEmployees = 5;
    // Zone that must be built first, or "none"; empty when the data gives null.
    std::string requirement;
    int id_zone = 0;
    bool is_shop = false;
    bool is_checkout = false;
    // Level at which each product becomes available, ascending; one entry per product.
    std::vector<int> bonusAtLevel;
    std::vector<std::string> bonusType;
    // Value multiplier of each product.
    std::vector<float> bonusParameter;
    // Level from which products count as stellar.
    int bonusStellar = 0;
    // Price of the 1st, 2nd, … bought employee; for the parking lot the price of the upgrade
    // from the level that is its index.
    std::vector<double> employeePrice;
    std::vector<int> _visualLevelChange;
    // Stem of the zone's templates: "supermarket/" + stem + "_" + stage.
    std::string _visualLevelPrefab;
    std::string controller;
    // Price of each research level; as many entries as research levels.
    std::vector<double> salaryPrice;
    // Speed bonus of research level 1, 2, …; the parking lot adds its first entry per level.
    std::vector<float> salaryBonus;

    // The highest research level.
    int researchMaxLevel() const { return static_cast<int>(salaryPrice.size()); }
};

// Static records by zone id, kept in the order they were loaded: the market adds its unbuilt
// shops in this order, so it has to be the building order.
using GeneratorStaticModelDictionary = nlohmann::ordered_map<std::string, GeneratorStaticModel>;

// The members of one "GeneratorModelType" object of "GameData". Reading starts from a fresh
// record; absent members keep its defaults, members of the wrong type throw.
void to_json(Json& json, const GeneratorStaticModel& model);
void from_json(const Json& json, GeneratorStaticModel& model);
