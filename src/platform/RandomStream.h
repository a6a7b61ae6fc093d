#pragma once

#include <cstdint>

// Our own seedable generator (PCG32, XSH-RR): the same seed gives the same numbers on every
// machine and standard library, which a replayable headless run needs. A seed and a stream
// number pick the sequence; the game keeps one stream for what changes the game state and one
// for looks, so that a purely visual change never moves the game's numbers.
class RandomStream {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;
    static constexpr std::uint64_t kGameStream = 1;
    static constexpr std::uint64_t kLooksStream = 2;

    explicit RandomStream(std::uint64_t seed = kDefaultSeed, std::uint64_t stream = kGameStream);
    // Tips, prizes, events, mission order.
    static RandomStream ForGame(std::uint64_t seed) { return RandomStream(seed, kGameStream); }
    // Car bodies, emoji, mice.
    static RandomStream ForLooks(std::uint64_t seed) { return RandomStream(seed, kLooksStream); }

    // Restarts the sequence of this stream from `seed`.
    void Seed(std::uint64_t seed);
    // The next raw 32-bit number.
    std::uint32_t NextUInt();
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A number between the two bounds, both included.
    float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1], both included.
    float Value();

private:
    std::uint64_t _state = 0;
    std::uint64_t _increment;
};
