#pragma once

// The shapes a tween's progress can take. Each maps progress 0..1 to a blend factor that is
// exactly 0 at the start and, except for an even Flash, exactly 1 at the end, so finished
// tweens land on their end values without rounding drift.
enum class Ease {
    // Constant speed.
    Linear,
    // Starts fast and slows into the end; the default of value tweens.
    OutQuad,
    // Shoots past the end and settles back; the parameter is the overshoot (about 10 % by default).
    OutBack,
    // Runs to the end and back in straight lines, the parameter counting the runs: 2 is one
    // there-and-back pulse, and any even count ends where it began.
    Flash,
};

// The blend factor of `ease` at `progress`, which is clamped to 0..1.
float EaseProgress(Ease ease, float progress, float parameter);
// The parameter an ease takes when none is given: OutBack's usual overshoot, one Flash pulse.
float DefaultEaseParameter(Ease ease);
