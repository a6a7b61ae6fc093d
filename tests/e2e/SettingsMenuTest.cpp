/*
 * Plays the settings menu through real taps: the sound switches, the language list and the text
 * showing where the game is saved. Tests open it with OpenSettings, which waits until the menu has
 * stopped moving, then tap objects at their current centres and read the result from the labels,
 * the localization service and the audio system. The language tests also look outside the menu, at
 * a title in the world and at a game opened again on the same data.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "MenuFixture.h"
#include "common/AudioSystem.h"
#include "common/LocalizationService.h"
#include "common/LocalizedText.h"
#include "common/TextLocalizeWorldLabel.h"
#include "platform/TextLabel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "ui/CheckboxButton.h"
#include "ui/LanguageListItem.h"
#include "ui/MarketButton.h"
#include "ui/SaveFolderText.h"
#include "ui/SettingsMenu.h"
#include "ui/UISystem.h"

namespace {

// The settings as a player meets them: opened by the main menu's settings button.
class SettingsMenuTest : public MenuFixture {
protected:
    static constexpr const char* kSettingsButton =
        "UI/MainColumn/MainMenu/BottomDock/BottomButtons/SettingsButton";
    static constexpr const char* kMenuTitle = "UI/Menus/SettingsMenu/Header/Title";

    // Looked up on each call and not kept, so it also gives the new menu after a test reopens the
    // game.
    SettingsMenu* Menu() { return UISystem::instance->_settingMenu; }
    void OpenSettings() {
        ASSERT_TRUE(TapElement(kSettingsButton));
        // Waits for the transition as well as the opening, so that later taps are aimed at
        // elements that have come to rest.
        ASSERT_TRUE(RunUntil([&] { return MenuOpen() && !UISystem::instance->IsMenuTransitioning; }, 2.0));
        ASSERT_EQ(UISystem::instance->CurrentMenu, Menu());
    }
    // The tap lands at a screen position and is not a direct call, so something lying over the
    // object could take it instead.
    void TapObject(Component* component) { Tap(CentreOf(component->gameObject())); }
    void TapListButton() { TapObject(Menu()->_langListButton); }
    // The list is laid out on the frame after it opens, as the player sees it.
    void TapLanguage(int index) {
        Frames(1);
        // `index` is the position in the list: 1 is ZH, 4 is FR and 5 is DE. A position past the
        // end throws from at() and fails the test.
        TapObject(Menu()->_langItems.at(static_cast<size_t>(index)));
    }
    // The marker is judged by its opacity, not by whether it is active: alpha 1 counts as
    // highlighted, alpha 0 does not.
    static bool Highlighted(const LanguageListItem* item) { return item->selected->color.a > 0.5f; }
    // Counting over the whole list catches an old highlight left on beside the new one.
    int HighlightedCount() {
        int count = 0;
        for (const LanguageListItem* item : Menu()->_langItems)
            count += Highlighted(item) ? 1 : 0;
        return count;
    }
    // A shop's title over the market, with its localizer.
    TextLocalizeWorldLabel* WorldTitle() {
        // Returns the first title that has a key, since a title without one gives nothing to look
        // up. Null if there is none, which the caller checks.
        for (Transform* root : engine->scene().RootTransforms()) {
            for (auto* title : root->gameObject()->GetComponentsInChildren<TextLocalizeWorldLabel>()) {
                if (!title->key.empty()) return title;
            }
        }
        return nullptr;
    }
};

TEST_F(SettingsMenuTest, ShowsTheVersionTheSwitchesAndWhereTheGameIsSaved) {
    OpenSettings();
    // rfind from position 0 is a starts-with test; together with the size check, "v1" passes and a
    // bare "v" does not.
    EXPECT_EQ(Menu()->_versionLabel->text.rfind("v", 0), 0u);
    EXPECT_GT(Menu()->_versionLabel->text.size(), 1u);
    // HOME may be unset, and a string cannot be built from a null pointer, so an empty one is
    // passed then.
    const char* home = std::getenv("HOME");
    EXPECT_EQ(Menu()->_saveFolderLabel->text,
              SaveFolderText::Shorten(engine->dataFolder(), home ? home : ""));
    EXPECT_FALSE(Menu()->_saveFolderLabel->text.empty());
    EXPECT_TRUE(Menu()->_musicCheckbox->isSelected);
    EXPECT_TRUE(Menu()->_sfxCheckbox->isSelected);
    // Fatal, because the loop below indexes seven items.
    ASSERT_EQ(Menu()->_langItems.size(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(Menu()->_langItems[i]->itemName->text, SettingsMenu::LangStrList[i]);
}

TEST_F(SettingsMenuTest, TheCurrentLanguageIsNamedAndTheOnlyOneHighlighted) {
    // Set before the menu opens, so this covers what the menu shows on opening, without a tap in
    // the list.
    LocalizationService::Current().SetLanguage(LanguageId::FR);
    OpenSettings();
    EXPECT_EQ(Menu()->_showLangLabel->text, "français");
    EXPECT_EQ(HighlightedCount(), 1);
    EXPECT_TRUE(Highlighted(Menu()->_langItems[4]));
}

// Choosing a language rewrites the open menu, the HUD's texts and the world's titles at once, and the
// list stays open for another choice.
TEST_F(SettingsMenuTest, ChoosingALanguageRewritesEveryTextAtOnce) {
    OpenSettings();
    TapListButton();
    ASSERT_TRUE(Menu()->_langList->activeSelf());
    // Found before the change and read after it, so the title already standing must be rewritten
    // in place.
    TextLocalizeWorldLabel* title = WorldTitle();
    ASSERT_NE(title, nullptr);

    TapLanguage(1);
    EXPECT_EQ(LocalizationService::Current().CurrentLanguage(), LanguageId::ZH);
    EXPECT_EQ(Menu()->_showLangLabel->text, "简体中文");
    EXPECT_EQ(FindByPath(kMenuTitle)->GetComponent<Label>()->text, LocalizedText("UI_MENU_SETTINGS", "UI"));
    // The comparison above would also pass if both sides had stayed in the old language; the
    // literal text rules that out.
    EXPECT_EQ(LocalizedText("UI_MENU_SETTINGS", "UI"), "设置");
    EXPECT_EQ(title->gameObject()->GetComponent<TextLabel>()->text, LocalizedText(title->key, title->sheet));
    EXPECT_EQ(HighlightedCount(), 1);
    EXPECT_TRUE(Highlighted(Menu()->_langItems[1]));
    EXPECT_TRUE(Menu()->_langList->activeSelf());
    EXPECT_TRUE(Menu()->_listBg->activeSelf());
}

TEST_F(SettingsMenuTest, TheChosenLanguageHoldsAfterARestart) {
    OpenSettings();
    TapListButton();
    TapLanguage(5);
    // Saves still under way are finished first, so that the reopened game finds the choice on
    // disk.
    GamePlaySytem::instance->_saveSystem->WaitForSaves();
    Reopen(0);
    Open();
    Seconds(1.0);
    EXPECT_EQ(LocalizationService::Current().CurrentLanguage(), LanguageId::DE);
    OpenSettings();
    EXPECT_EQ(Menu()->_showLangLabel->text, "Deutsche");
}

TEST_F(SettingsMenuTest, EachSwitchTappedTwiceComesBackAndLeavesTheOtherAlone) {
    OpenSettings();
    AudioSystem* audio = AudioSystem::_instance;
    ASSERT_NE(audio, nullptr);
    TapObject(Menu()->_sfxCheckbox);
    // The effects switch governs two categories, Fx and Ui, while music has its own switch and
    // must not change with it.
    EXPECT_TRUE(audio->IsMute(AudioSystem::ECategory::Fx));
    EXPECT_TRUE(audio->IsMute(AudioSystem::ECategory::Ui));
    EXPECT_FALSE(Menu()->_sfxCheckbox->isSelected);
    EXPECT_FALSE(audio->IsMute(AudioSystem::ECategory::Music));
    TapObject(Menu()->_sfxCheckbox);
    EXPECT_FALSE(audio->IsMute(AudioSystem::ECategory::Fx));
    EXPECT_TRUE(Menu()->_sfxCheckbox->isSelected);

    TapObject(Menu()->_musicCheckbox);
    EXPECT_TRUE(audio->IsMute(AudioSystem::ECategory::Music));
    EXPECT_FALSE(Menu()->_musicCheckbox->isSelected);
    EXPECT_FALSE(audio->IsMute(AudioSystem::ECategory::Fx));
    TapObject(Menu()->_musicCheckbox);
    EXPECT_FALSE(audio->IsMute(AudioSystem::ECategory::Music));
}

TEST_F(SettingsMenuTest, TheListButtonOpensAndClosesTheListWithItsBackdrop) {
    OpenSettings();
    EXPECT_FALSE(Menu()->_langList->activeSelf());
    TapListButton();
    EXPECT_TRUE(Menu()->_langList->activeSelf());
    EXPECT_TRUE(Menu()->_listBg->activeSelf());
    // The same button closes the list, so it has to stay within reach of a tap while the backdrop
    // is showing.
    TapListButton();
    EXPECT_FALSE(Menu()->_langList->activeSelf());
    EXPECT_FALSE(Menu()->_listBg->activeSelf());
}

} // namespace
