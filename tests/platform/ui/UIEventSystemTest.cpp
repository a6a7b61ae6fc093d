#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"

namespace {

using Phase = PointerEvent::Phase;

class UIEventSystemTest : public UiFixture {
protected:
    // A button with an image, writing every event it gets into the journal.
    Button* MakeButton(GameObject* parent, const std::string& name, Vector2 lowerLeft, Vector2 size) {
        GameObject* object = MakeElement(parent, name, lowerLeft, size);
        object->AddComponent<Image>();
        auto* button = object->AddComponent<Button>();
        button->onPointerDown.AddListener(
            [this, name](const UiPointer&) { journal.push_back(name + ":down"); });
        button->onPointerUp.AddListener([this, name](const UiPointer&) { journal.push_back(name + ":up"); });
        button->onPointerEnter.AddListener(
            [this, name](const UiPointer&) { journal.push_back(name + ":enter"); });
        button->onPointerExit.AddListener(
            [this, name](const UiPointer&) { journal.push_back(name + ":exit"); });
        button->onClick.AddListener([this, name] { journal.push_back(name + ":click"); });
        return button;
    }
    std::vector<std::string> Clicks() const {
        std::vector<std::string> clicks;
        for (const auto& entry : journal) {
            if (entry.size() > 6 && entry.substr(entry.size() - 6) == ":click") clicks.push_back(entry);
        }
        return clicks;
    }

    std::vector<std::string> journal;
};

TEST_F(UIEventSystemTest, TheTopmostElementCatchesThePointer) {
    // Sort order beats scene order; at equal orders the later canvas, then the later sibling,
    // then the child over its parent wins.
    GameObject* top = MakeCanvas("Top", 2);
    GameObject* menus = MakeCanvas("Menus", 1);
    GameObject* laterMenus = MakeCanvas("LaterMenus", 1);
    MakeButton(top, "Popup", Vector2(0.0f), Vector2(100.0f));
    MakeButton(menus, "UnderPopup", Vector2(0.0f), Vector2(100.0f));
    MakeButton(menus, "Earlier", Vector2(200.0f, 0.0f), Vector2(100.0f));
    MakeButton(laterMenus, "Later", Vector2(200.0f, 0.0f), Vector2(100.0f));
    Button* parent = MakeButton(menus, "Parent", Vector2(400.0f, 0.0f), Vector2(100.0f));
    MakeButton(parent->gameObject(), "Child", Vector2(0.0f), Vector2(50.0f));
    MakeButton(menus, "First", Vector2(600.0f, 0.0f), Vector2(100.0f));
    MakeButton(menus, "Second", Vector2(600.0f, 0.0f), Vector2(100.0f));

    for (float x : {50.0f, 250.0f, 425.0f, 475.0f, 650.0f})
        Tap(Vector2(x, 1920.0f - 25.0f));

    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Popup:click", "Later:click", "Child:click", "Parent:click",
                                                  "Second:click"}));
}

TEST_F(UIEventSystemTest, InactiveTransparentAndNonBlockingElementsLetThePointerThrough) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "Below", Vector2(0.0f), Vector2(600.0f, 100.0f));
    MakeButton(canvas, "Inactive", Vector2(0.0f), Vector2(100.0f))->gameObject()->SetActive(false);
    Button* noTarget = MakeButton(canvas, "NoTarget", Vector2(100.0f, 0.0f), Vector2(100.0f));
    noTarget->gameObject()->GetComponent<Image>()->raycastTarget = false;
    Button* passing = MakeButton(canvas, "Passing", Vector2(200.0f, 0.0f), Vector2(100.0f));
    passing->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    GameObject* faded = MakeElement(canvas, "Faded", Vector2(300.0f, 0.0f), Vector2(100.0f));
    faded->AddComponent<CanvasGroup>()->alpha = 0.0f;
    MakeButton(faded, "Invisible", Vector2(0.0f), Vector2(100.0f));

    for (float x : {50.0f, 150.0f, 250.0f, 350.0f})
        Tap(Vector2(x, 1920.0f - 50.0f));

    // A group faded to nothing still catches touches: only blocksRaycasts lets them through.
    EXPECT_EQ(Clicks(),
              (std::vector<std::string>{"Below:click", "Below:click", "Below:click", "Invisible:click"}));
    EXPECT_FALSE(events->ClickInUI(Vector2(700.0f, 1920.0f - 50.0f)));
    EXPECT_TRUE(events->ClickInUI(Vector2(50.0f, 1920.0f - 50.0f)));
}

TEST_F(UIEventSystemTest, AGroupThatIsNotInteractableBlocksWithoutClicking) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "Below", Vector2(0.0f), Vector2(200.0f));
    GameObject* menu = MakeElement(canvas, "Menu", Vector2(0.0f), Vector2(200.0f));
    menu->AddComponent<CanvasGroup>()->interactable = false;
    MakeButton(menu, "Buy", Vector2(0.0f), Vector2(200.0f));

    Tap(Vector2(100.0f, 1920.0f - 100.0f));

    EXPECT_EQ(journal, (std::vector<std::string>{"Buy:enter", "Buy:down", "Buy:up", "Buy:exit"}));
    EXPECT_TRUE(events->ClickInUI(Vector2(100.0f, 1920.0f - 100.0f)));
}

TEST_F(UIEventSystemTest, ReleaseGoesToThePressedButtonButClicksOnlyOverIt) {
    GameObject* canvas = MakeCanvas("Canvas");
    Button* buy = MakeButton(canvas, "Buy", Vector2(0.0f), Vector2(200.0f));
    auto* caption = MakeElement(buy->gameObject(), "Caption", Vector2(0.0f), Vector2(200.0f, 100.0f))
                        ->AddComponent<Label>();
    caption->raycastTarget = true;
    MakeButton(canvas, "Other", Vector2(400.0f, 0.0f), Vector2(200.0f));

    // Pressed on the button, lifted over its caption: the caption belongs to it, so it clicks.
    Pointer(0, Phase::Down, Vector2(100.0f, 1920.0f - 150.0f));
    Frames(1);
    Pointer(0, Phase::Up, Vector2(100.0f, 1920.0f - 50.0f));
    Frames(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Buy:enter", "Buy:down", "Buy:up", "Buy:click", "Buy:exit"}));

    // Dragged onto another button and lifted there: the pressed one hears the release only.
    journal.clear();
    Pointer(0, Phase::Down, Vector2(100.0f, 1920.0f - 150.0f));
    Frames(1);
    Pointer(0, Phase::Move, Vector2(500.0f, 1920.0f - 100.0f));
    Frames(1);
    Pointer(0, Phase::Up, Vector2(500.0f, 1920.0f - 100.0f));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Buy:enter", "Buy:down", "Buy:exit", "Other:enter", "Buy:up",
                                                 "Other:exit"}));
}

TEST_F(UIEventSystemTest, ClickInUIAnswersForEveryPointerOfTheFrameAndThoseHeldDown) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "Button", Vector2(0.0f), Vector2(200.0f));
    const Vector2 onButton(100.0f, 1920.0f - 100.0f);
    const Vector2 onWorld(800.0f, 800.0f);

    Pointer(0, Phase::Down, onWorld);
    Frames(1);
    EXPECT_FALSE(events->ClickInUI());
    Pointer(1, Phase::Down, onButton);
    Frames(1);
    EXPECT_TRUE(events->ClickInUI());
    Pointer(1, Phase::Up, onButton);
    Frames(1);
    EXPECT_TRUE(events->ClickInUI());
    Frames(1);
    EXPECT_FALSE(events->ClickInUI());
}

class ScrollViewEvents : public UIEventSystemTest {
protected:
    ScrollViewEvents() {
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* viewport =
            MakeElement(canvas, "Viewport", Vector2(0.0f, 1000.0f), Vector2(500.0f, 400.0f));
        viewport->AddComponent<Image>();
        viewport->AddComponent<Mask>();
        scroll = viewport->AddComponent<ScrollRect>();
        GameObject* content =
            MakeElement(viewport, "Content", Vector2(0.0f, -600.0f), Vector2(500.0f, 1000.0f));
        scroll->content = content->GetComponent<RectTransform>();
        // The rows from the top: row 0 fills the view's top 100 units, row 9 lies hidden below.
        for (int i = 0; i < 10; ++i) {
            rows.push_back(MakeButton(content, "Row" + std::to_string(i),
                                      Vector2(0.0f, 900.0f - 100.0f * static_cast<float>(i)),
                                      Vector2(500.0f, 100.0f)));
        }
    }
    // Presses row 2, moves just past the drag threshold, then 200 pixels on up, and lifts.
    void DragUpFromRow2() {
        const float start = RowY(2);
        const float pastThreshold = start - UIEventSystem::kDragThreshold - 5.0f;
        Pointer(0, Phase::Down, Vector2(250.0f, start));
        Frames(1);
        Pointer(0, Phase::Move, Vector2(250.0f, pastThreshold));
        Frames(1);
        Pointer(0, Phase::Move, Vector2(250.0f, pastThreshold - 200.0f));
        Frames(1);
        Pointer(0, Phase::Up, Vector2(250.0f, pastThreshold - 200.0f));
        Frames(1);
    }
    // Screen y of the middle of row `index` while the content is at its start.
    static float RowY(int index) { return 1920.0f - 1400.0f + 50.0f + 100.0f * static_cast<float>(index); }

    ScrollRect* scroll = nullptr;
    std::vector<Button*> rows;
};

TEST_F(ScrollViewEvents, ADragThatBeginsOnARowScrollsInsteadOfClicking) {
    scroll->inertia = false;
    DragUpFromRow2();

    // The drag lets row 2 go as soon as it begins; what lies under the finger is judged where
    // the rows were when each move arrived, before the drag moved them.
    EXPECT_EQ(journal, (std::vector<std::string>{"Row2:enter", "Row2:down", "Row2:up", "Row2:exit",
                                                 "Row0:enter", "Row0:exit"}));
    EXPECT_NEAR(scroll->content->anchoredPosition.y, -600.0f + 200.0f, 0.01f);
}

TEST_F(ScrollViewEvents, ARowThatSwitchesItsScrollViewOffWhenPressedKeepsThePointer) {
    rows[2]->onPointerDown.AddListener([this](const UiPointer&) { scroll->SetEnabled(false); });
    rows[2]->onPointerUp.AddListener([this](const UiPointer&) { scroll->SetEnabled(true); });
    DragUpFromRow2();

    // The finger slides off the row onto row 0; the row keeps its press and hears the lift.
    EXPECT_EQ(journal, (std::vector<std::string>{"Row2:enter", "Row2:down", "Row2:exit", "Row0:enter",
                                                 "Row2:up", "Row0:exit"}));
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, -600.0f);
}

TEST_F(ScrollViewEvents, RowsHiddenByTheMaskCannotBePressed) {
    // Row 5 lies just below the viewport: the pointer falls through to whatever is behind.
    Tap(Vector2(250.0f, RowY(5)));
    EXPECT_EQ(journal, std::vector<std::string>{});
    EXPECT_FALSE(events->ClickInUI(Vector2(250.0f, RowY(5))));

    scroll->SetVerticalNormalizedPosition(0.0f);
    Tap(Vector2(250.0f, RowY(3)));
    EXPECT_EQ(Clicks(), std::vector<std::string>{"Row9:click"});
}

} // namespace
