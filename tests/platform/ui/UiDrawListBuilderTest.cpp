/*
 * Small interface trees are built in code, turned into a flat draw list, and the list's items are
 * compared with what should be visible, in which order, and with which colour, clip and pixel
 * size. The list is filled straight from the scene without running a frame, so changes made to
 * components just before the call already count. Items are either quads or texts, and their
 * rectangles are in screen pixels with y counted down from the top. The last test needs no list
 * and asks the groups directly for their combined switches.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiDrawListBuilder.h"

namespace {

class UiDrawListBuilderTest : public UiFixture {
protected:
    Image* AddImage(GameObject* object, const std::string& sprite) {
        auto* image = object->AddComponent<Image>();
        image->sprite = sprite;
        return image;
    }
    // Fills a fresh list on each call, so nothing carries over from an earlier one.
    UiDrawList Draw() {
        UiDrawList list;
        UiDrawListBuilder::Fill(engine->scene(), list);
        return list;
    }
    // Names the quads in draw order and skips texts, so a test that must rule out stray texts
    // checks the item count instead.
    static std::vector<std::string> Sprites(const UiDrawList& list) {
        std::vector<std::string> sprites;
        for (const auto& item : list.items) {
            if (const auto* quad = std::get_if<UiQuad>(&item)) sprites.push_back(quad->sprite);
        }
        return sprites;
    }
};

TEST_F(UiDrawListBuilderTest, CanvasesDrawBySortOrderThenTreeOrder) {
    // Created first but given the higher sort order, this canvas must still come last in the list.
    GameObject* popups = MakeCanvas("Popups", 1);
    AddImage(MakeElement(popups, "Popup", Vector2(0.0f), Vector2(100.0f)), "popup");
    GameObject* menus = MakeCanvas("Menus", 0);
    GameObject* panel = MakeElement(menus, "Panel", Vector2(0.0f), Vector2(100.0f));
    AddImage(panel, "panel");
    AddImage(MakeElement(panel, "Icon", Vector2(0.0f), Vector2(50.0f)), "icon");
    AddImage(MakeElement(menus, "Footer", Vector2(0.0f), Vector2(100.0f)), "footer");
    GameObject* later = MakeCanvas("LaterMenus", 0);
    AddImage(MakeElement(later, "Banner", Vector2(0.0f), Vector2(100.0f)), "banner");

    // Within a canvas the walk goes depth first: the panel, then its child icon, then the panel's
    // sibling. Canvases with equal sort order follow the order of their creation.
    EXPECT_EQ(Sprites(Draw()), (std::vector<std::string>{"panel", "icon", "footer", "banner", "popup"}));
}

TEST_F(UiDrawListBuilderTest, GroupAlphasMultiplyIntoTheColourAndHiddenThingsAreLeftOut) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* menu = MakeElement(canvas, "Menu", Vector2(0.0f), Vector2(500.0f));
    menu->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* row = MakeElement(menu, "Row", Vector2(0.0f), Vector2(400.0f, 100.0f));
    row->AddComponent<CanvasGroup>()->alpha = 0.4f;
    auto* image = AddImage(row, "row");
    image->color = Color(1.0f, 0.5f, 0.0f, 0.8f);
    // Disabled groups, inactive objects, disabled graphics and fully faded groups draw nothing.
    auto* ignored = MakeElement(row, "Ignored", Vector2(0.0f), Vector2(10.0f))->AddComponent<CanvasGroup>();
    // An alpha of 0 would hide the image if this group counted, so finding "shown" in the list
    // proves that a disabled group is passed over.
    ignored->alpha = 0.0f;
    ignored->SetEnabled(false);
    AddImage(ignored->gameObject(), "shown");
    GameObject* inactive = MakeElement(menu, "Inactive", Vector2(0.0f), Vector2(10.0f));
    AddImage(inactive, "inactive");
    inactive->SetActive(false);
    AddImage(MakeElement(menu, "Disabled", Vector2(0.0f), Vector2(10.0f)), "disabled")->SetEnabled(false);
    GameObject* faded = MakeElement(menu, "Faded", Vector2(0.0f), Vector2(10.0f));
    faded->AddComponent<CanvasGroup>()->alpha = 0.0f;
    AddImage(faded, "faded");

    const UiDrawList list = Draw();
    ASSERT_EQ(Sprites(list), (std::vector<std::string>{"row", "shown"}));
    const auto& quad = std::get<UiQuad>(list.items[0]);
    // The image's own alpha is multiplied by both groups above it: 0.8 * 0.5 * 0.4 = 0.16.
    // EffectiveAlpha covers the groups alone, hence 0.2 below.
    EXPECT_FLOAT_EQ(quad.color.a, 0.8f * 0.5f * 0.4f);
    // Only alpha is scaled; the colour channels are not premultiplied by it.
    EXPECT_FLOAT_EQ(quad.color.g, 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*row), 0.2f);
}

TEST_F(UiDrawListBuilderTest, MasksClipWhatLiesBelowThem) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* viewport = MakeElement(canvas, "Viewport", Vector2(100.0f, 100.0f), Vector2(200.0f, 200.0f));
    viewport->AddComponent<Mask>();
    AddImage(viewport, "viewport");
    // In viewport units this spans x 150 to 250 against a width of 200, so it sticks out on the
    // right but is still drawn. The next image starts at 300, wholly outside, and is dropped.
    AddImage(MakeElement(viewport, "Half", Vector2(150.0f, 0.0f), Vector2(100.0f, 50.0f)), "half");
    AddImage(MakeElement(viewport, "Outside", Vector2(300.0f, 0.0f), Vector2(100.0f, 50.0f)), "outside");

    const UiDrawList list = Draw();
    ASSERT_EQ(Sprites(list), (std::vector<std::string>{"viewport", "half"}));
    const auto& viewportQuad = std::get<UiQuad>(list.items[0]);
    // A mask clips its descendants, not the image on its own object, so the viewport keeps the
    // full screen width as its clip.
    EXPECT_FLOAT_EQ(viewportQuad.clip.width, 1080.0f);
    const auto& half = std::get<UiQuad>(list.items[1]);
    EXPECT_FLOAT_EQ(half.clip.x, 100.0f);
    // The clip's y is its upper edge: the viewport's top lies 100 + 200 = 300 units above the
    // bottom of the screen.
    EXPECT_FLOAT_EQ(half.clip.y, 1920.0f - 300.0f);
    EXPECT_FLOAT_EQ(half.clip.width, 200.0f);
    EXPECT_FLOAT_EQ(half.clip.height, 200.0f);
}

TEST_F(UiDrawListBuilderTest, BarsCoverTheFilledPartOfTheirRectangle) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* bar = AddImage(MakeElement(canvas, "Bar", Vector2(100.0f, 0.0f), Vector2(400.0f, 20.0f)), "bar");
    bar->fillAmount = 0.25f;
    auto* empty = AddImage(MakeElement(canvas, "Empty", Vector2(0.0f), Vector2(400.0f, 20.0f)), "empty");
    // A bar with nothing filled adds no item at all, not a quad of zero width.
    empty->fillAmount = 0.0f;

    const UiDrawList list = Draw();
    ASSERT_EQ(list.items.size(), 1u);
    const auto& quad = std::get<UiQuad>(list.items[0]);
    // The left edge stays in place and the width shrinks to 400 * 0.25 = 100, so the bar fills
    // from the left.
    EXPECT_FLOAT_EQ(quad.rect.x, 100.0f);
    EXPECT_FLOAT_EQ(quad.rect.width, 100.0f);
    EXPECT_EQ(quad.sprite, "bar");
}

TEST_F(UiDrawListBuilderTest, LabelsCarryTheirFontSizeInPixels) {
    // Half the reference size of 1080 by 1920, so each interface unit is half a pixel and the font
    // size of 48 becomes 24.
    engine->screen() = Screen{540, 960};
    GameObject* canvas = MakeCanvas("Canvas");
    auto* label = MakeElement(canvas, "Money", Vector2(0.0f), Vector2(300.0f, 80.0f))->AddComponent<Label>();
    label->text = "1.50M";
    label->fontSize = 48.0f;
    label->alignment = UiText::Align::Right;
    label->color.a = 0.5f;
    // A label without text must leave no item in the list.
    MakeElement(canvas, "Blank", Vector2(0.0f), Vector2(300.0f, 80.0f))->AddComponent<Label>();

    const UiDrawList list = Draw();
    ASSERT_EQ(list.items.size(), 1u);
    const auto& text = std::get<UiText>(list.items[0]);
    EXPECT_EQ(text.text, "1.50M");
    EXPECT_FLOAT_EQ(text.fontSize, 24.0f);
    EXPECT_FLOAT_EQ(text.box.width, 150.0f);
    // The 80 unit tall box is 40 pixels here and stands on the bottom edge, so its top is at 960 -
    // 40.
    EXPECT_FLOAT_EQ(text.box.y, 960.0f - 40.0f);
    EXPECT_EQ(text.align, UiText::Align::Right);
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
}

TEST_F(UiDrawListBuilderTest, GroupSwitchesHoldOnlyWhenEveryGroupAboveAgrees) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* menu = MakeElement(canvas, "Menu", Vector2(0.0f), Vector2(500.0f));
    auto* outer = menu->AddComponent<CanvasGroup>();
    GameObject* row = MakeElement(menu, "Row", Vector2(0.0f), Vector2(100.0f));
    auto* inner = row->AddComponent<CanvasGroup>();
    auto* button = MakeElement(row, "Button", Vector2(0.0f), Vector2(50.0f))->AddComponent<Button>();

    EXPECT_TRUE(button->IsInteractable());
    outer->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(*row));
    outer->interactable = true;
    // Blocking raycasts and being interactable are separate switches: the button stays
    // interactable while the pointer passes through it. The switch works downwards only, so the
    // menu above still blocks.
    inner->blocksRaycasts = false;
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(*button->gameObject()));
    EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(*menu));
    button->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
}

} // namespace
