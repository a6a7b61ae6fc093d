/*
 * Checks that names climbing out of the asset folder or starting at the root are refused, while a
 * plain one gets its .json ending.
 */
#include <gtest/gtest.h>

#include "platform/Resources.h"

TEST(Resources, NamesMayNotLeaveTheAssetFolder) {
    EXPECT_FALSE(Resources::PathOf("../secret").has_value());
    EXPECT_FALSE(Resources::PathOf("/etc/passwd").has_value());
    EXPECT_FALSE(Resources::LoadText("data/../../x").has_value());
    ASSERT_TRUE(Resources::PathOf("data/GameData").has_value());
    EXPECT_EQ(Resources::PathOf("data/GameData")->filename(), "GameData.json");
}
