#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The texts of one language: sheets of keys, each key with its text. A translation file is
// outside input (players and translators edit them), so reading checks every member: the
// document must be an object of sheets, each sheet an object of texts; a member of another
// kind is skipped with a log line, and a file that is not JSON at all gives no table. Texts
// have their XML entities ("&lt;", "&amp;") decoded.
class TranslationTable {
public:
    // A table from the text of a translation file; nothing, with `error` saying why, when
    // the text is not a JSON object. `source` names the file in log lines.
    static std::optional<TranslationTable> Parse(std::string_view text, std::string_view source,
                                                 std::string& error);

    // True when the file held an object named `sheet`.
    bool HasSheet(std::string_view sheet) const;
    // The text of `key` in `sheet`, or nullptr when the sheet or the key is missing.
    const std::string* Find(std::string_view sheet, std::string_view key) const;
    // The sheet names, in no particular order.
    std::vector<std::string> SheetNames() const;
    // The keys of one sheet (none for a missing sheet), in no particular order.
    std::vector<std::string> Keys(std::string_view sheet) const;

private:
    // Lets the maps be searched with a string_view without making a string first.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Sheet = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

    std::unordered_map<std::string, Sheet, TextHash, std::equal_to<>> _sheets;
};
