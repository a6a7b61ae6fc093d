/*
 * Checks how the save folder is chosen and then made. Locate is a pure choice between the option
 * and two environment values passed in as arguments, so a table can cover it without touching the
 * real environment. Constructing a DataFolder works on the disk, and its outcome is read from
 * IsReady and Error instead of an exception.
 */
#include <gtest/gtest.h>

#include "platform/DataFolder.h"
#include "platform/TemporaryFolder.h"

TEST(DataFolder, LocatesTheOptionThenXdgThenHome) {
    using Path = std::filesystem::path;
    // A null pointer stands for a variable that is not set, which is a different case from one set
    // to "". An empty expected value means no folder could be chosen.
    struct Case {
        const char* name;
        std::optional<Path> dataDir;
        const char* xdgDataHome;
        const char* home;
        std::optional<Path> expected;
    };
    const Case cases[] = {
        {"option wins", Path("/srv/game"), "/xdg", "/home/p", Path("/srv/game")},
        {"xdg", std::nullopt, "/xdg", "/home/p", Path("/xdg/aisles")},
        {"home", std::nullopt, nullptr, "/home/p", Path("/home/p/.local/share/aisles")},
        {"relative xdg is ignored", std::nullopt, "rel", "/home/p", Path("/home/p/.local/share/aisles")},
        {"empty xdg is ignored", std::nullopt, "", "/home/p", Path("/home/p/.local/share/aisles")},
        {"nothing to go by", std::nullopt, nullptr, nullptr, std::nullopt},
        {"empty option", Path(""), "/xdg", "/home/p", std::nullopt},
        {"relative option becomes absolute", Path("saves"), nullptr, nullptr,
         std::filesystem::current_path() / "saves"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(DataFolder::Locate(test.dataDir, test.xdgDataHome, test.home), test.expected) << test.name;
    }
}

TEST(DataFolder, CreatesAPrivateFolderWithItsParents) {
    TemporaryFolder root;
    const auto path = root.Path() / "deep" / "er" / "aisles";
    const DataFolder folder(path);

    ASSERT_TRUE(folder.IsReady()) << folder.Error();
    EXPECT_EQ(folder.Path(), path);
    // Masking with perms::all leaves just the nine read, write and execute bits, so the comparison
    // means exactly 0700.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_TRUE(DataFolder(path).IsReady()) << "an existing folder is fine";
}

TEST(DataFolder, AFolderThatCannotBeCreatedIsAClearError) {
    TemporaryFolder root;
    TemporaryFolder::WriteFile(root.Path() / "file", "x");
    // The parent is a regular file, so no folder can be made beneath it, whatever the user's
    // rights.
    const DataFolder blocked(root.Path() / "file" / "aisles");
    EXPECT_FALSE(blocked.IsReady());
    EXPECT_NE(blocked.Error().find("file/aisles"), std::string::npos) << blocked.Error();

    const DataFolder empty(std::filesystem::path(""));
    EXPECT_FALSE(empty.IsReady());
    EXPECT_NE(empty.Error().find("--data-dir"), std::string::npos) << empty.Error();
}
