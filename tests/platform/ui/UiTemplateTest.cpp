/*
 * One JSON template holding the interface widgets is instantiated as a whole, and the fields of
 * the resulting components are compared with the text. The path runs from parsed node through the
 * prefab library to live objects, which are then looked up by their path below the root. Besides
 * plain copying, this covers references between objects, enum names, colours, padding order and
 * values that a component corrects itself. A new template field is best checked by adding it to
 * the JSON and to the matching group of expectations.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/PrefabLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

class UiTemplateTest : public UiFixture {};

TEST_F(UiTemplateTest, AMenuTemplateSetsEveryWidgetFromItsFields) {
    // References are paths from the template's root, such as "List/Rows", and may point to an
    // object nested below the component that holds them. Several values differ from what the
    // checks expect literally: the slider asks for 9 in a range of 0 to 4, and the colour is
    // written as hex digits.
    const Json node = Json::parse(R"({
        "name": "Menu",
        "components": [{"type": "Canvas", "sortOrder": 3}, {"type": "CanvasGroup", "alpha": 0.5, "interactable": false}],
        "children": [
            {"name": "Tabs", "components": [{"type": "RectTransform"}, {"type": "ToggleGroup", "allowSwitchOff": true}],
             "children": [{"name": "Tab", "components": [{"type": "RectTransform"},
                                                         {"type": "Toggle", "isOn": true, "group": {"ref": "Tabs"}}]}]},
            {"name": "List",
             "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -40]},
                            {"type": "Image", "sprite": "panel", "color": "#ff800080", "raycastTarget": false},
                            {"type": "ScrollRect", "content": {"ref": "List/Rows"}, "horizontal": true,
                             "vertical": false, "decelerationRate": 0.5}],
             "children": [{"name": "Rows", "components": [
                 {"type": "RectTransform", "pivot": [0.5, 1]},
                 {"type": "VerticalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 6, "childAlignment": "LowerRight",
                  "childControlHeight": true, "fitContent": true},
                 {"type": "LayoutElement", "preferredHeight": 80, "flexibleWidth": 1, "ignoreLayout": true}]}]},
            {"name": "Bar", "components": [{"type": "RectTransform"},
                                          {"type": "Slider", "minValue": 0, "maxValue": 4, "value": 9,
                                           "fillRect": {"ref": "Bar/Fill"}}],
             "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]},
            {"name": "Buy", "components": [{"type": "RectTransform"}, {"type": "Button", "interactable": false},
                                          {"type": "Label", "text": "Buy", "fontSize": 40, "alignment": "center",
                                           "verticalAlignment": "top", "wrap": true}]}
        ]})");
    GameObject* menu = engine->prefabs().InstantiateNode(node);
    // The checks below dereference the menu, so a failed instantiation has to end the test here.
    ASSERT_NE(menu, nullptr);
    // One frame runs before the checks, so they see the components as they stand after an update,
    // not just after parsing.
    Frames(1);

    EXPECT_EQ(menu->GetComponent<Canvas>()->sortOrder, 3);
    EXPECT_FLOAT_EQ(menu->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_FALSE(menu->GetComponent<CanvasGroup>()->interactable);

    auto* tab = menu->transform().Find("Tabs/Tab")->gameObject()->GetComponent<Toggle>();
    EXPECT_TRUE(tab->isOn());
    // The reference must resolve to the very component on "Tabs", and the toggle must also be
    // registered with it, which the count of 1 shows.
    EXPECT_EQ(tab->group(), menu->transform().Find("Tabs")->gameObject()->GetComponent<ToggleGroup>());
    EXPECT_TRUE(tab->group()->allowSwitchOff);
    EXPECT_EQ(tab->group()->toggles().size(), 1u);

    GameObject* list = menu->transform().Find("List")->gameObject();
    EXPECT_EQ(list->GetComponent<RectTransform>()->sizeDelta, Vector2(-20.0f, -40.0f));
    EXPECT_EQ(list->GetComponent<Image>()->sprite, "panel");
    // The second pair of hex digits is green: 80 in hex is 128, divided by 255.
    EXPECT_FLOAT_EQ(list->GetComponent<Image>()->color.g, 128.0f / 255.0f);
    EXPECT_FALSE(list->GetComponent<Image>()->raycastTarget);
    auto* scroll = list->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content,
              menu->transform().Find("List/Rows")->gameObject()->GetComponent<RectTransform>());
    EXPECT_TRUE(scroll->horizontal);
    EXPECT_FALSE(scroll->vertical);
    EXPECT_FLOAT_EQ(scroll->decelerationRate, 0.5f);

    GameObject* rows = menu->transform().Find("List/Rows")->gameObject();
    auto* layout = rows->GetComponent<VerticalLayoutGroup>();
    // The four padding numbers run left, right, top, bottom, so the second is the right side and
    // the fourth the bottom.
    EXPECT_FLOAT_EQ(layout->paddingRight, 2.0f);
    EXPECT_FLOAT_EQ(layout->paddingBottom, 4.0f);
    EXPECT_FLOAT_EQ(layout->spacing, 6.0f);
    // Layout alignments are spelled like the enum values, while the label below takes lower-case
    // words such as "center" and "top".
    EXPECT_EQ(layout->childAlignment, LayoutGroup::Alignment::LowerRight);
    EXPECT_TRUE(layout->childControlHeight);
    EXPECT_TRUE(layout->fitContent);
    // Fitted to nothing but its padding.
    EXPECT_FLOAT_EQ(rows->GetComponent<RectTransform>()->size().y, 7.0f);
    // The rows' own preferred height of 80 did not replace the fitted height checked above, which
    // is top 3 plus bottom 4.
    auto* element = rows->GetComponent<LayoutElement>();
    EXPECT_FLOAT_EQ(element->preferredHeight, 80.0f);
    EXPECT_FLOAT_EQ(element->flexibleWidth, 1.0f);
    EXPECT_TRUE(element->ignoreLayout);

    auto* slider = menu->transform().Find("Bar")->gameObject()->GetComponent<Slider>();
    // The value of 9 is held at the maximum of 4, so the fill's anchor below ends at 4 / 4 = 1.
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    EXPECT_EQ(slider->fillRect,
              menu->transform().Find("Bar/Fill")->gameObject()->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);

    GameObject* buy = menu->transform().Find("Buy")->gameObject();
    EXPECT_FALSE(buy->GetComponent<Button>()->interactable);
    auto* label = buy->GetComponent<Label>();
    EXPECT_EQ(label->text, "Buy");
    EXPECT_FLOAT_EQ(label->fontSize, 40.0f);
    EXPECT_EQ(label->alignment, UiText::Align::Center);
    EXPECT_EQ(label->verticalAlignment, UiText::VerticalAlign::Top);
    EXPECT_TRUE(label->wrap);
}

} // namespace
