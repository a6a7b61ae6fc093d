/*
 * Checks the JSON form of the CDTime record: fixed member order, zero for absent members, and
 * refusal of values that do not fit a 32-bit int.
 */
#include <gtest/gtest.h>

#include "persistence/CDTime.h"

TEST(CDTime, WritesItsNineMembersInOrderAndReadsThemBack) {
    // Nine different values, one of them negative, so two swapped members would show in the text.
    const CDTime time{1, 2, 3, 4, 5, 6, 7, 8, -9};
    const JsonSystem json;
    const std::string text = json.SerializeObject(time);

    EXPECT_EQ(text,
              R"({"sevenDaySignInCD":1,"finishVideoPowerUpTimer":2,"aidVideoCD":3,"officeFreeGemsCD":4,)"
              R"("vendingMachineCD":5,"efficiencyUpCD":6,"busCD":7,"ParkingManagerCD":8,"incomeUpCD":-9})");
    EXPECT_EQ(json.DeserializeObject<CDTime>(text), time);
    EXPECT_EQ(json.SerializeObject(CDTime{}),
              R"({"sevenDaySignInCD":0,"finishVideoPowerUpTimer":0,"aidVideoCD":0,"officeFreeGemsCD":0,)"
              R"("vendingMachineCD":0,"efficiencyUpCD":0,"busCD":0,"ParkingManagerCD":0,"incomeUpCD":0})");
}

TEST(CDTime, MissingMembersAreZeroAndUnknownOnesIgnored) {
    const auto time = JsonSystem().DeserializeObject<CDTime>(R"({"busCD":1700000000,"future":true})");
    ASSERT_TRUE(time.has_value());
    CDTime expected;
    expected.busCD = 1700000000;
    EXPECT_EQ(*time, expected);
}

// The numbers lie one past either end of the int range, 2147483647 and -2147483648; both ends
// themselves are accepted below.
TEST(CDTime, MembersThatAreNotWholeIntsAreRefused) {
    const char* cases[] = {
        R"({"busCD":"soon"})",      R"({"busCD":null})", R"({"busCD":12.5})",      R"({"busCD":2147483648})",
        R"({"busCD":-2147483649})", R"({"busCD":true})", R"([1,2,3,4,5,6,7,8,9])",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(JsonSystem().DeserializeObject<CDTime>(text).has_value()) << text;
    }
    // Direct conversion throws, while DeserializeObject reports the same kind of failure as an
    // empty result.
    EXPECT_THROW(Json::parse(R"({"aidVideoCD":"x"})").get<CDTime>(), Json::type_error);
    EXPECT_TRUE(JsonSystem().DeserializeObject<CDTime>(R"({"busCD":2147483647,"aidVideoCD":-2147483648})"));
}
