#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The options of the `aisles` binary. Tools and tests rely on these names.
struct CommandLine {
    std::string dataDir;
    bool headless = false;
    // Stop after this many seconds of game time; nothing: run until the player quits.
    std::optional<double> seconds;
    uint64_t seed = 0;
    bool seedGiven = false;
    int64_t clockOffset = 0;
    bool autoplay = false;
    std::string reportFile;
    std::string screenshotFile;
    // Windowed: a PNG of the screen every recordEverySeconds of game time into this folder (a recording a
    // reader can page through); empty: none.
    std::string recordFolder;
    double recordEverySeconds = 3.0;
    std::string language;
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    // The desktop shows the banner strip (it has no ad network, so by default it shows none).
    bool banner = false;
    // How the headless host answers videos and purchases: "reward" (at once), "never",
    // or a number of seconds to wait before rewarding.
    std::string videos = "reward";
    // The seconds of a delayed answer, when `videos` is a number.
    float videoDelaySeconds = 0.0f;
    bool help = false;
};

// Reads argv into a CommandLine; on a bad option it gives nothing and says why.
class CommandLineParser {
public:
    static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* Usage();
    // The languages the game can start in.
    static const std::vector<std::string>& Languages();
};
