#pragma once

// The program: reads the command line, picks the backend and runs the game until it ends.
class App {
public:
    // Returns the process exit status (2 for a bad command line).
    static int Main(int argc, char** argv);
};
