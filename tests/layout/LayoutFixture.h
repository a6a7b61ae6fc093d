#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "layout/LayoutChecker.h"
#include "platform/PrefabLibrary.h"
#include "platform/Resources.h"
#include "platform/TextMeasurer.h"
#include "platform/fonts/FontLibrary.h"
#include "platform/ui/UiComponents.h"

// An engine whose interface is laid out and measured with the system's real fonts (the
// window's own font chain), with the window size set per test.
class LayoutFixture : public EngineFixture {
protected:
    LayoutFixture() { RegisterUiComponents(engine->components()); }
    ~LayoutFixture() override { TextMeasurer::SetActive(nullptr); }

    void SetUp() override {
        ASSERT_TRUE(Fonts().loaded) << "the layout checks need the real fonts: " << Fonts().error;
        // Layout groups size labels through the active measurer: the same fonts as the checker.
        TextMeasurer::SetActive(&Fonts().library);
    }

    void SetWindow(Screen window) { engine->screen() = window; }

public:
    // A copy of the template prefabs/<name>.json; the test fails when there is none.
    GameObject* Instantiate(std::string_view name) {
        GameObject* copy = engine->prefabs().Instantiate(name);
        EXPECT_NE(copy, nullptr) << "no template prefabs/" << name;
        return copy;
    }

protected:
    // A copy of a fixture template from tests/fixtures/assets/prefabs/layout/.
    GameObject* OpenFixture(std::string_view name) {
        Resources::SetRoot(AISLES_TEST_DIR "/fixtures/assets");
        GameObject* copy = Instantiate("layout/" + std::string(name));
        Resources::SetRoot(AISLES_ASSET_DIR);
        return copy;
    }

    std::vector<LayoutFinding> Check(LayoutRules rules = {}) {
        return LayoutChecker(Fonts().library, rules).Check(engine->scene());
    }

    static FontLibrary& RealFonts() { return Fonts().library; }

private:
    struct LoadedFonts {
        LoadedFonts() { loaded = library.Load(error); }
        FontLibrary library;
        std::string error;
        bool loaded = false;
    };
    // Opened once for the whole run: fontconfig's first look-up reads every font on the machine.
    static LoadedFonts& Fonts() {
        static LoadedFonts fonts;
        return fonts;
    }
};
