/*
 * Exercises the helpers that play tests drive the game with: TapZone for a place in the world,
 * TapElement for an interface path, and RunUntil for waiting in game time. Each test sets up
 * something it can observe, such as recording callbacks, a click counter or the engine clock, and
 * checks that the helper acted on it. Failures that TapElement has to report are caught, so they
 * count as passes.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace {

using PlayTestHarnessTest = MenuFixture;

TEST_F(PlayTestHarnessTest, ATapOnEachZoneReachesItsMenu) {
    std::vector<std::string> opened;
    MenuOpeners& menus = engine->Shared<MenuOpeners>();
    // Recorders take the place of the openers, so a tap is noted without a menu coming up, which
    // is why MenuOpen() stays false at the end.
    menus.ShowSellingPointMenu = [&opened](GeneratorModel& shop) { opened.push_back("shop " + shop.id); };
    menus.ShowCashierMenu = [&opened] { opened.push_back("cashier"); };
    menus.ShowParkingMenu = [&opened](ParkingVisualModel&) { opened.push_back("parking"); };
    menus.ShowOfficeManagerBuildings = [&opened] { opened.push_back("office"); };
    for (const char* zone : {"FRUIT", "CHECKOUT1", "PARKING", "OFFICE"})
        EXPECT_TRUE(TapZone(zone)) << zone;
    EXPECT_EQ(opened, (std::vector<std::string>{"shop FRUIT", "cashier", "parking", "office"}));
    EXPECT_FALSE(MenuOpen()) << "no interface says a menu is open";
}

TEST_F(PlayTestHarnessTest, AnElementIsTappedByItsPath) {
    GameObject* canvas = engine->scene().CreateObject("TestCanvas");
    canvas->AddComponent<Canvas>()->sortOrder = 100;
    canvas->AddComponent<RectTransform>();
    GameObject* panel = engine->scene().CreateObject("Panel", &canvas->transform());
    panel->AddComponent<RectTransform>()->sizeDelta = Vector2(600.0f, 400.0f);
    GameObject* button = engine->scene().CreateObject("OkButton", &panel->transform());
    auto* rect = button->AddComponent<RectTransform>();
    // With centred anchors and pivots the button spans x 50 to 250 and y -160 to -40 in the panel,
    // so the panel's centre at (0, 0) lies outside it.
    rect->anchoredPosition = Vector2(150.0f, -100.0f);
    rect->sizeDelta = Vector2(200.0f, 120.0f);
    button->AddComponent<Image>();
    int clicks = 0;
    button->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    Frames(1);

    EXPECT_TRUE(TapElement("TestCanvas/Panel/OkButton"));
    EXPECT_EQ(clicks, 1);
    // The panel around the button takes no tap, so the button's own rectangle was hit.
    EXPECT_TRUE(TapElement("TestCanvas/Panel"));
    EXPECT_EQ(clicks, 1);
    EXPECT_NONFATAL_FAILURE(TapElement("TestCanvas/Panel/Missing"), "TestCanvas/Panel/Missing");
    // A hidden element still exists at its path, so it has a message of its own, apart from the
    // missing path above.
    button->SetActive(false);
    EXPECT_NONFATAL_FAILURE(TapElement("TestCanvas/Panel/OkButton"), "no interface element shown");
}

TEST_F(PlayTestHarnessTest, RunUntilStopsAtTheConditionOrAtItsCap) {
    const double start = engine->time();
    EXPECT_FALSE(RunUntil([] { return false; }, 0.5));
    // Time moves in whole frames, so a wait can overrun its cap by part of a frame.
    EXPECT_NEAR(engine->time() - start, 0.5, 2 * HeadlessBackend::kFrameTime);
    const double deadline = engine->time() + 0.25;
    // The cap is far beyond the deadline: stopping near 0.25 seconds shows that the condition
    // ended the wait.
    EXPECT_TRUE(RunUntil([&] { return engine->time() >= deadline; }, 10.0));
    EXPECT_NEAR(engine->time(), deadline, 2 * HeadlessBackend::kFrameTime);
}

} // namespace
