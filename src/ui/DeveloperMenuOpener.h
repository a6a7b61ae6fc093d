#pragma once

#include <string>

class Engine;

// For looking at a menu without playing up to it: the desktop game opens the menu that the environment
// variable AISLES_OPEN_MENU names ("checkouts", "parking", "parkingmanager",
// "settings", "shop"; "vip" and "vipgems" for a VIP car's offer) once the game has settled.
class DeveloperMenuOpener {
public:
    static constexpr const char* kVariable = "AISLES_OPEN_MENU";
    // Seconds after the start: the welcome sequence is over by then.
    static constexpr float kDelay = 2.0f;

    // Schedules the opening of `menu` in `engine`; an unknown name is logged and ignored.
    static void Schedule(Engine& engine, const std::string& menu);
};
