/*
 * Each draw goes through NextUInt, which advances _state; the other methods scale its result, so
 * the order and number of calls decide what later calls return.
 */
#include "platform/RandomStream.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr double kLargestOutput = std::numeric_limits<std::uint32_t>::max();

} // namespace

// The lowest bit is set because the generator needs an odd increment for its full period: stream 1
// gives 3, stream 2 gives 5.
RandomStream::RandomStream(std::uint64_t seed, std::uint64_t stream) : _increment((stream << 1u) | 1u) {
    Seed(seed);
}

void RandomStream::Seed(std::uint64_t seed) {
    _state = 0;
    NextUInt();
    _state += seed;
    NextUInt();
}

std::uint32_t RandomStream::NextUInt() {
    const std::uint64_t old = _state;
    _state = old * kMultiplier + _increment;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 when rotation is 0, where a shift by 32 would be
    // undefined.
    return (shifted >> rotation) | (shifted << ((0u - rotation) & 31u));
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Numbers below the threshold would make the low results more likely than the high ones.
    const std::uint32_t threshold = (0u - span) % span;
    // For a span of 10 the threshold is 6: dropping 0 to 5 leaves 4294967290 numbers, a multiple
    // of 10.
    std::uint32_t number = NextUInt();
    while (number < threshold)
        number = NextUInt();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(number % span));
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding may step a hair past a bound, which the caller was promised never happens.
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float RandomStream::Value() {
    return static_cast<float>(NextUInt() / kLargestOutput);
}
