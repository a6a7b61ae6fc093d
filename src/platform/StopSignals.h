#pragma once

// SIGINT and SIGTERM (Ctrl+C, a service manager, `kill`) end the game the way closing its
// window does: the frame loop stops, the save being written is finished, and the program
// exits with status 0. The handler only raises a flag that the frame loop reads.
class StopSignals {
public:
    // Replaces the handlers of SIGINT and SIGTERM (after the window library set its own).
    static void Install();
    // True once either signal arrived.
    static bool Requested();
};
