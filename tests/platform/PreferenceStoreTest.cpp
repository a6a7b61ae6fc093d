/*
 * Checks how stored preferences survive restarts, failed writes and damaged files. Each test works
 * in its own temporary folder, and a restart is played by opening a second store on the same
 * folder. Disk errors are injected by replacing single file system calls in the writer handed to
 * the store. Two outcomes are kept apart throughout: what the running store answers from memory,
 * and what a later store finds on disk.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

#include "platform/PreferenceStore.h"
#include "platform/TemporaryFolder.h"

namespace {

// The part after the prefix varies, so the folder's names are searched for the prefix; the first
// match is returned, or nothing when no copy was made.
std::optional<std::filesystem::path> BrokenCopyIn(const TemporaryFolder& folder) {
    for (const auto& name : folder.Names()) {
        if (name.starts_with(std::string(PreferenceStore::kFileName) + ".broken-"))
            return folder.Path() / name;
    }
    return std::nullopt;
}

// Only the rename is replaced, so reading and writing go on as usual. The comma expression sets
// errno first and then returns -1, as a failing system call does.
FileSystemCalls FailingRename() {
    FileSystemCalls calls;
    calls.rename = [](const char*, const char*) { return errno = EIO, -1; };
    return calls;
}

} // namespace

TEST(PreferenceStore, KeepsIntsFloatsAndStringsApartAcrossRestarts) {
    TemporaryFolder folder;
    {
        PreferenceStore store(folder.Path());
        EXPECT_TRUE(store.SetInt("ClientSpeed", 1));
        // A whole number stored as a float: unless the type is kept with the value, it could come
        // back as the int 1.
        EXPECT_TRUE(store.SetFloat("VendingImprove", 1.0f));
        // 0.1 has no exact binary form, so the exact comparison after reloading requires that the
        // text on disk keeps enough digits.
        EXPECT_TRUE(store.SetFloat("Precise", 0.1f));
        EXPECT_TRUE(store.SetString("Language", "zh-TW"));
        EXPECT_TRUE(store.SetInt("Changes", 5));
        // Storing the key under another type replaces the earlier value, so after reloading the
        // int 5 is gone and its default of -1 comes back.
        EXPECT_TRUE(store.SetString("Changes", "now text"));
    }
    const PreferenceStore store(folder.Path());

    EXPECT_EQ(store.GetInt("ClientSpeed"), 1);
    EXPECT_EQ(store.GetFloat("VendingImprove"), 1.0f);
    EXPECT_EQ(store.GetFloat("Precise"), 0.1f);
    EXPECT_EQ(store.GetString("Language"), "zh-TW");
    EXPECT_EQ(store.GetString("Changes"), "now text");
    EXPECT_EQ(store.GetInt("Changes", -1), -1);

    EXPECT_EQ(store.GetInt("VendingImprove", 7), 7) << "a float key read as int gives the default";
    EXPECT_EQ(store.GetFloat("ClientSpeed", 0.5f), 0.5f) << "an int key read as float gives the default";
    EXPECT_EQ(store.GetString("ClientSpeed", "none"), "none");
    EXPECT_EQ(store.GetInt("Missing", 3), 3);
    EXPECT_TRUE(store.HasKey("VendingImprove"));
    EXPECT_FALSE(store.HasKey("Missing"));
    // No temporary file and no set-aside copy may remain after ordinary saves.
    EXPECT_EQ(folder.Names(), std::set<std::string>{PreferenceStore::kFileName});
}

TEST(PreferenceStore, FailedWriteIsReportedAndTheValueHoldsForTheRun) {
    TemporaryFolder folder;
    ASSERT_TRUE(PreferenceStore(folder.Path()).SetInt("TutComplete", 4));

    FileSystemCalls fullDisk;
    fullDisk.write = [](int, const void*, size_t) -> ssize_t { return errno = ENOSPC, -1; };
    PreferenceStore store(folder.Path(), AtomicFileWriter(fullDisk));
    // False says the value did not reach the disk; the running store still answers with 5.
    EXPECT_FALSE(store.SetInt("TutComplete", 5));
    EXPECT_EQ(store.GetInt("TutComplete"), 5);

    EXPECT_EQ(PreferenceStore(folder.Path()).GetInt("TutComplete"), 4) << "the stored value survives";
}

// JSON has no form for NaN or infinity, and its strings must be valid UTF-8. Unlike a value whose
// write failed, a refused one is not held in memory either.
TEST(PreferenceStore, UnsuitableValuesAreRefused) {
    TemporaryFolder folder;
    PreferenceStore store(folder.Path());
    EXPECT_FALSE(store.SetFloat("VendingImprove", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(store.SetFloat("VendingImprove", std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(store.SetString("Language", "\xff\xfe"));
    EXPECT_FALSE(store.HasKey("VendingImprove"));
    EXPECT_FALSE(store.HasKey("Language"));
}

TEST(PreferenceStore, DamagedFileIsKeptAsideAndReadableEntriesSurvive) {
    struct Case {
        const char* name;
        std::string content;
        std::map<std::string, int> recovered;
    };
    // An empty file counts as damaged too, and so does one whose only flaw is an unknown section.
    // In the case with bad entries, 9999999999 is beyond a 32-bit int and must be dropped rather
    // than cut down, while ClientSpeed beside it is still recovered.
    const Case cases[] = {
        {"not JSON", "{\"int\":{\"ClientSpeed\":1", {}},
        {"empty", "", {}},
        {"not an object", "[1, 2]", {}},
        {"one bad entry",
         R"({"int":{"ClientSpeed":1,"USHER":"yes","CarNumUp":1.5,"Marketing":9999999999}})",
         {{"ClientSpeed", 1}}},
        {"unknown section", R"({"int":{"CityEarning":1},"bool":{"x":true}})", {{"CityEarning", 1}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TemporaryFolder folder;
        TemporaryFolder::WriteFile(folder.Path() / PreferenceStore::kFileName, test.content);

        // Opening the store is enough to set the damaged file aside; no save is needed.
        PreferenceStore store(folder.Path());

        for (const auto& [key, value] : test.recovered)
            EXPECT_EQ(store.GetInt(key), value) << key;
        EXPECT_FALSE(store.HasKey("USHER"));
        EXPECT_FALSE(store.HasKey("Marketing"));
        const auto copy = BrokenCopyIn(folder);
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(TemporaryFolder::ReadFile(*copy), test.content);

        EXPECT_TRUE(store.SetInt("HoldGuide", 2));
        // The first save after the damage must write the recovered entries along with the new one,
        // or they would be lost at the next start.
        const PreferenceStore reloaded(folder.Path());
        EXPECT_EQ(reloaded.GetInt("HoldGuide"), 2);
        for (const auto& [key, value] : test.recovered)
            EXPECT_EQ(reloaded.GetInt(key), value) << key;
        // Compared again after the save, since a later write must not touch the copy.
        EXPECT_EQ(TemporaryFolder::ReadFile(*copy), test.content);
    }
}

TEST(PreferenceStore, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
    TemporaryFolder folder;
    const auto path = folder.Path() / PreferenceStore::kFileName;
    TemporaryFolder::WriteFile(path, "garbage");

    // The damaged file cannot be set aside, so it remains the sole copy of its content and the
    // store has to refuse saves over it.
    PreferenceStore store(folder.Path(), AtomicFileWriter(FailingRename()));

    EXPECT_FALSE(store.SetInt("ClientSpeed", 1));
    EXPECT_EQ(store.GetInt("ClientSpeed"), 1);
    EXPECT_EQ(TemporaryFolder::ReadFile(path), "garbage");
}

TEST(PreferenceStore, AFileThatCannotBeReadIsNeitherMovedNorWrittenOver) {
    const std::string content = R"({"int":{"ClientSpeed":1}})";
    const struct {
        const char* name;
        bool huge;
    } cases[] = {{"a failing disk", false}, {"far too large", true}};
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.name);
        TemporaryFolder folder;
        const auto path = folder.Path() / PreferenceStore::kFileName;
        TemporaryFolder::WriteFile(path, content);
        FileSystemCalls calls;
        if (failure.huge) {
            // One byte over the limit is enough. The file grows with zero bytes, so the size alone
            // makes it unreadable for the store.
            std::filesystem::resize_file(path, AtomicFileWriter::kLargestFile + 1);
        } else {
            calls.read = [](int, void*, size_t) -> ssize_t { return errno = EIO, -1; };
        }

        PreferenceStore store(folder.Path(), AtomicFileWriter(calls));

        // This differs from damage: the content may be fine, so the store reports the failure and
        // leaves the file where it is.
        ASSERT_TRUE(store.loadFailure().has_value());
        EXPECT_FALSE(store.SetInt("CarNumUp", 1)) << "writing would replace the researches it holds";
        EXPECT_EQ(folder.Names(), std::set<std::string>{PreferenceStore::kFileName});
        // The enlarged file no longer equals the original text because of its padding, so the
        // comparison is left out for it.
        if (!failure.huge) {
            EXPECT_EQ(TemporaryFolder::ReadFile(path), content);
        }
    }
}
