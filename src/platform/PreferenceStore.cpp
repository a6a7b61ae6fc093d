/*
 * Holds typed preferences in memory and mirrors them to one JSON file. Construction runs Load,
 * which fills _values from the file; the getters then read that map alone and never touch the
 * disk. Each setter checks its value where the type needs it and hands it to Store, which updates
 * the map and rewrites the whole file. Load may clear _canWrite, after which Store still changes
 * the map but leaves the disk alone.
 */
#include "platform/PreferenceStore.h"

#include <cmath>
#include <limits>

#include "platform/JsonSystem.h"
#include "platform/Log.h"

namespace {

// The file keeps one object per type, so that a float that happens to be whole stays a float.
constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";
constexpr int kIndent = 2;

// Unsigned numbers are compared on their own, because one above the signed 64-bit range would turn
// negative in the second check. 2147483648 is refused instead of wrapping, and so is 1.0, which is
// not an integer in JSON.
bool FitsInt(const Json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// Whole numbers pass too, so 3 in the float section is accepted. The range is checked as a double
// because 1e39 has no finite float to narrow to.
bool FitsFloat(const Json& value) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max();
}

} // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& folder, AtomicFileWriter files)
    : _path(folder / kFileName), _files(std::move(files)) {
    Load();
}

void PreferenceStore::Load() {
    AtomicFileWriter::ReadResult read = _files.ReadWhole(_path);
    using Status = AtomicFileWriter::ReadResult::Status;
    // A file that is there but cannot be read may hold researches the player paid for; it is
    // not damage, so it is neither moved nor written over.
    if (read.status == Status::Unreadable || read.status == Status::TooLarge) {
        _canWrite = false;
        _loadFailure = "the preferences cannot be read: " + read.error;
        Log::Error("Preferences: ", *_loadFailure);
        return;
    }
    // Comes before the check for a missing file, so leftovers are cleared even when there are no
    // preferences yet.
    _files.RemoveLeftoverTemporaries(_path);
    if (read.status == Status::Missing) return;

    std::string damage;
    const auto document = JsonSystem::Parse(read.text);
    if (!document || !document->is_object()) {
        damage = "it is not a JSON object";
    } else {
        for (const auto& [section, entries] : document->items()) {
            const bool known =
                section == kIntSection || section == kFloatSection || section == kStringSection;
            if (!known || !entries.is_object()) {
                // Reading goes on after a bad section or entry so that the rest is recovered. Only
                // the last problem found stays in `damage`, but any text there sends the file
                // aside.
                damage = "unknown member \"" + section + "\"";
                continue;
            }
            for (const auto& [key, value] : entries.items()) {
                if (section == kIntSection && FitsInt(value)) {
                    // A key found in two sections keeps the value of the section visited last, as
                    // the map has one entry per key.
                    _values[key] = value.get<int>();
                } else if (section == kFloatSection && FitsFloat(value)) {
                    _values[key] = value.get<float>();
                } else if (section == kStringSection && value.is_string()) {
                    _values[key] = value.get<std::string>();
                } else {
                    damage = "\"" + key + "\" is not a valid " + section;
                }
            }
        }
    }
    if (damage.empty()) return;

    // The damaged file may hold researches the player paid for: it is kept for them to recover,
    // and every entry that could be read stays in the store.
    const auto aside = _files.KeepAside(_path);
    // _canWrite stays true here, and the recovered entries reach the disk with the next Store, not
    // during loading.
    if (aside) {
        Log::Error("Preferences: ", _path.string(), " is damaged (", damage, "); kept as ", aside->string(),
                   ", ", _values.size(), " entries recovered");
    } else {
        _canWrite = false;
        Log::Error("Preferences: ", _path.string(), " is damaged (", damage,
                   ") and cannot be moved aside; changes will not be stored this time");
    }
}

// std::get_if gives null when the variant holds another type, so nothing is converted: an int 5
// read through GetFloat gives the default.
template <class T>
T PreferenceStore::Get(std::string_view key, T defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return Get<int>(key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get<std::string>(key, std::string(defaultValue));
}

// True whatever type the key holds, so a getter of another type can still return its default.
bool PreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

bool PreferenceStore::SetInt(std::string_view key, int value) {
    return Store(key, value);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    // The JSON library writes NaN and infinities as null, which FitsFloat would count as damage on
    // the next load. A refusal leaves the key's earlier value in place.
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: refusing ", value, " for \"", key, "\"");
        return false;
    }
    return Store(key, value);
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::string text(value);
    // Dumping throws on invalid UTF-8. The trial runs before Store touches the map, since a bad
    // string left there would make every later dump throw as well.
    try {
        (void)Json(text).dump();
    } catch (const Json::type_error&) {
        Log::Warning("Preferences: refusing text that is not UTF-8 for \"", key, "\"");
        return false;
    }
    return Store(key, std::move(text));
}

bool PreferenceStore::Store(std::string_view key, Value value) {
    // The map changes before any writing, so the new value holds for this run even when false is
    // returned.
    _values.insert_or_assign(std::string(key), std::move(value));
    if (!_canWrite) return false;

    Json document = {
        {kIntSection, Json::object()}, {kFloatSection, Json::object()}, {kStringSection, Json::object()}};
    for (const auto& entry : _values) {
        std::visit(
            [&](const auto& typed) {
                using T = std::decay_t<decltype(typed)>;
                // The section follows the stored type, not the look of the number: 2.0f goes under
                // "float" and loads as a float again.
                const char* section = std::is_same_v<T, int>     ? kIntSection
                                      : std::is_same_v<T, float> ? kFloatSection
                                                                 : kStringSection;
                document[section][entry.first] = typed;
            },
            entry.second);
    }
    return _files.Write(_path, document.dump(kIndent)).ok;
}
