#pragma once

#include <filesystem>

#include "platform/AtomicFileWriter.h"

// Whole-file text reads for the save. Its writes go through the save system's background
// writer, which replaces the file in one step or not at all.
class IOUtil {
public:
    // The whole text, or why there is none: the file is missing, cannot be read, or is far
    // larger than any save.
    static AtomicFileWriter::ReadResult
    LoadStringFromFile(const std::filesystem::path& path, const AtomicFileWriter& files = AtomicFileWriter());
};
