#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameComponents.h"
#include "layout/LayoutFixture.h"
#include "platform/DesktopHost.h"
#include "ui/MenuComponents.h"

class MenuStage;

// Brings one menu on the screen of a fresh engine.
using MenuOpener = std::function<void(MenuStage&)>;

// A menu to check at every window size and in every language: its name in the test's name,
// how to open it, and how strictly to judge it.
struct MenuCase {
    const char* name;
    MenuOpener open;
    LayoutRules::Strictness strictness = LayoutRules::Strictness::Comfort;
};

// The stage a menu opens on for EveryMenuFits: the real game's host and scene.
class MenuStage : public LayoutFixture {
public:
    MenuStage() {
        auto desktop = std::make_unique<DesktopHost>();
        _host = desktop.get();
        engine->SetHost(std::move(desktop));
    }

    // The desktop host, whose overlay shows the phone's screens.
    DesktopHost& host() { return *_host; }
    // The game scene as the player first sees it, `seconds` after it opens.
    void OpenGame(double seconds) {
        GameComponents::Register(engine->components());
        MenuComponents::Register(engine->components());
        ASSERT_TRUE(engine->LoadScene("Game"));
        Seconds(seconds);
    }
    using LayoutFixture::engine;
    using LayoutFixture::Frames;
    using LayoutFixture::Seconds;

private:
    DesktopHost* _host = nullptr;
};

// The opener of a screen the host shows: the game's request to the host, made directly.
inline MenuOpener CallHost(std::string method, std::vector<HostBridge::Argument> arguments) {
    return [method, arguments](MenuStage& stage) { stage.host().Call(method, arguments); };
}
