#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AtomicFileWriter.h"

// Whole-file text reads and writes for the save. Writes go through AtomicFileWriter, so a
// save replaces the old file in one step or not at all.
class IOUtil {
public:
    // The whole text; nothing when the file does not exist or cannot be read (the latter is
    // logged; `files.Exists` tells the two apart).
    static std::optional<std::string> LoadStringFromFile(const std::filesystem::path& path,
                                                         const AtomicFileWriter& files = AtomicFileWriter());
    // Creates the folder when missing and replaces the file with `text`.
    static AtomicFileWriter::Result SaveToFile(const std::filesystem::path& path, std::string_view text,
                                               const AtomicFileWriter& files = AtomicFileWriter());
};
