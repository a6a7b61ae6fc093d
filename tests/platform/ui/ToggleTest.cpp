/*
 * The rule that a group keeps one tab on is exercised by taps, by direct calls and by tabs joining
 * and leaving, while a journal records the order of the change events. A group with nothing on
 * lights its first tab during a frame, so a test that wants another start sets up the group or a
 * tab before running the first one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace {

// Three tabs of one group, side by side, each journaling its changes.
class ToggleTest : public UiFixture {
protected:
    ToggleTest() {
        GameObject* bar = MakeElement(MakeCanvas("Canvas"), "Tabs", Vector2(0.0f), Vector2(300.0f, 100.0f));
        group = bar->AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            GameObject* tab =
                MakeElement(bar, "Tab" + std::to_string(i), Vector2(100.0f * i, 0.0f), Vector2(100.0f));
            tab->AddComponent<Image>();
            auto* toggle = tab->AddComponent<Toggle>();
            toggle->SetGroup(group);
            // The index is captured by value, so each listener keeps its own tab number after the
            // loop moves on.
            toggle->onValueChanged.AddListener(
                [this, i](bool on) { journal.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
            tabs.push_back(toggle);
        }
    }
    // The tabs are 100 units square along the bottom of the screen, so tab 2 is tapped at x 250, y
    // 1870 counted from the top.
    void TapTab(int index) { Tap(Vector2(100.0f * index + 50.0f, 1920.0f - 50.0f)); }
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (auto* tab : tabs)
            states.push_back(tab->isOn());
        return states;
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> tabs;
    std::vector<std::string> journal;
};

TEST_F(ToggleTest, TheGroupStartsWithOneTabOnAndKeepsExactlyOne) {
    Frames(1);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));

    TapTab(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The tab being left hears of it before the chosen one.
    EXPECT_EQ(journal, (std::vector<std::string>{"0:on", "0:off", "2:on"}));

    journal.clear();
    TapTab(2);
    // Neither a tap nor a call switches off the only lit tab, and the refused change sends no
    // event.
    tabs[2]->SetIsOn(false);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(journal, std::vector<std::string>{});

    tabs[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{tabs[1]});
}

TEST_F(ToggleTest, AGroupThatAllowsSwitchingOffCanBeLeftEmpty) {
    group->allowSwitchOff = true;
    Frames(1);
    EXPECT_FALSE(group->AnyTogglesOn());

    TapTab(1);
    TapTab(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(journal, (std::vector<std::string>{"1:on", "1:off"}));
}

TEST_F(ToggleTest, ATabThatJoinsSwitchedOnWinsAndLeftTabsAreForgotten) {
    tabs[1]->SetIsOn(true);
    Frames(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));

    // Switched on silently while inactive, the tab takes over from tab 1 as soon as it is active
    // again, with no frame in between.
    tabs[2]->gameObject()->SetActive(false);
    tabs[2]->SetIsOnWithoutNotify(true);
    tabs[2]->gameObject()->SetActive(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));

    tabs[0]->interactable = false;
    TapTab(0);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));

    tabs[1]->SetGroup(nullptr);
    // Tab 1 is outside the group now, so lighting it leaves tab 2 on.
    tabs[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(group->toggles().size(), 2u);
}

} // namespace
