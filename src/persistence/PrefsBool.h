#pragma once

#include <string_view>

class PreferenceStore;

// Booleans in the preference store, kept as the ints 1 and 0. Only 1 reads as true: any other
// stored number is false, so a damaged value never switches a feature on.
class PrefsBool {
public:
    // Stores 1 or 0; false when the store could not write it.
    static bool SetBool(PreferenceStore& store, std::string_view name, bool value);
    // True when the key holds 1; false while it was never written.
    static bool GetBool(const PreferenceStore& store, std::string_view name);
    // True when the key holds 1; `defaultValue` while it was never written.
    static bool GetBool(const PreferenceStore& store, std::string_view name, bool defaultValue);
};
