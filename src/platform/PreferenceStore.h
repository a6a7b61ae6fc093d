#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/AtomicFileWriter.h"

// The key-value store the game keeps beside its save: research flags, tutorial steps, sound
// switches, the language. Every key holds an int, a float or a string, and a key read as
// another type than it holds gives the reader's default. Each Set is on disk when it returns.
class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    // Loads the store from kFileName in `folder`. A damaged file is kept beside under a new
    // name, and whatever could be read from it is kept.
    explicit PreferenceStore(const std::filesystem::path& folder,
                             AtomicFileWriter files = AtomicFileWriter());

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    // Each stores the value and writes the file; false when the file could not be written
    // (the value still holds for this run).
    bool SetInt(std::string_view key, int value);
    // Refuses values that are not finite: the file could not hold them.
    bool SetFloat(std::string_view key, float value);
    // Refuses text that is not UTF-8, which a JSON file cannot hold.
    bool SetString(std::string_view key, std::string_view value);

    const std::filesystem::path& FilePath() const { return _path; }
    // Set when the file exists but could not be read (no permission, a failing disk, far too
    // large); the store then writes nothing, and the game should not start without it.
    const std::optional<std::string>& loadFailure() const { return _loadFailure; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    bool Store(std::string_view key, Value value);
    template <class T>
    T Get(std::string_view key, T defaultValue) const;

    std::filesystem::path _path;
    AtomicFileWriter _files;
    std::map<std::string, Value, std::less<>> _values;
    // False when a damaged file could not be moved aside, or the file could not be read:
    // writing would destroy it.
    bool _canWrite = true;
    std::optional<std::string> _loadFailure;
};
