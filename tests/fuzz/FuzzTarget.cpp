// The libFuzzer target of one loader: CMake builds it once per FuzzedLoaders function, with
// AISLES_FUZZED_LOADER naming it (configure with clang and -DAISLES_FUZZ=ON; tools/fuzz.sh).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzedLoaders.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetThreshold(Log::Level::Error);
    Log::SetSink([](Log::Level, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedLoaders::AISLES_FUZZED_LOADER(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
