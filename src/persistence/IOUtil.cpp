#include "persistence/IOUtil.h"

std::optional<std::string> IOUtil::LoadStringFromFile(const std::filesystem::path& path,
                                                      const AtomicFileWriter& files) {
    return files.Read(path);
}

AtomicFileWriter::Result IOUtil::SaveToFile(const std::filesystem::path& path, std::string_view text,
                                            const AtomicFileWriter& files) {
    return files.Write(path, text);
}
