#pragma once

#include <string>

#include "core/Currency.h"

// One premium research as the menu lists it: what it is, what it costs and the figure its
// description quotes. The list is part of the menu's template.
struct PremiumResearchStaticModel {
    // The kind of effect; only its name is read, to pick the description text.
    enum class eResearchType {
        CLIENTS_SPEED = 0,
        SHOP_SPEED_MULT = 1,
        CASHIER_SPEED_MULT = 2,
        FAMILY_MULT = 3,
        SALARY_COST_MULT = 4,
        CASHIER_COST_MULT = 5,
        EVOLUTION_MULT = 6,
        MAX_VIDEO_POWER_UP = 7,
        SHOP_COST_MULT = 8,
        VIP_REWARD_BONUS_MULT = 9,
        GENERAL_MANAGER = 10,
        QUALITY_SEAL = 11,
        MONEY_VAN_MULT = 12,
        USHER = 13,
        SANITATIONWORKER = 14,
        POLICE_STATION = 15,
        SCHOOL = 16,
    };

    // The research identifier, such as "USHER".
    std::string id;
    // The description's kind.
    eResearchType type = eResearchType::CLIENTS_SPEED;
    // The zone whose shop name the description quotes.
    std::string shop;
    // The research's tier.
    int tier = 0;
    // Money or gems.
    Currency currency = Currency::Normal;
    // The atlas sprite of its icon.
    std::string icon;
    // The price, in money or gems.
    int prices = 0;
    // Listed researches show whatever this says.
    bool show_in_menu = true;
    // The figure the description quotes, a fraction for percent texts (0.2 reads "20%").
    double _bonus = 0.0;
};
