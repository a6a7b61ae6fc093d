#pragma once

#include <functional>
#include <string>

#include "platform/Math.h"

class GameObject;
class GeneratorModel;
class ParkingVisualModel;

// What the game needs of the interface, as the menu manager offers it: the game never includes the
// interface, it calls these. The menu manager fills them in when it wakes (through
// Engine::Current().Shared<MenuOpeners>()) and empties them when it goes. An empty opener keeps the game
// running without menus (headless runs, tests of the world): a tap logs what it would have opened, no menu
// is ever open, and the frame has no interface to tick.
struct MenuOpeners {
    // The menu of one shop.
    std::function<void(GeneratorModel&)> ShowSellingPointMenu;
    // The parking lot's menu.
    std::function<void(ParkingVisualModel&)> ShowParkingMenu;
    // The checkouts menu.
    std::function<void()> ShowCashierMenu;
    // The parking manager menu, from the fee booth.
    std::function<void()> ShowParkingManagerMenu;
    // The office manager menu, on its Buildings tab.
    std::function<void()> ShowOfficeManagerBuildings;
    // The earnings multiplier menu, scrolled to the item of that name (the bus video's tip names "BUS").
    std::function<void(const std::string& item)> ShowEarningsMultiplierMenu;
    // The premium research menu.
    std::function<void()> ShowPreminumResearchMenu;
    // The welcome-back offer: the money before it, the money earned while away and the seconds away.
    std::function<void(double oldMoney, double earnedMoney, int secondsAway)> ShowWelcomeBackMenu;
    // Closes the open menu, which runs the work queued for its closing.
    std::function<void()> HideCurrentMenu;
    // True while a menu other than the main menu is open.
    std::function<bool()> IsMenuOpen;
    // A bar over `target` that fills in `seconds`, for a timed reward's countdown; the caller keeps its own
    // timer, the bar only shows it.
    std::function<void(GameObject& target, float seconds)> ShowTimedProgress;
    // The VIP car's offer of its prize (gems when `hasGems`, else money) for a video, the car standing at
    // `carPosition`; false when there is no pop-up to show it, and the car must not wait for an answer.
    std::function<bool(bool hasGems, int gems, double money, const Vector3& carPosition)> ShowVipOffer;
    // The interface's per-frame step (labels that follow the money), before the market's.
    std::function<void(float deltaTime)> Tick;
};
