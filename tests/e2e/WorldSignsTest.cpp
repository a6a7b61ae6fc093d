/*
 * Reads the signs out of the market's template files and checks each one's text, in each language,
 * for height and width on a small phone. AllSigns walks the templates and CollectSigns gathers the
 * labels. The test then fits each text with the real fonts, and turns world units into pixels with
 * the camera of the opened game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WholeGameFixture.h"
#include "common/ExtensionsUtil.h"
#include "common/LanguageId.h"
#include "common/LocalizationService.h"
#include "common/LocalizedText.h"
#include "platform/Camera.h"
#include "platform/JsonSystem.h"
#include "platform/Resources.h"
#include "platform/TextLabel.h"
#include "platform/fonts/FontLibrary.h"

// The painted signs of the world (shop titles, the market's, the checkouts', the office's, the building
// plots'), measured with the window's real fonts as the start view of the smallest phone draws them, in
// every language.
namespace {

// The smallest phone every sign must read on, and the smallest text height that reads on it (about the
// interface's body text there).
constexpr int kPhoneWidth = 540;
constexpr int kPhoneHeight = 960;
constexpr float kSmallestPixels = 13.0f;
// The widest price a plot's sign shows.
constexpr double kWidestPrice = 999990.0;

// One label as its template describes it. For a price sign, key and sheet stay empty and the text
// comes from kWidestPrice; where is the path of node names used in failure messages.
struct Sign {
    std::string where;
    std::string key;
    std::string sheet;
    float size = 0.0f;
    float width = 0.0f;
    bool price = false;
};

// Finds the first component of the given type. The copy into found is optional and leaves it
// untouched when nothing matches.
bool HasComponent(const Json& node, const std::string& type, Json* found = nullptr) {
    for (const auto& component : node.value("components", Json::array())) {
        if (component.value("type", std::string()) != type) continue;
        if (found) *found = component;
        return true;
    }
    return false;
}

void CollectSigns(const Json& node, const std::string& where, std::vector<Sign>& signs) {
    if (!node.is_object()) return;
    const std::string path = where + "/" + node.value("name", std::string());
    Json label;
    Json localizer;
    if (HasComponent(node, "TextLabel", &label) &&
        (HasComponent(node, "TextLocalizeWorldLabel", &localizer) || HasComponent(node, "NextShopPrice"))) {
        // The localizer is filled only if the node has one, so a null here means that the node got
        // in through NextShopPrice. A node with both components counts as translated.
        const bool price = localizer.is_null();
        signs.push_back({path, price ? std::string() : localizer.value("key", std::string()),
                         price ? std::string() : localizer.value("sheet", std::string()),
                         label.value("size", 1.0f), label.value("width", 0.0f), price});
    }
    for (const auto& child : node.value("children", Json::array()))
        CollectSigns(child, path, signs);
}

// Every translated or priced world label of the templates the market is built from.
std::vector<Sign> AllSigns() {
    std::vector<Sign> signs;
    const std::filesystem::path folder = std::filesystem::path(AISLES_ASSET_DIR) / "prefabs" / "supermarket";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        // Resources takes names relative to the asset folder and without an extension, so
        // supermarket/shop.json becomes supermarket/shop.
        const std::string name =
            std::filesystem::relative(entry.path(), std::filesystem::path(AISLES_ASSET_DIR) / "prefabs")
                .replace_extension()
                .string();
        const auto text = Resources::LoadText("prefabs/" + name);
        const auto root = text ? JsonSystem::Parse(*text) : std::nullopt;
        if (!root) {
            // One unreadable template fails the test, but the walk goes on so that the remaining
            // signs are still measured.
            ADD_FAILURE() << name << " cannot be read";
            continue;
        }
        CollectSigns(*root, name, signs);
    }
    return signs;
}

FontLibrary& RealFonts() {
    struct Loaded {
        Loaded() { loaded = library.Load(error); }
        FontLibrary library;
        std::string error;
        bool loaded = false;
    };
    // Loaded once and shared by the tests of all languages in this process. The expectation below
    // sits outside the constructor, so a failed load is reported by each of them.
    static Loaded fonts;
    EXPECT_TRUE(fonts.loaded) << "the sign checks need the real fonts: " << fonts.error;
    return fonts.library;
}

class WorldSignsTest : public WholeGameFixture, public ::testing::WithParamInterface<LanguageId> {};

TEST_P(WorldSignsTest, EverySignReadsOnTheSmallestPhoneAndStaysOnItsBoard) {
    // The screen is sized before the scene opens, so the camera frames its start view for this
    // phone.
    engine->screen().width = kPhoneWidth;
    engine->screen().height = kPhoneHeight;
    Open();
    Frames(3);
    ASSERT_NE(Camera::main(), nullptr);
    // The orthographic size is half the visible height in world units. With a size of 12, 960
    // pixels cover 24 units, which gives 40 pixels per unit, and the 13-pixel minimum is then
    // 0.325 units.
    const float pixelsPerUnit = kPhoneHeight / (2.0f * Camera::main()->orthographicSize);
    ASSERT_TRUE(LocalizationService::Current().SetLanguage(GetParam()));
    FontLibrary& fonts = RealFonts();

    const std::vector<Sign> signs = AllSigns();
    ASSERT_FALSE(signs.empty());
    for (const Sign& sign : signs) {
        TextLabel label;
        label.text = sign.price           ? ExtensionsUtil::ToShortUnitWithUnits(kWidestPrice)
                     : sign.sheet.empty() ? LocalizedText(sign.key)
                                          : LocalizedText(sign.key, sign.sheet);
        label.size = sign.size;
        label.width = sign.width;
        // A template without a width yields 0 here, and the width check would have nothing to
        // compare with.
        ASSERT_GT(label.width, 0.0f) << sign.where << " has no board width to keep to";
        const float fitted = label.FittedSize(fonts);
        EXPECT_GE(fitted * pixelsPerUnit, kSmallestPixels)
            << sign.where << " \"" << label.text << "\" is drawn " << fitted * pixelsPerUnit << " px high";
        // Measured at size 100 and scaled down, as width grows in proportion to size: 250 at size
        // 100 becomes 2.0 at a fitted size of 0.8.
        const float drawnWidth = fonts.MeasureWidth(label.text, 100.0f) / 100.0f * fitted;
        EXPECT_LE(drawnWidth, label.width + 1e-3f)
            << sign.where << " \"" << label.text << "\" runs off its board";
    }
}

std::string LanguageName(const ::testing::TestParamInfo<LanguageId>& info) {
    std::string code(LanguageCode(info.param));
    for (char& letter : code) {
        // Test names may hold only letters, digits and underscores, so a code like pt-BR becomes
        // pt_BR.
        if (letter == '-') letter = '_';
    }
    return code;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, WorldSignsTest, ::testing::ValuesIn(kLanguageIds), LanguageName);

} // namespace
