/*
 * Pins down how UnescapeXML decodes the five predefined XML entities and copies other text through
 * unchanged.
 */
#include <gtest/gtest.h>

#include "common/StringExtensions.h"

namespace {

TEST(StringExtensionsTest, DecodesTheFiveEntitiesAmpersandLast) {
    EXPECT_EQ(StringExtensions::UnescapeXML("a &lt;b&gt; &amp;amp;"), "a <b> &amp;");
    EXPECT_EQ(StringExtensions::UnescapeXML("&apos;&quot;&gt;&lt;&amp;"), "'\"><&");
    // Decoding the ampersand first would create a new entity and decode that too; one call must
    // remove one layer of escaping.
    EXPECT_EQ(StringExtensions::UnescapeXML("&amp;lt;"), "&lt;");
    EXPECT_EQ(StringExtensions::UnescapeXML("&lt;&lt;&lt;"), "<<<");
}

TEST(StringExtensionsTest, LeavesAnythingElseAsItIs) {
    EXPECT_EQ(StringExtensions::UnescapeXML(""), "");
    EXPECT_EQ(StringExtensions::UnescapeXML("no entities"), "no entities");
    EXPECT_EQ(StringExtensions::UnescapeXML("&amp &lt &#39; &nbsp; &"), "&amp &lt &#39; &nbsp; &");
    // The outer ampersand and semicolon belong to no entity and stay.
    EXPECT_EQ(StringExtensions::UnescapeXML("&&lt;;"), "&<;");
    EXPECT_EQ(StringExtensions::UnescapeXML("&LT; &Amp;"), "&LT; &Amp;");
    EXPECT_EQ(StringExtensions::UnescapeXML("caf\u00E9 &gt; \u4E2D"), "caf\u00E9 > \u4E2D");
}

} // namespace
