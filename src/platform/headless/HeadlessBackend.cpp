#include "platform/headless/HeadlessBackend.h"

// Scripted input arrives through the engine's input queue; there is nothing to poll.
bool HeadlessBackend::PollEvents(Engine&) {
    return true;
}
