#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFixture.h"
#include "ui/MarketButton.h"
#include "ui/MarketMenu.h"
#include "ui/MenuComponents.h"
#include "ui/UIAnimations.h"
#include "ui/UISystem.h"

// A menu of the plainest kind: a header and body groups that slide in and out.
class TestMenu : public MarketMenu {
public:
    CanvasGroup* header = nullptr;
    std::vector<CanvasGroup*> groups;
    int subscriptions = 0;
    int focusLost = 0;

    void LoseFocus() override { ++focusLost; }

protected:
    Sequence& ShowAnimatedInternal(float duration) override {
        return UIAnimations::ShowMenu(header, groups, duration);
    }
    Sequence& HideAnimatedInternal(float duration) override {
        return UIAnimations::HideMenu(header, groups, duration);
    }
    void SubscribeToEventsInternal() override { ++subscriptions; }
    void UnSubscribeToEventsInternal() override {}
};

// The interface on a 1080 x 1920 screen with the menu components, a menu manager and menus
// made in code.
class MenuSystemFixture : public UiFixture {
protected:
    MenuSystemFixture() {
        MenuComponents::Register(engine->components());
        canvas = MakeCanvas("UI");
        menus = canvas->AddComponent<UISystem>();
    }

    GameObject* MakeGroup(GameObject* parent, const std::string& name) {
        GameObject* object = MakeElement(parent, name, Vector2(0.0f), Vector2(200.0f, 100.0f));
        object->AddComponent<CanvasGroup>();
        return object;
    }

    // A menu with a header, `groups` body groups and a back button, set up closed.
    TestMenu* MakeMenu(const std::string& name, int groups = 2) {
        GameObject* object = MakeElement(canvas, name, Vector2(0.0f), Vector2(1080.0f, 1920.0f));
        auto* menu = object->AddComponent<TestMenu>();
        menu->header = MakeGroup(object, "Header")->GetComponent<CanvasGroup>();
        for (int i = 0; i < groups; ++i)
            menu->groups.push_back(
                MakeGroup(object, "Group" + std::to_string(i))->GetComponent<CanvasGroup>());
        GameObject* back = MakeElement(menu->header->gameObject(), "Back", Vector2(0.0f), Vector2(130.0f));
        back->AddComponent<Image>();
        back->AddComponent<Button>();
        menu->BackButton = back->AddComponent<MarketButton>();
        menu->Initialize();
        object->SetActive(false);
        Seconds(0.1);
        return menu;
    }

    // Taps the centre of `object`.
    void TapObject(GameObject* object) { Tap(CentreOf(object)); }

    GameObject* canvas = nullptr;
    UISystem* menus = nullptr;
};
