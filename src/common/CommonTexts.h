#pragma once

#include <functional>
#include <string>

// The texts of the "COMMON" localization sheet that the formatters show: the long names of
// big-number units and the names of time units. The localization service installs its
// lookup here; until it does, a key reads as a missing key of the service would
// ("#!#" + key + "#!#"), so an unwired label is visible in play.
class CommonTexts {
public:
    // The sheet every key here belongs to.
    static constexpr const char* kSheet = "COMMON";

    // Answers LocalizedText(key, sheet) for the current language.
    using Lookup = std::function<std::string(const std::string& key, const std::string& sheet)>;

    // LocalizedText(key, "COMMON").
    static std::string Get(const std::string& key);
    // Replaces the lookup; an empty one restores the missing-key texts.
    static void SetLookup(Lookup lookup);
};
