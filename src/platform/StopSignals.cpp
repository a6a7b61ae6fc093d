/*
 * A signal handler raises one process-wide flag and Requested polls it, so the real shutdown work
 * happens outside the handler.
 */
#include "platform/StopSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace {

// The C++ standard lets a handler write this type.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

} // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
}

bool StopSignals::Requested() {
    return stopRequested != 0;
}
