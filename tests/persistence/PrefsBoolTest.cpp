/*
 * Checks how booleans are kept as ints in the preference store and which defaults the preference
 * keys carry. Each test opens its store in its own temporary folder, so nothing stored by one
 * reaches another.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "persistence/PrefKeys.h"
#include "persistence/PrefsBool.h"
#include "platform/PreferenceStore.h"
#include "platform/TemporaryFolder.h"

// The default applies only while the key is absent; once something is stored, anything but the int
// 1 reads as false.
TEST(PrefsBool, OnlyAStoredOneIsTrue) {
    TemporaryFolder folder;
    PreferenceStore store(folder.Path());
    const char* key = PrefKeys::IsMusicEnabled.name;

    EXPECT_FALSE(PrefsBool::GetBool(store, key));
    EXPECT_TRUE(PrefsBool::GetBool(store, key, true));
    EXPECT_FALSE(PrefsBool::GetBool(store, key, false));

    EXPECT_TRUE(PrefsBool::SetBool(store, key, false));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.GetInt(key, -1), 0);
    EXPECT_FALSE(PrefsBool::GetBool(store, key, true)) << "a stored false beats the default";
    EXPECT_TRUE(PrefsBool::SetBool(store, key, true));
    EXPECT_EQ(store.GetInt(key), 1);
    EXPECT_TRUE(PrefsBool::GetBool(store, key));

    store.SetInt(key, 2);
    EXPECT_FALSE(PrefsBool::GetBool(store, key, true)) << "2 is not true";
    store.SetFloat(key, 1.0f);
    EXPECT_FALSE(PrefsBool::GetBool(store, key)) << "a float 1.0 is not the int 1";
}

TEST(PrefsBool, SetBoolReportsARefusedWrite) {
    TemporaryFolder folder;
    FileSystemCalls brokenDisk;
    // The comma expression sets errno and then returns -1, just as a failing fsync would.
    brokenDisk.fsync = [](int) { return errno = EIO, -1; };
    PreferenceStore store(folder.Path(), AtomicFileWriter(brokenDisk));
    EXPECT_FALSE(PrefsBool::SetBool(store, PrefKeys::IsSfxEnabled.name, false));
}

TEST(PrefKeys, KeysOfAFreshInstallReadAsTheirDefaults) {
    TemporaryFolder folder;
    PreferenceStore store(folder.Path());

    // Without a default an absent key reads as false, so sound is on in a fresh install only
    // because these keys carry true.
    EXPECT_TRUE(
        PrefsBool::GetBool(store, PrefKeys::IsMusicEnabled.name, PrefKeys::IsMusicEnabled.defaultValue));
    EXPECT_TRUE(PrefsBool::GetBool(store, PrefKeys::IsSfxEnabled.name, PrefKeys::IsSfxEnabled.defaultValue));
    EXPECT_EQ(store.GetInt(PrefKeys::TutComplete.name, PrefKeys::TutComplete.defaultValue), 1);
    EXPECT_EQ(store.GetInt(PrefKeys::ClientSpeed.name, PrefKeys::ClientSpeed.defaultValue), 0);
    EXPECT_EQ(store.GetString(PrefKeys::Language.name, PrefKeys::Language.defaultValue), "");
}

TEST(PrefKeys, SchoolIsStoredAsAFloatAndGuidesAreSeparate) {
    TemporaryFolder folder;
    PreferenceStore store(folder.Path());

    store.SetFloat(PrefKeys::VendingImprove.name, 1.0f);
    EXPECT_EQ(store.GetFloat(PrefKeys::VendingImprove.name, PrefKeys::VendingImprove.defaultValue), 1.0f);
    // The stored float is not converted: an int read of the same key gives the default passed in,
    // 0.
    EXPECT_EQ(store.GetInt(PrefKeys::VendingImprove.name, 0), 0);

    store.SetInt(PrefKeys::SchoolGuide.name, 3);
    EXPECT_EQ(store.GetInt(PrefKeys::PoliceGuide.name, PrefKeys::PoliceGuide.defaultValue), 1);
}
