#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// An RGBA image in memory, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// PNG files through stb: screenshots out, interface atlases in.
class PngFile {
public:
    // Encodes in memory and replaces the file the safe way (AtomicFileWriter); false with
    // the reason in `error`.
    static bool Write(const std::filesystem::path& path, const RgbaImage& image, std::string& error);
    // Nothing when the file is missing or not an image.
    static std::optional<RgbaImage> Read(const std::filesystem::path& path);
};
