#pragma once

#include <string_view>

#include "WholeGameFixture.h"
#include "core/GeneratorModel.h"
#include "core/MenuOpeners.h"
#include "core/ZoneId.h"
#include "meta/TutorialController.h"
#include "persistence/PrefKeys.h"
#include "platform/BoxCollider.h"
#include "platform/PreferenceStore.h"
#include "simulation/CheckoutModel.h"
#include "simulation/CheckoutSystem.h"
#include "simulation/ParkingVisualModel.h"
#include "world/CameraMovementController.h"

// The game scene as the player meets it, for play tests of the interface: loaded, with its first second run
// (the main menu is up and the first car is on its way), and a tap on any zone of the market beside the
// harness's taps on interface elements by path.
class MenuFixture : public WholeGameFixture {
protected:
    // Seconds the game runs before a test begins: the welcome sequence is over by then.
    static constexpr double kStartSeconds = 1.0;

    void SetUp() override {
        // Menus are played by a player who has seen the whole tutorial, whose steps would otherwise take
        // every tap; a test that stores a step of its own plays from there.
        if (!engine->preferences().HasKey(PrefKeys::TutComplete.name))
            engine->preferences().SetInt(PrefKeys::TutComplete.name, TutorialController::kLastStep + 1);
        Open();
        Seconds(kStartSeconds);
    }
    void TearDown() override { engine->Shared<MenuOpeners>() = MenuOpeners{}; }

    // The scene object that stands for zone `zone`: a shop, a checkout, "PARKING", or a special place of the
    // market building ("OFFICE", "VENDINGMACHINE_1", ...); nothing when the zone has none now.
    GameObject* ZoneObject(std::string_view zone) {
        MarketView& view = View();
        if (GeneratorModel* shop = view.FindModel(zone)) return shop->gameObject();
        if (zone == ZoneId::kParking) {
            return view._parkingVisualModel ? view._parkingVisualModel->gameObject() : nullptr;
        }
        if (ZoneId::IsCheckout(zone) && view.checkOutSystem) {
            const int number = ZoneId::FirstNumber(zone);
            const auto& checkouts = view.checkOutSystem->checkOutList;
            if (number < 1 || number > static_cast<int>(checkouts.size())) return nullptr;
            return checkouts[static_cast<size_t>(number - 1)]->gameObject();
        }
        Transform* point = view.GetTransformForZone(zone);
        return point ? point->gameObject() : nullptr;
    }

    // Brings zone `zone` to the middle of the screen and taps it, as a player opens its menu.
    bool TapZone(std::string_view zone) {
        GameObject* object = ZoneObject(zone);
        if (!object) {
            ADD_FAILURE() << "no scene object for zone \"" << zone << "\"";
            return false;
        }
        CameraMovementController::MoveCamera(&object->transform(), 0.0f);
        Frames(1);
        // The middle of what a finger hits there: the object's selection box, else its foot.
        const auto* box = object->GetComponent<BoxCollider>();
        return TapWorld(box ? object->transform().TransformPoint(box->center)
                            : object->transform().position());
    }

    // A menu other than the main menu is open; never without the interface.
    bool MenuOpen() const {
        const MenuOpeners& menus = engine->Shared<MenuOpeners>();
        return menus.IsMenuOpen && menus.IsMenuOpen();
    }
};
