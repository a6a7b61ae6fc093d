/*
 * Passes the read on to the given AtomicFileWriter and returns its result unchanged.
 */
#include "persistence/IOUtil.h"

AtomicFileWriter::ReadResult IOUtil::LoadStringFromFile(const std::filesystem::path& path,
                                                        const AtomicFileWriter& files) {
    return files.ReadWhole(path);
}
