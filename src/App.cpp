#include "App.h"

int App::Main(int, char**) {
    return 0;
}
