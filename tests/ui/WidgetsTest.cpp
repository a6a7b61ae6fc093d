/*
 * Exercises the market's buttons, price guards, checkbox, tabs and progress bar on a canvas over a
 * small market. The tests build a widget from bare elements, wire its fields by hand, then either
 * call it directly or queue pointer events and run frames so that they are delivered. Time matters
 * to the results: repeated clicks, the spring back after a press and the tab sizes depend on
 * Seconds advancing the engine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/MarketFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UiComponents.h"
#include "ui/ButtonPriceReactive.h"
#include "ui/CheckboxButton.h"
#include "ui/MarketButton.h"
#include "ui/MarketRepeatableButton.h"
#include "ui/MarketSlider.h"
#include "ui/MarketToggleButton.h"
#include "ui/UiBurst.h"

namespace {

// The widgets on a 1080 x 1920 screen over a small market whose money the test sets.
class WidgetsTest : public MarketFixture {
protected:
    WidgetsTest() {
        // ScreenPoint subtracts from the same 1920, so a change of height here has to be made
        // there too.
        engine->screen() = Screen{1080, 1920};
        RegisterUiComponents(engine->components());
        engine->scene().CreateObject("EventSystem")->AddComponent<UIEventSystem>();
        canvas = engine->scene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        Build();
    }

    GameObject* Element(GameObject* parent, const std::string& name, Vector2 lowerLeft, Vector2 size) {
        GameObject* object = engine->scene().CreateObject(name, &parent->transform());
        auto* rect = object->AddComponent<RectTransform>();
        // Anchors and pivot all at zero make anchoredPosition the offset from the parent's lower
        // left corner to the element's own.
        rect->anchorMin = rect->anchorMax = rect->pivot = Vector2(0.0f);
        rect->anchoredPosition = lowerLeft;
        rect->sizeDelta = size;
        return object;
    }
    // The button covers x 100 to 400 and y 100 to 250 of its parent, so the point (250, 175) that
    // the pointer tests press is its centre. Whoever moves or resizes it must move those presses
    // too.
    template <class Kind = MarketButton>
    Kind* MakeButton(GameObject* parent = nullptr) {
        GameObject* object =
            Element(parent ? parent : canvas, "Button", Vector2(100.0f), Vector2(300.0f, 150.0f));
        auto* image = object->AddComponent<Image>();
        object->AddComponent<Button>();
        auto* button = object->AddComponent<Kind>();
        button->_background = image;
        Frames(1);
        return button;
    }
    // Screen pixels (top-left origin) of a point of the canvas.
    static Vector2 ScreenPoint(Vector2 canvasPoint) {
        // The canvas counts y from the bottom and pointer events from the top: (250, 175) becomes
        // (250, 1745).
        return Vector2(canvasPoint.x, 1920.0f - canvasPoint.y);
    }
    void Pointer(PointerEvent::Phase phase, Vector2 canvasPoint) {
        // This just queues the event. It takes effect when a frame runs, so a test has to follow
        // it with Frames or Seconds before checking the outcome.
        engine->input().pointers.push_back(PointerEvent{0, phase, ScreenPoint(canvasPoint)});
    }
    // ModifyMoney adds to the balance, so the difference is passed: with 30 held, asking for 100
    // adds 70.
    void SetMoney(double amount) { view->ModifyMoney(amount - view->money()); }

    GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, APriceGuardAllowsExactlyWhatThePlayerCanPay) {
    struct Case {
        const char* name;
        Currency currency;
        double price;
        double money;
        int gems;
        bool maxMode;
        bool usable;
        const char* text;
    };
    // The gem rows set money to the opposite extreme, 0 with enough gems and 1e9 with one gem
    // short, so a guard that looked at the wrong currency would fail both. Reaching the maximum
    // blocks the button even with 1e9 in hand.
    const Case cases[] = {
        {"money equal to the price", Currency::Normal, 100.0, 100.0, 0, false, true, "100"},
        {"a cent short", Currency::Normal, 100.0, 99.99, 0, false, false, "100"},
        {"maximum reached", Currency::Normal, 100.0, 1e9, 0, true, false, "100"},
        {"a big price in short form", Currency::Normal, 1500000.0, 2e6, 0, false, true, "1.50M"},
        {"gems enough", Currency::Premium, 250.0, 0.0, 250, false, true, "250"},
        {"gems short", Currency::Premium, 250.0, 1e9, 249, false, false, "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarketButton* button = MakeButton();
        auto* guard = button->gameObject()->AddComponent<ButtonPriceReactive>();
        guard->button = button;
        guard->_textPrice = button->gameObject()->AddComponent<Label>();
        SetMoney(c.money);
        view->gems(c.gems);
        guard->SetCurrency(c.currency);
        guard->requiredPrice(c.price);
        if (c.maxMode) {
            guard->ShowAsMaxReached();
        } else {
            guard->ShowAsNormal();
        }
        guard->Refresh();
        EXPECT_EQ(guard->interactable, c.usable);
        EXPECT_EQ(button->interactable(), c.usable);
        EXPECT_EQ(guard->_textPrice->text, c.text);
    }
}

TEST_F(WidgetsTest, APriceGuardOnAQuoteFollowsThePurchaseAndGreysTheButtonWhenShort) {
    MarketButton* button = MakeButton();
    button->_background->sprite = "button_green";
    auto* guard = button->gameObject()->AddComponent<ButtonPriceReactive>();
    guard->button = button;
    guard->_textPrice = button->gameObject()->AddComponent<Label>();
    guard->_shortSprite = "button_gray";
    // Hiring needs more money than the price: at exactly the price the quote refuses, and so does the button.
    SetMoney(view->QuoteEmployee("FRUIT").shownPrice);
    // The guard keeps the function rather than one answer: Refresh asks again and sees the money
    // raised below, with no second SetQuote.
    guard->SetQuote([this] { return view->QuoteEmployee("FRUIT"); });
    EXPECT_FALSE(view->QuoteEmployee("FRUIT").affordable);
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(button->_background->sprite, "button_gray");
    SetMoney(view->money() + 1.0);
    guard->Refresh();
    EXPECT_TRUE(button->interactable());
    // The guard was never handed the green sprite; it has to bring back the one the background had
    // before the button turned grey.
    EXPECT_EQ(button->_background->sprite, "button_green");
}

TEST_F(WidgetsTest, HoldingARepeatableButtonClicksFasterAndFasterAndLetsGoWhenUnusable) {
    auto* button = MakeButton<MarketRepeatableButton>();
    std::vector<double> clicks;
    button->onClick.AddListener([&] { clicks.push_back(engine->time()); });
    Pointer(PointerEvent::Phase::Down, Vector2(250.0f, 175.0f));
    const double start = engine->time();
    Seconds(5.0);
    // The checks below read up to clicks[29], so with fewer than 30 entries the test must stop
    // here.
    ASSERT_GE(clicks.size(), 30u);
    // Clicks land on frames, so a gap may be off by one 60 Hz frame; the 1e-6 absorbs rounding.
    const double frame = 1.0 / 60.0 + 1e-6;
    EXPECT_NEAR(clicks[0] - start, 0.0, frame) << "the first click comes with the press";
    EXPECT_NEAR(clicks[1] - clicks[0], 0.5, frame);
    EXPECT_NEAR(clicks[2] - clicks[1], 0.2, frame);
    // Starting at 3 skips the two gaps pinned above. From there a gap may exceed the one before by
    // a frame at most, which allows for clicks landing on frames while the pace quickens.
    for (size_t i = 3; i < 26; ++i)
        EXPECT_LE(clicks[i] - clicks[i - 1], clicks[i - 1] - clicks[i - 2] + frame) << "click " << i;
    EXPECT_NEAR(clicks[29] - clicks[28], 0.05, frame) << "every 0.05 s once sped up";

    // The money runs out: the button lets go by itself and the repetition stops.
    button->interactable(false);
    Frames(1);
    EXPECT_FALSE(button->IsPressedDown);
    const size_t count = clicks.size();
    button->interactable(true);
    // The pointer is still down here. At the fast pace 0.5 s would bring about ten clicks, so an
    // unchanged count shows that the press was really given up.
    Seconds(0.5);
    EXPECT_EQ(clicks.size(), count);
    Pointer(PointerEvent::Phase::Up, Vector2(250.0f, 175.0f));
    Frames(1);
    EXPECT_EQ(clicks.size(), count) << "releasing never clicks";
}

TEST_F(WidgetsTest, APlainButtonDraggedOffStillClicksAndItsScrollViewStaysStill) {
    // In this test view is the scroll area and hides the fixture's market view of the same name.
    GameObject* view = Element(canvas, "Scroll", Vector2(0.0f), Vector2(1080.0f, 1000.0f));
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // Content 3000 high in an area 1000 high leaves room to scroll, so it is the press that has to
    // hold it still.
    GameObject* content = Element(view, "Content", Vector2(0.0f), Vector2(1080.0f, 3000.0f));
    scroll->content = content->GetComponent<RectTransform>();
    auto* button = MakeButton(content);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Pointer(PointerEvent::Phase::Down, Vector2(250.0f, 175.0f));
    Frames(1);
    EXPECT_TRUE(button->IsPressedDown);
    EXPECT_FALSE(scroll->enabled()) << "no scrolling while the button is pressed";
    // y 700 is 450 units above the button's top edge at 250, so the release happens well outside
    // it and must still click.
    Pointer(PointerEvent::Phase::Move, Vector2(250.0f, 700.0f));
    Frames(1);
    Pointer(PointerEvent::Phase::Up, Vector2(250.0f, 700.0f));
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(scroll->enabled());
    EXPECT_FALSE(button->IsPressedDown);

    // A refused press still springs back on release, without a click.
    button->interactable(false);
    Pointer(PointerEvent::Phase::Down, Vector2(250.0f, 175.0f));
    Frames(1);
    Pointer(PointerEvent::Phase::Up, Vector2(250.0f, 175.0f));
    Seconds(0.3);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button->transform()->localScale.x, 1.0f);
}

TEST_F(WidgetsTest, AButtonPutAwayWhilePressedLetsGoWithoutAClick) {
    MarketButton* button = MakeButton();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Pointer(PointerEvent::Phase::Down, Vector2(250.0f, 175.0f));
    Frames(1);
    ASSERT_TRUE(button->IsPressedDown);
    button->gameObject()->SetActive(false);
    // No frame and no release event comes in between: deactivating the object must itself end the
    // press.
    EXPECT_FALSE(button->IsPressedDown);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetsTest, ACheckboxShowsTheStateItIsGivenOnceShown) {
    GameObject* object = Element(canvas, "Checkbox", Vector2(0.0f), Vector2(130.0f));
    auto* icon = Element(object, "Icon", Vector2(0.0f), Vector2(100.0f))->AddComponent<Image>();
    auto* box = object->AddComponent<CheckboxButton>();
    box->icon = icon;
    box->Select();
    EXPECT_TRUE(box->isSelected);
    EXPECT_EQ(icon->sprite, "") << "before its first Show only the state changes";
    box->Show();
    EXPECT_EQ(icon->sprite, "icon_control_on");
    box->Deselect();
    Seconds(0.2);
    EXPECT_FALSE(box->isSelected);
    EXPECT_EQ(icon->sprite, "icon_control_off");
    box->Hide();
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(WidgetsTest, SelectingATabExpandsItAndShrinksTheOther) {
    GameObject* bar = Element(canvas, "Tabs", Vector2(0.0f), Vector2(1080.0f, 200.0f));
    auto* group = bar->AddComponent<ToggleGroup>();
    auto makeTab = [&](const std::string& name) {
        GameObject* object = Element(bar, name, Vector2(0.0f), Vector2(200.0f));
        object->AddComponent<Image>();
        auto* toggle = object->AddComponent<Toggle>();
        toggle->SetGroup(group);
        auto* tab = object->AddComponent<MarketToggleButton>();
        tab->_element = object->AddComponent<LayoutElement>();
        tab->_background = object->GetComponent<Image>();
        tab->_normalSize = Vector2(200.0f, 150.0f);
        tab->_expandedSize = Vector2(400.0f, 150.0f);
        tab->_expandedBackground = "button_green";
        tab->_normalBackground = "button_blue";
        // Initialize comes last, when the toggle's group, the sizes and the sprites are in place.
        tab->Initialize();
        return tab;
    };
    MarketToggleButton* first = makeTab("First");
    MarketToggleButton* second = makeTab("Second");
    std::vector<MarketToggleButton*> selected;
    first->onSelected.AddListener([&](MarketToggleButton* tab) { selected.push_back(tab); });
    second->onSelected.AddListener([&](MarketToggleButton* tab) { selected.push_back(tab); });

    first->Select();
    Seconds(0.25);
    second->Select();
    Seconds(0.25);
    // One entry per selection, in order: the first tab losing its place to the second must not be
    // reported.
    EXPECT_EQ(selected, (std::vector<MarketToggleButton*>{first, second}));
    EXPECT_TRUE(second->IsSelected());
    EXPECT_FALSE(first->IsSelected());
    EXPECT_FLOAT_EQ(second->_element->preferredWidth, 400.0f);
    EXPECT_FLOAT_EQ(first->_element->preferredWidth, 200.0f);
    EXPECT_EQ(second->_background->sprite, "button_green");
    EXPECT_EQ(first->_background->sprite, "button_blue");
}

TEST_F(WidgetsTest, ABarPlaysItsEffectOnlyWhenItGrows) {
    GameObject* object = Element(canvas, "Bar", Vector2(0.0f), Vector2(400.0f, 50.0f));
    object->AddComponent<Image>();
    object->AddComponent<Slider>();
    auto* bar = object->AddComponent<MarketSlider>();
    bar->_onValueChangedFx = Element(object, "Fx", Vector2(0.0f), Vector2(10.0f))->AddComponent<UiBurst>();
    Frames(1);
    bar->value(0.5f);
    // The wait lets the effect of the first change end, so one found playing right after the drop
    // to 0.4 would have to come from the drop.
    Seconds(1.0);
    bar->value(0.4f);
    EXPECT_FALSE(bar->_onValueChangedFx->isPlaying());
    EXPECT_FLOAT_EQ(bar->value(), 0.4f);
    bar->value(0.5f);
    EXPECT_TRUE(bar->_onValueChangedFx->isPlaying());
}

} // namespace
