#pragma once

// One key of the preference store: its literal and the value a reader gets while it has never
// been written. The type says how it is stored (bool keys as the ints 1 and 0).
template <class T>
struct PreferenceKey {
    const char* name;
    T defaultValue;
};
