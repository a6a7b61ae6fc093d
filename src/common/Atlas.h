#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/SpriteAtlas.h"

// One sprite of the atlas: its name and where it is in the atlas image.
struct AtlasSprite {
    std::string name;
    SpriteFrame frame;
};

// The icon source of the interface: the sprites drawn by tools/make_sprites.py, found by
// name. SetUp also hands them to the window through the engine's shared SpriteAtlas.
class Atlas : public Component {
public:
    // The frame table below the asset folder; it names the image beside it.
    static constexpr std::string_view kTableResource = "sprites/atlas.json";

    // Every sprite of the table, in its order.
    std::vector<AtlasSprite> spritesData;
    // Sprite name to its index in spritesData; the first sprite of a name wins.
    std::map<std::string, size_t, std::less<>> atlasDict;

    // Loads the game's atlas, once at start-up; false when it could not (see Load).
    bool SetUp();
    // Loads the table at `tablePath`; a table or image that cannot be read is logged and
    // leaves the atlas empty (every sprite then draws as plain colour). False in that case.
    bool Load(const std::filesystem::path& tablePath);

    // The sprite of that name, or nullptr.
    const AtlasSprite* GetSprite(std::string_view name) const;
    bool HasSprite(std::string_view name) const { return GetSprite(name) != nullptr; }

private:
    void Publish(const std::filesystem::path& image) const;
};
