/*
 * Loads the sprite table, checks it against the image it names and hands the frames to the
 * engine's shared SpriteAtlas. Load reads the JSON, takes the image size from the PNG header, then
 * reads and checks each entry before storing it. Success and failure both end in Publish, so the
 * shared copy follows this component's own lists. A failure at any entry empties everything; a
 * half-read table is not kept.
 */
#include "common/Atlas.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/Engine.h"
#include "platform/JsonSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

// A PNG starts with its signature and then the IHDR chunk, whose first two fields are the
// width and the height; that is all the atlas needs to check its frames against the image.
constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The 8 signature bytes are followed by a 4-byte chunk length, which puts the type at 12, the
// width at 16 and the height at 20; the height ends at 24, the number of bytes read.
constexpr size_t kHeaderChunkTypeOffset = 12;
constexpr size_t kWidthOffset = 16;
constexpr size_t kHeightOffset = 20;
constexpr size_t kHeaderBytes = 24;

struct ImageSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

// PNG stores its numbers with the highest byte first: the bytes 0, 0, 2, 0 give 2 << 8 = 512. Each
// byte is widened before the shift, since a large top byte would not fit a signed int.
uint32_t BigEndian(const std::array<uint8_t, kHeaderBytes>& bytes, size_t offset) {
    return (uint32_t(bytes[offset]) << 24) | (uint32_t(bytes[offset + 1]) << 16) |
           (uint32_t(bytes[offset + 2]) << 8) | uint32_t(bytes[offset + 3]);
}

std::optional<ImageSize> PngSize(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<uint8_t, kHeaderBytes> bytes{};
    // A file shorter than the header fails here, so the checks below have all 24 bytes to work on.
    if (!file.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return std::nullopt;
    if (!std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) return std::nullopt;
    const std::string_view type(reinterpret_cast<const char*>(bytes.data()) + kHeaderChunkTypeOffset, 4);
    if (type != "IHDR") return std::nullopt;
    ImageSize size{BigEndian(bytes, kWidthOffset), BigEndian(bytes, kHeightOffset)};
    if (size.width == 0 || size.height == 0) return std::nullopt;
    return size;
}

// A number written with a decimal point, such as 3.0, is refused as well as a negative one.
bool IsCount(const Json& value) {
    return value.is_number_integer() && value.get<int64_t>() >= 0;
}

// One entry of the table, or nothing when a member is missing or of the wrong kind.
std::optional<AtlasSprite> ReadSprite(const Json& entry) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) return std::nullopt;
    // Presence is tested before each access, because indexing a constant JSON object with a key it
    // lacks is undefined.
    for (const char* member : {"x", "y", "w", "h"}) {
        if (!entry.contains(member) || !IsCount(entry[member])) return std::nullopt;
    }
    AtlasSprite sprite;
    sprite.name = entry["name"].get<std::string>();
    sprite.frame.pixels = ScreenRect{entry["x"].get<float>(), entry["y"].get<float>(),
                                     entry["w"].get<float>(), entry["h"].get<float>()};
    if (entry.contains("border")) {
        const Json& border = entry["border"];
        if (!border.is_object()) return std::nullopt;
        // Pairs each JSON name with the field it fills. A side that is left out keeps the default
        // of SpriteFrame, while one of the wrong kind rejects the entry.
        const std::pair<const char*, float*> sides[] = {{"left", &sprite.frame.borderLeft},
                                                        {"right", &sprite.frame.borderRight},
                                                        {"top", &sprite.frame.borderTop},
                                                        {"bottom", &sprite.frame.borderBottom}};
        for (const auto& [side, field] : sides) {
            if (!border.contains(side)) continue;
            if (!IsCount(border[side])) return std::nullopt;
            *field = border[side].get<float>();
        }
    }
    return sprite;
}

// A frame may touch the image's edge: in an image 64 wide, x 48 with width 16 passes and width 17
// does not. Opposite borders may together fill the frame but not exceed it. Negative positions
// need no test, as IsCount has refused them.
bool Inside(const SpriteFrame& frame, const ImageSize& size) {
    const ScreenRect& r = frame.pixels;
    return r.width > 0 && r.height > 0 && r.x + r.width <= float(size.width) &&
           r.y + r.height <= float(size.height) && frame.borderLeft + frame.borderRight <= r.width &&
           frame.borderTop + frame.borderBottom <= r.height;
}

} // namespace

bool Atlas::SetUp() {
    return Load(Resources::PathOf(kTableResource).value());
}

bool Atlas::Load(const std::filesystem::path& tablePath) {
    spritesData.clear();
    atlasDict.clear();
    // Publishes an empty atlas as well as clearing the lists, so frames from an earlier load do
    // not stay in use.
    auto fail = [this, &tablePath](std::string_view reason) {
        Log::Error("Atlas: ", tablePath.string(), " ", reason, "; icons draw as plain colour");
        spritesData.clear();
        atlasDict.clear();
        Publish({});
        return false;
    };

    std::ifstream file(tablePath, std::ios::binary);
    if (!file) return fail("cannot be read");
    std::ostringstream text;
    text << file.rdbuf();
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
    const Json table = Json::parse(text.str(), nullptr, false);
    if (table.is_discarded() || !table.is_object()) return fail("is not a JSON object");
    if (!table.contains("image") || !table["image"].is_string() || !table.contains("sprites") ||
        !table["sprites"].is_array()) {
        return fail("lacks its \"image\" or its \"sprites\"");
    }

    const std::filesystem::path image = tablePath.parent_path() / table["image"].get<std::string>();
    const auto size = PngSize(image);
    if (!size) return fail("names an image that is missing or not a PNG: " + image.string());

    for (const Json& entry : table["sprites"]) {
        auto sprite = ReadSprite(entry);
        if (!sprite)
            return fail("has a sprite entry that is not {name, x, y, w, h, border}: " + entry.dump());
        // Tested before the duplicate check, so even a repeated name with a bad frame fails the
        // whole table.
        if (!Inside(sprite->frame, *size))
            return fail("has the sprite \"" + sprite->name + "\" outside its image");
        if (atlasDict.count(sprite->name)) {
            Log::Warning("Atlas: the sprite \"", sprite->name, "\" is listed twice; the first one is used");
            continue;
        }
        // The current size is the index the sprite is about to get: the third one stored gets 2.
        // This must come before the push, which moves the name away.
        atlasDict.emplace(sprite->name, spritesData.size());
        spritesData.push_back(std::move(*sprite));
    }
    Publish(image);
    return true;
}

// The pointer leads into spritesData, so it holds only until the next Load.
const AtlasSprite* Atlas::GetSprite(std::string_view name) const {
    const auto found = atlasDict.find(name);
    return found == atlasDict.end() ? nullptr : &spritesData[found->second];
}

void Atlas::Publish(const std::filesystem::path& image) const {
    SpriteAtlas& shared = Engine::Current().Shared<SpriteAtlas>();
    shared.image = image;
    shared.frames.clear();
    for (const AtlasSprite& sprite : spritesData)
        shared.frames.emplace(sprite.name, sprite.frame);
    // Goes up on failed loads too, so a reader that compares revisions also notices an atlas that
    // became empty.
    ++shared.revision;
}
