#include <gtest/gtest.h>

#include <string>

#include "platform/JsonDocumentBuilder.h"

TEST(JsonDocumentBuilder, KeepsMemberOrderAndTheLastValueOfARepeatedName) {
    const auto document = JsonDocumentBuilder::Parse(R"({"b":1,"a":[true,null,{"x":"y"}],"b":2.5})");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->dump(), R"({"b":2.5,"a":[true,null,{"x":"y"}]})");
    std::string error;
    EXPECT_FALSE(JsonDocumentBuilder::Parse(R"({"a":)", &error).has_value());
    EXPECT_FALSE(error.empty());
}

// The library's own builder looks up each new member among all before it; an object this
// large took minutes that way. No time is asserted: a slow build shows as a test that hangs.
TEST(JsonDocumentBuilder, AnObjectOfManyMembersIsBuiltInOnePass) {
    constexpr int kMembers = 300'000;
    std::string text = "{";
    for (int i = 0; i < kMembers; ++i)
        text += (i ? ",\"z" : "\"z") + std::to_string(i) + "\":" + std::to_string(i);
    text += ",\"z7\":-7}";
    const auto document = JsonDocumentBuilder::Parse(text);
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->size(), static_cast<size_t>(kMembers));
    EXPECT_EQ(document->begin().key(), "z0");
    EXPECT_EQ((*document)["z7"], -7);
}
