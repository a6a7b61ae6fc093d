#include "platform/Ease.h"

#include <algorithm>
#include <cmath>

namespace {

// The overshoot that makes OutBack peak about 10 % past its end value.
constexpr float kDefaultOvershoot = 1.70158f;
// Two runs: out to the end and back again.
constexpr float kDefaultFlashRuns = 2.0f;

float OutBack(float progress, float overshoot) {
    const float remaining = progress - 1.0f;
    return 1.0f + (overshoot + 1.0f) * remaining * remaining * remaining + overshoot * remaining * remaining;
}

float Flash(float progress, float runsParameter) {
    const float runs = std::max(1.0f, std::round(runsParameter));
    const float scaled = progress * runs;
    const float run = std::floor(scaled);
    const float within = scaled - run;
    const bool outward = std::fmod(run, 2.0f) == 0.0f;
    return outward ? within : 1.0f - within;
}

} // namespace

float EaseProgress(Ease ease, float progress, float parameter) {
    // Exact end points: the formulas below would round a hair away from them.
    if (!(progress > 0.0f)) return 0.0f;
    if (progress >= 1.0f) {
        if (ease == Ease::Flash) return Flash(1.0f, parameter);
        return 1.0f;
    }
    switch (ease) {
    case Ease::Linear:
        return progress;
    case Ease::OutQuad:
        return progress * (2.0f - progress);
    case Ease::OutBack:
        return OutBack(progress, parameter);
    case Ease::Flash:
        return Flash(progress, parameter);
    }
    return progress;
}

float DefaultEaseParameter(Ease ease) {
    switch (ease) {
    case Ease::OutBack:
        return kDefaultOvershoot;
    case Ease::Flash:
        return kDefaultFlashRuns;
    case Ease::Linear:
    case Ease::OutQuad:
        return 0.0f;
    }
    return 0.0f;
}
