/*
 * Maps booleans to the store's ints in both directions. A default goes through the same mapping,
 * so an unwritten key with default true yields 1 and reads as true.
 */
#include "persistence/PrefsBool.h"

#include "platform/PreferenceStore.h"

namespace {

constexpr int kTrue = 1;
constexpr int kFalse = 0;

int Stored(bool value) {
    return value ? kTrue : kFalse;
}

} // namespace

bool PrefsBool::SetBool(PreferenceStore& store, std::string_view name, bool value) {
    return store.SetInt(name, Stored(value));
}

bool PrefsBool::GetBool(const PreferenceStore& store, std::string_view name) {
    return GetBool(store, name, false);
}

bool PrefsBool::GetBool(const PreferenceStore& store, std::string_view name, bool defaultValue) {
    return store.GetInt(name, Stored(defaultValue)) == kTrue;
}
