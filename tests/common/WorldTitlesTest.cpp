#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "common/LocalizationService.h"
#include "common/TextLocalizeWorldLabel.h"
#include "core/GameComponents.h"
#include "core/MarketSystem.h"
#include "core/MarketView.h"
#include "platform/TextLabel.h"

namespace {

// The real game scene: the titles over the market and its shops follow the language.
class WorldTitlesTest : public EngineFixture {
protected:
    void Start() {
        GameComponents::Register(engine->components());
        // The machine running the test may speak any language; this game's desktop speaks French.
        LocalizationSettings settings;
        settings.environment = [](const char* name) -> std::optional<std::string> {
            if (std::string(name) == "LANG") return "fr_FR.UTF-8";
            return std::nullopt;
        };
        LocalizationService::Current().Configure(std::move(settings));
        ASSERT_TRUE(engine->LoadScene("Game"));
        Seconds(0.5);
    }
    // The texts of every localized world title that is on screen.
    std::vector<std::string> Titles() const {
        std::vector<std::string> texts;
        for (TextLabel* label : TextLabel::All()) {
            if (label->isActiveAndEnabled() && label->gameObject()->GetComponent<TextLocalizeWorldLabel>())
                texts.push_back(label->text);
        }
        return texts;
    }
    bool Shows(const std::string& text) const {
        const auto titles = Titles();
        return std::find(titles.begin(), titles.end(), text) != titles.end();
    }
};

TEST_F(WorldTitlesTest, TitlesSpeakTheDesktopsLanguageThenTheChosenOneAlsoAfterARestart) {
    Start();
    EXPECT_TRUE(Shows("Supermarché"));
    EXPECT_TRUE(Shows("Fruits"));
    EXPECT_TRUE(Shows("Caisse"));

    ASSERT_TRUE(LocalizationService::Current().SetLanguage(LanguageId::ZH_TW));
    EXPECT_TRUE(Shows("超市"));
    EXPECT_TRUE(Shows("水果"));
    EXPECT_FALSE(Shows("Supermarché"));

    // The settings menu asks the market to rewrite its titles as well; a title changed since is put right.
    for (TextLabel* label : TextLabel::All()) {
        if (label->gameObject()->GetComponent<TextLocalizeWorldLabel>()) label->text = "stale";
    }
    MarketSystem::_instance->_view->TranslateMarket();
    EXPECT_FALSE(Shows("stale"));
    EXPECT_TRUE(Shows("辦公室"));

    StartEngine(0);
    Start();
    EXPECT_TRUE(Shows("超市")) << "the player's choice outlives the game";
}

} // namespace
