#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Named resources packed with the game: data tables, templates, scenes, translations.
// A resource name is a path below the asset folder without its extension
// ("data/GameData", "prefabs/supermarket/market/market_lvl_1").
class Resources {
public:
    // The asset folder: AISLES_ASSETS from the environment, else the one beside the program
    // (see ProgramFolder::Assets).
    static const std::filesystem::path& Root();
    // Points the loader at another asset folder (tests with fixture assets).
    static void SetRoot(std::filesystem::path root);
    // The whole text of "<name>.json" (or "<name>" when it already has an extension), or
    // nothing when it does not exist or the name tries to leave the asset folder.
    static std::optional<std::string> LoadText(std::string_view name);
    // Where a resource would be on disk, or nothing for a name that leaves the asset folder.
    static std::optional<std::filesystem::path> PathOf(std::string_view name);
};
