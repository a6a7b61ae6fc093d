#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// The data folder as the settings menu shows it, as desktop games do: "~" for the player's
// home, and a path too long for its line cut in the middle ("~/…/share/aisles"), where the
// start and the folder's own name are what the player looks for.
class SaveFolderText {
public:
    // The most characters the settings menu's line takes at its smallest text.
    static constexpr std::size_t kMaxCharacters = 44;

    // `folder` with `home` (empty: none) as "~", at most `maxCharacters` code points long.
    static std::string Shorten(const std::filesystem::path& folder, std::string_view home,
                               std::size_t maxCharacters = kMaxCharacters);
};
