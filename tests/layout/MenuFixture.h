#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "layout/LayoutFixture.h"
#include "platform/DesktopHost.h"
#include "platform/PrefabLibrary.h"

class MenuFixture;

// Brings one menu on the screen of a fresh engine.
using MenuOpener = std::function<void(MenuFixture&)>;

// A menu to check at every window size and in every language: its name in the test's name,
// how to open it, and how strictly to judge it.
struct MenuCase {
    const char* name;
    MenuOpener open;
    LayoutRules::Strictness strictness = LayoutRules::Strictness::Comfort;
};

// The real game's host and templates, for the openers of EveryMenuFits.
class MenuFixture : public LayoutFixture {
public:
    MenuFixture() {
        auto desktop = std::make_unique<DesktopHost>();
        _host = desktop.get();
        engine->SetHost(std::move(desktop));
    }

    // The desktop host, whose overlay shows the phone's screens.
    DesktopHost& host() { return *_host; }
    // A copy of a template of the game (assets/prefabs/<name>.json); the test fails when it is missing.
    GameObject* Instantiate(std::string_view name) {
        GameObject* copy = engine->prefabs().Instantiate(name);
        EXPECT_NE(copy, nullptr) << "no template prefabs/" << name;
        return copy;
    }
    using LayoutFixture::Frames;

private:
    DesktopHost* _host = nullptr;
};

// The opener of a menu that is a template of its own.
inline MenuOpener OpenTemplate(std::string name) {
    return [name](MenuFixture& stage) { stage.Instantiate(name); };
}
