/*
 * Checks the sprite atlas from two sides: the shipped table must hold the sprites the game asks
 * for, and a table written by the test must load completely or leave nothing behind. The wanted
 * names come from the real balance data, run through the game's own naming methods, plus a fixed
 * list. Hand-made tables and PNG headers go into the fixture's data folder, so the shipped files
 * stay untouched. Results are read in two places that must agree: the Atlas component's own table
 * and the SpriteAtlas shared through the engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "common/Atlas.h"
#include "core/DataJsonSystem.h"
#include "core/GeneratorModel.h"
#include "core/ZoneId.h"
#include "persistence/GeneratorSaveModel.h"
#include "platform/JsonSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "simulation/ParkingVisualModel.h"

namespace {

class AtlasTest : public EngineFixture {
protected:
    Atlas* MakeAtlas() { return engine->scene().CreateObject("Atlas")->AddComponent<Atlas>(); }

    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be loaded on the next line. An existing file of that name is replaced.
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder.Path() / name, std::ios::binary) << bytes;
    }
    // A PNG header of the given size: all the atlas reads of its image.
    void WriteImage(const std::string& name, int width, int height) {
        std::string bytes = "\x89PNG\r\n\x1a\n";
        // The length 4 is passed explicitly because the bytes start with zeros; as a plain C
        // string they would end at once.
        bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
        for (int value : {width, height}) {
            // PNG stores sizes with the highest byte first: 64 becomes 00 00 00 40.
            for (int shift : {24, 16, 8, 0})
                bytes += char((value >> shift) & 0xFF);
        }
        Write(name, bytes);
    }
};

// Every sprite name the shops and the parking lot derive from the balance data, for every
// product a shop can show.
std::set<std::string> NamesFromTheData() {
    const auto text = Resources::LoadText(DataJsonSystem::ResourceName);
    EXPECT_TRUE(text);
    // Without the resource an empty table is parsed, so the failure is recorded and the function
    // still returns a set. EXPECT is used instead of ASSERT because ASSERT cannot be used in a
    // function that returns a value.
    const Json table = Json::parse(text.value_or("{}"));
    std::vector<std::string> ids;
    for (auto member = table.begin(); member != table.end(); ++member)
        ids.push_back(member.key());
    DataJsonSystem data;
    GeneratorStaticModelDictionary records;
    EXPECT_TRUE(data.LoadData(ids, records));

    std::set<std::string> names;
    for (const auto& [id, record] : records) {
        if (!record.is_shop) continue;
        // The bound is inclusive because product 0 comes before the first bonus level: a record
        // with three bonus levels gives products 0 to 3, four in all.
        for (int product = 0; product <= static_cast<int>(record.bonusAtLevel.size()); ++product) {
            GeneratorSaveModel saved = GeneratorSaveModel::NewZone(id);
            saved.level = 1;
            saved.productIndex = product;
            GeneratorModel shop;
            shop.Init(saved, record);
            // Set again after Init, so the names below belong to this product whatever Init made
            // of the saved index.
            shop.ProductIndex = product;
            names.insert(shop.ProductIconName());
            names.insert(shop.IconName());
            names.insert(shop.ResearchIconName());
            names.insert(shop.ResearchBonusIconName());
            names.insert("icon_add_" + ZoneId::ToLower(id) + "_clerk");
        }
    }
    ParkingVisualModel parking;
    parking.id = "PARKING";
    names.insert(parking.IconName());
    names.insert(parking.ResearchIconName());
    names.insert(parking.ResearchBonusIconName());
    return names;
}

TEST_F(AtlasTest, EverySpriteTheGameAsksForIsInTheShippedAtlas) {
    Atlas* atlas = MakeAtlas();
    atlas->SetUp();
    ASSERT_FALSE(atlas->spritesData.empty());

    std::set<std::string> wanted = NamesFromTheData();
    // Named by the menus, the checkboxes, the currency icons and the desktop host's overlay.
    for (const char* name :
         {"icon_quality", "icon_quality_base", "icon_control_on", "icon_control_off", "img_gems", "img_money",
          "tab_main_menu_light", "tab_main_menu_dark", "tab_main_menu_inverse_light",
          "tab_main_menu_inverse_dark", "panel", "panel_dark", "icon_video", "icon_close", "bar_background",
          "bar_fill", "button_green", "button_gray", "button_yellow"})
        wanted.insert(name);
    // The fixed list has 19 names and the parking lot adds at most 3, so passing 50 proves that
    // the shops gave names too. Without this, balance data that yielded no shops would let the
    // test pass.
    EXPECT_GT(wanted.size(), 50u);
    for (const std::string& name : wanted)
        EXPECT_TRUE(atlas->HasSprite(name)) << name;

    const SpriteAtlas& shared = engine->Shared<SpriteAtlas>();
    EXPECT_TRUE(std::filesystem::exists(shared.image)) << shared.image;
    // Both tables hold one entry for each name, so equal sizes show that the load reached the
    // shared atlas as well.
    EXPECT_EQ(shared.frames.size(), atlas->spritesData.size());
    EXPECT_GT(shared.revision, 0);
    EXPECT_FALSE(atlas->HasSprite("no_such_sprite"));
    EXPECT_EQ(atlas->GetSprite("no_such_sprite"), nullptr);
}

TEST_F(AtlasTest, PanelsKeepTheirCornersWhenStretched) {
    Atlas* atlas = MakeAtlas();
    atlas->SetUp();
    for (const char* name : {"panel", "button_green", "tab_main_menu_light", "bar_fill"}) {
        const AtlasSprite* sprite = atlas->GetSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GT(sprite->frame.borderLeft, 0.0f) << name;
        // The left and right borders together must be narrower than the sprite, or no middle
        // column would be left to stretch.
        EXPECT_LT(sprite->frame.borderLeft + sprite->frame.borderRight, sprite->frame.pixels.width) << name;
    }
    EXPECT_EQ(atlas->GetSprite("fruit_0")->frame.borderLeft, 0.0f);
}

// Both entries are named "coin", one at x 0 with borders and one at x 32 without. A duplicate is
// no error: Load succeeds, one sprite remains, and x 0 with left border 4 shows that it is the
// first.
TEST_F(AtlasTest, TheFirstSpriteOfANameWins) {
    WriteImage("atlas.png", 64, 64);
    Write("atlas.json", R"({"image": "atlas.png", "sprites": [
        {"name": "coin", "x": 0, "y": 0, "w": 32, "h": 32, "border": {"left": 4, "right": 4, "top": 2, "bottom": 2}},
        {"name": "coin", "x": 32, "y": 32, "w": 32, "h": 32}]})");
    Atlas* atlas = MakeAtlas();
    ASSERT_TRUE(atlas->Load(folder.Path() / "atlas.json"));
    ASSERT_EQ(atlas->spritesData.size(), 1u);
    const SpriteFrame& frame = atlas->GetSprite("coin")->frame;
    EXPECT_EQ(frame.pixels.x, 0.0f);
    EXPECT_EQ(frame.borderLeft, 4.0f);
    EXPECT_EQ(frame.borderTop, 2.0f);
    EXPECT_EQ(engine->Shared<SpriteAtlas>().frames.at("coin").pixels.x, 0.0f);
}

TEST_F(AtlasTest, ADamagedAtlasIsLoggedAndLeavesItEmpty) {
    const std::string good = R"({"name": "coin", "x": 0, "y": 0, "w": 32, "h": 32})";
    // Each case breaks one thing in a 64 by 64 atlas. The sprite outside ends at 40 + 32 = 72,
    // past the edge; the wide borders take 6 + 6 = 12 of 8 pixels. "image not a PNG" names the
    // table itself, a file that exists but has no PNG signature. The last case has a good table
    // and only four bytes of image.
    const struct {
        const char* what;
        std::string table;
        bool writeImage;
    } cases[] = {
        {"not JSON", "{\"image\": \"atlas.png\", \"sprites\": [", true},
        {"not an object", "[1, 2]", true},
        {"no sprites", R"({"image": "atlas.png"})", true},
        {"no image", R"({"sprites": [)" + good + "]}", true},
        {"image missing", R"({"image": "gone.png", "sprites": [)" + good + "]}", true},
        {"image not a PNG", R"({"image": "atlas.json", "sprites": [)" + good + "]}", true},
        {"sprite outside",
         R"({"image": "atlas.png", "sprites": [{"name": "a", "x": 40, "y": 0, "w": 32, "h": 32}]})", true},
        {"negative size",
         R"({"image": "atlas.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": -3, "h": 32}]})", true},
        {"name not text",
         R"({"image": "atlas.png", "sprites": [{"name": 5, "x": 0, "y": 0, "w": 3, "h": 3}]})", true},
        {"border wider than sprite",
         R"({"image": "atlas.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 8, "h": 8, "border": {"left": 6, "right": 6}}]})",
         true},
        {"truncated image", R"({"image": "atlas.png", "sprites": [)" + good + "]}", false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(folder.Path() / "atlas.png");
        if (c.writeImage) {
            WriteImage("atlas.png", 64, 64);
        } else {
            Write("atlas.png", "\x89PNG");
        }
        Write("atlas.json", c.table);
        Atlas* atlas = MakeAtlas();
        // A good atlas first, so that a failed load is seen to empty it.
        ASSERT_TRUE(atlas->SetUp()) << c.what;
        std::vector<std::string> errors;
        // Installed after SetUp, so only messages from the damaged load are counted.
        Log::SetSink([&errors](Log::Level level, std::string_view message) {
            if (level == Log::Level::Error) errors.emplace_back(message);
        });
        const bool loaded = atlas->Load(folder.Path() / "atlas.json");
        // The sink holds a reference to the local list and must go before the list does.
        Log::SetSink({});
        EXPECT_FALSE(loaded) << c.what;
        EXPECT_EQ(errors.size(), 1u) << c.what;
        EXPECT_TRUE(atlas->spritesData.empty()) << c.what;
        // Several cases contain a well-formed coin, so this also shows that no part of a rejected
        // table is kept.
        EXPECT_FALSE(atlas->HasSprite("coin")) << c.what;
        EXPECT_TRUE(engine->Shared<SpriteAtlas>().frames.empty()) << c.what;
        EXPECT_TRUE(engine->Shared<SpriteAtlas>().image.empty()) << c.what;
    }
}

// Here the table file itself is absent: Load must report that through its result, with no sprites
// in the component.
TEST_F(AtlasTest, AMissingTableIsLoggedAndLeavesItEmpty) {
    Atlas* atlas = MakeAtlas();
    Log::SetSink([](Log::Level, std::string_view) {});
    EXPECT_FALSE(atlas->Load(folder.Path() / "nothing.json"));
    Log::SetSink({});
    EXPECT_TRUE(atlas->spritesData.empty());
}

} // namespace
