/*
 * Checks the components that put translated text on labels. Two localizers, one for interface
 * labels and one for world labels, look up a key in a sheet when they start and again when the
 * language changes. TranslateTools works differently: it collects tagged labels and takes each key
 * from the object's name. The helpers build the objects, a frame lets the components start, and
 * the tests then read the label texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "LocalizationFixture.h"
#include "common/TextLocalize.h"
#include "common/TextLocalizeWorldLabel.h"
#include "common/TranslateTools.h"
#include "platform/TextLabel.h"
#include "platform/ui/Label.h"

namespace {

class LabelLocalizersTest : public LocalizationFixture {
protected:
    // Configures the service before any label exists, so the language is chosen from the test's
    // own desktop map.
    LabelLocalizersTest() { Service(); }

    // An interface label with a localizer, its text set to show whether it was rewritten.
    Label* Localized(const std::string& key, const std::string& sheet, bool active = true) {
        GameObject* object = engine->scene().CreateObject("label");
        // Deactivated before the components are added, so a hidden label's localizer never gets to
        // start.
        object->SetActive(active);
        Label* label = object->AddComponent<Label>();
        label->text = "template text";
        auto* localizer = object->AddComponent<TextLocalize>();
        // Key and sheet can be set after the component is added because the lookup waits for the
        // first frame.
        localizer->key = key;
        localizer->sheet = sheet;
        return label;
    }
    // The same set-up for a label in the world, which needs the other localizer type.
    TextLabel* WorldLocalized(const std::string& key, const std::string& sheet) {
        GameObject* object = engine->scene().CreateObject("title");
        TextLabel* label = object->AddComponent<TextLabel>();
        label->text = "template text";
        auto* localizer = object->AddComponent<TextLocalizeWorldLabel>();
        localizer->key = key;
        localizer->sheet = sheet;
        return label;
    }
    // TranslateTools needs both parts: the tag to find the label and the name to get its key.
    Label* Tagged(const std::string& name, GameObject* parent = nullptr) {
        GameObject* object = engine->scene().CreateObject(name, parent ? &parent->transform() : nullptr);
        object->tag = "translate";
        return object->AddComponent<Label>();
    }
};

TEST_F(LabelLocalizersTest, LocalizersFollowTheLanguageWithoutARestart) {
    Label* shop = Localized("FRUIT", "SHOPS");
    Label* greeting = Localized("HELLO", "");
    // An empty key clears the template text instead of keeping it.
    Label* empty = Localized("", "SHOPS");
    Label* hidden = Localized("HELLO", "", false);
    TextLabel* title = WorldLocalized("FRUIT", "SHOPS");
    Frames(1);
    EXPECT_EQ(shop->text, "Fruit");
    EXPECT_EQ(greeting->text, "Hello");
    EXPECT_EQ(empty->text, "");
    EXPECT_EQ(hidden->text, "template text") << "an inactive label has not started";
    EXPECT_EQ(title->text, "Fruit");

    // No frame runs between the switch and the checks, so the texts must change within SetLanguage
    // itself.
    ASSERT_TRUE(Service().SetLanguage(LanguageId::DE));
    EXPECT_EQ(shop->text, "Obst");
    EXPECT_EQ(greeting->text, "Hallo");
    EXPECT_EQ(hidden->text, "Hallo") << "hidden labels hear the switch too";
    EXPECT_EQ(title->text, "Obst");
}

// TextLocalize needs a Label, and this object has a TextLabel. Both the start and the later switch
// must pass over it.
TEST_F(LabelLocalizersTest, AnObjectWithoutTheRightLabelIsLeftAlone) {
    GameObject* object = engine->scene().CreateObject("no label");
    TextLabel* world = object->AddComponent<TextLabel>();
    world->text = "kept";
    object->AddComponent<TextLocalize>()->key = "HELLO";
    Frames(1);
    EXPECT_EQ(world->text, "kept");
    EXPECT_TRUE(Service().SetLanguage(LanguageId::FR));
    EXPECT_EQ(world->text, "kept");
}

TEST_F(LabelLocalizersTest, TranslateToolsTranslatesTaggedLabelsByName) {
    GameObject* panel = engine->scene().CreateObject("panel");
    Label* hello = Tagged("@HELLO@", panel);
    Label* count = Tagged("COUNT");
    Label* missing = Tagged("@NOPE");
    Label* untagged = engine->scene().CreateObject("HELLO")->AddComponent<Label>();
    // Hides the label inside as well, since an object is inactive when its parent is.
    panel->SetActive(false);
    auto* tools = engine->scene().CreateObject("TranslateTools")->AddComponent<TranslateTools>();
    // The instance is set as soon as the component is added, before any frame.
    EXPECT_EQ(TranslateTools::_ins, tools);
    Frames(1);
    EXPECT_EQ(hello->text, "Hello") << "inactive labels are found too";
    EXPECT_EQ(count->text, "{0} of {1}");
    EXPECT_EQ(missing->text, "#!#NOPE#!#");
    EXPECT_EQ(untagged->text, "");
    // Keys are kept in the order the labels were created, including the one without a translation.
    EXPECT_EQ(tools->trans_key, (std::vector<std::string>{"HELLO", "COUNT", "NOPE"}));

    Service().SetLanguage(LanguageId::FR);
    engine->scene().Destroy(count->gameObject());
    // Lets the destruction finish, so TranslateAll has to cope with a collected label that is
    // gone. The count pointer must not be used from here on.
    Frames(1);
    tools->TranslateAll();
    EXPECT_EQ(hello->text, "Bonjour");
    EXPECT_EQ(missing->text, "#!#NOPE#!#");

    engine->scene().Destroy(tools->gameObject());
    Frames(1);
    EXPECT_EQ(TranslateTools::_ins, nullptr);
}

// Every @ goes, also one in the middle of the name.
TEST(TranslateToolsKeyTest, TheKeyIsTheNameWithoutAnyAt) {
    EXPECT_EQ(TranslateTools::KeyOf("@@SET@TINGS@"), "SETTINGS");
    EXPECT_EQ(TranslateTools::KeyOf("PLAIN"), "PLAIN");
    EXPECT_EQ(TranslateTools::KeyOf("@"), "");
}

} // namespace
