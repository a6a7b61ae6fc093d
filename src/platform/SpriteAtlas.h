#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/ui/UiDrawList.h"

// One interface sprite: its rectangle in the atlas image (pixels from the top-left) and,
// for panels and buttons that stretch, the borders that keep their size (nine-slice).
struct SpriteFrame {
    ScreenRect pixels;
    float borderLeft = 0.0f;
    float borderRight = 0.0f;
    float borderTop = 0.0f;
    float borderBottom = 0.0f;
};

// Where the interface's sprites are: one PNG image and the frames in it by sprite name.
// Whoever loads the atlas fills the engine's shared one (Engine::Shared<SpriteAtlas>()) and
// raises `revision`; the window then uploads the image before its next frame. Quads whose
// sprite is not in the atlas are drawn in plain colour.
struct SpriteAtlas {
    std::filesystem::path image;
    std::map<std::string, SpriteFrame, std::less<>> frames;
    int revision = 0;
};
