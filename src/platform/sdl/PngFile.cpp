/*
 * Writes and reads four-channel images as PNG. Write checks the image, encodes it into a string
 * and hands that to AtomicFileWriter, so a failed encoding does not touch the file on disk. Read
 * decodes into stb's own buffer and copies it into the returned image.
 */
#include "platform/sdl/PngFile.h"

// stb is a single-header library: this file holds its implementation. Its code is not
// ours to warn about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "platform/AtomicFileWriter.h"

namespace {

constexpr int kChannels = 4;

// The encoder may deliver its output in several pieces, so each is appended to the string behind
// `context`.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

} // namespace

bool PngFile::Write(const std::filesystem::path& path, const RgbaImage& image, std::string& error) {
    // The encoder trusts the sizes it is given, so the pixel count must match exactly: a 2 by 2
    // image needs 16 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * kChannels) {
        error = "no image to write";
        return false;
    }
    std::string encoded;
    if (!stbi_write_png_to_func(AppendBytes, &encoded, image.width, image.height, kChannels,
                                image.pixels.data(), image.width * kChannels)) {
        error = "the image cannot be encoded as PNG";
        return false;
    }
    const auto written = AtomicFileWriter().Write(path, encoded);
    if (!written) error = written.error;
    return written.ok;
}

std::optional<RgbaImage> PngFile::Read(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // `channels` receives the file's own count, but the data comes back with four whatever the
    // file holds, hence kChannels in the copy below.
    stbi_uc* data = stbi_load(path.string().c_str(), &width, &height, &channels, kChannels);
    if (!data) return std::nullopt;
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(data, data + static_cast<size_t>(width) * height * kChannels);
    stbi_image_free(data);
    return image;
}
