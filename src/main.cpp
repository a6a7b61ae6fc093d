#include <cstdio>
#include <exception>

#include "App.h"

int main(int argc, char** argv) {
    // Whatever slipped through is still one clear line and a failure status, never an abort.
    try {
        return App::Main(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "aisles: unexpected error: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "aisles: unexpected error\n");
    }
    return 1;
}
