/*
 * Checks the random number stream: its exact sequence, how seeds and streams select it, the bounds
 * of its ranges and how evenly it spreads. The seeds are fixed, so each run draws the same numbers
 * and a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/RandomStream.h"

namespace {

// The stream is taken by value, so drawing advances a copy and the caller's stream stays where it
// was.
std::vector<std::uint32_t> Take(RandomStream stream, int count) {
    std::vector<std::uint32_t> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(stream.NextUInt());
    return numbers;
}

} // namespace

// The published PCG32 reference output for seed 42, stream 54: replays and expected run
// reports rely on this exact sequence, on every compiler.
TEST(RandomStream, MatchesTheReferenceSequence) {
    EXPECT_EQ(
        Take(RandomStream(42, 54), 6),
        (std::vector<std::uint32_t>{0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e}));
}

TEST(RandomStream, SeedPicksTheSequence) {
    EXPECT_EQ(Take(RandomStream::ForGame(7), 20), Take(RandomStream::ForGame(7), 20));
    EXPECT_NE(Take(RandomStream::ForGame(7), 20), Take(RandomStream::ForGame(8), 20));
    // The same seed must still give game and looks different sequences.
    EXPECT_NE(Take(RandomStream::ForGame(7), 20), Take(RandomStream::ForLooks(7), 20));

    RandomStream reseeded = RandomStream::ForLooks(1);
    reseeded.NextUInt();
    // Seeding starts the sequence afresh whatever was drawn before, and stays on the looks stream.
    reseeded.Seed(7);
    EXPECT_EQ(Take(reseeded, 20), Take(RandomStream::ForLooks(7), 20));
}

TEST(RandomStream, IntRangeExcludesItsUpperBound) {
    RandomStream random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed range gives its first argument instead of failing.
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(-4, -3), -4);
    bool sawLowest = false;
    bool sawHighest = false;
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        sawLowest |= value == -3;
        sawHighest |= value == 2;
        // The width of this range, 2^32 - 1, does not fit an int, so it has to be computed in a
        // wider or unsigned type.
        const int wide = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_TRUE(sawLowest && sawHighest);
}

TEST(RandomStream, FloatRangeStaysWithinBothBounds) {
    RandomStream random(4);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Range(-0.1f, 0.3f);
        ASSERT_GE(value, -0.1f);
        ASSERT_LE(value, 0.3f);
        const float reversed = random.Range(1.0f, -1.0f);
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 1.0f);
        const float unit = random.Value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
}

TEST(RandomStream, SpreadsEvenly) {
    constexpr int kBuckets = 6;
    constexpr int kDraws = 60000;
    constexpr double kTolerance = 0.05;
    RandomStream random(5);
    int whole[kBuckets] = {};
    int fractional[kBuckets] = {};
    for (int i = 0; i < kDraws; ++i) {
        ++whole[random.Range(0, kBuckets)];
        // Value may return exactly 1, which would give index 6, one past the end; it is counted in
        // the last bucket.
        ++fractional[std::min(kBuckets - 1, static_cast<int>(random.Value() * kBuckets))];
    }
    const double expected = static_cast<double>(kDraws) / kBuckets;
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        // Each bucket expects 10000 draws and may be off by 500, more than five standard
        // deviations of about 91.
        EXPECT_NEAR(whole[bucket], expected, expected * kTolerance) << "Range bucket " << bucket;
        EXPECT_NEAR(fractional[bucket], expected, expected * kTolerance) << "Value bucket " << bucket;
    }
}
