#pragma once

#include <functional>

class GeneratorModel;
class ParkingVisualModel;

// The menus a tap on the world opens, as the menu manager offers them. The menu manager fills these in when
// it wakes (through Engine::Current().Shared<MenuOpeners>()) and empties them when it goes. A tap that finds
// one empty logs what it would have opened, so a scene without menus still shows what the player reached.
struct MenuOpeners {
    std::function<void(GeneratorModel&)> ShowSellingPointMenu;
    std::function<void(ParkingVisualModel&)> ShowParkingMenu;
    std::function<void()> ShowCashierMenu;
    // The office manager menu, on its Buildings tab.
    std::function<void()> ShowOfficeManagerBuildings;
};
