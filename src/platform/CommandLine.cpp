/*
 * Turns the program's arguments into a CommandLine by looking each one up in two tables: flags
 * that set a bool, and options whose handler checks and stores the argument after them. The number
 * readers accept a text only when the whole of it is a number that fits. The first bad argument
 * ends the parsing with an error text and no options, so the caller does not get a half-filled
 * result.
 */
#include "platform/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <type_traits>

namespace {

// The device clock as seconds since 1970 plus this stays far inside 64 bits (tens of
// thousands of years either way).
constexpr int64_t kLargestClockOffset = 1'000'000'000'000;

// The whole text as a number of type T, in plain decimal digits: no sign for unsigned types,
// no leading blanks or "+", no hexadecimal, nothing after the number, and nothing that does
// not fit T (a float is not rounded to 0 or infinity).
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    T value{};
    std::from_chars_result result{};
    if constexpr (std::is_floating_point_v<T>) {
        result = std::from_chars(text.data(), end, value,
                                 std::chars_format::fixed | std::chars_format::scientific);
        // Leaving out the hex format still lets from_chars read "inf" and "nan", which this check
        // turns away.
        if (result.ec == std::errc() && !std::isfinite(value)) return false;
    } else {
        result = std::from_chars(text.data(), end, value);
    }
    // Reading "12abc" succeeds but stops after the 2, so the end must be compared as well. An
    // empty text gives an error code.
    if (result.ec != std::errc() || result.ptr != end) return false;
    out = value;
    return true;
}

// Seconds of game time: a finite number that is not negative.
template <class T>
bool ParseSeconds(const std::string& text, T& out) {
    // Read into a local first, so that a refused "-1" leaves the caller's value as it was.
    T value{};
    if (!ParseNumber(text, value) || value < T{0}) return false;
    out = value;
    return true;
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a number to its end. The width may already be written when this returns false; Parse then
// drops the options.
bool ParseWindow(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    constexpr int kMinSide = 64;
    constexpr int kMaxSide = 16384;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
           width >= kMinSide && height >= kMinSide && width <= kMaxSide && height <= kMaxSide;
}

// The headless host's answer; a delay is read in the float it is used as.
bool ParseVideos(const std::string& text, float& delay) {
    // The two words leave the delay untouched. Other text must be a number of seconds: "2.5" sets
    // the delay to 2.5, and "-1" is refused.
    return text == "reward" || text == "never" || ParseSeconds(text, delay);
}

} // namespace

// The list is built on the first call and kept, so the returned reference stays valid. --lang is
// matched against it exactly, case included, so "zh-tw" is refused.
const std::vector<std::string>& CommandLineParser::Languages() {
    static const std::vector<std::string> languages{"en", "zh", "zh-TW", "ru", "fr", "de", "es"};
    return languages;
}

// The defaults and language codes written here repeat those in CommandLine and Languages, so a
// change there needs one here too.
const char* CommandLineParser::Usage() {
    return "usage: aisles [options]\n"
           "  --data-dir DIR       where the save and preferences live\n"
           "  --headless           no window and no audio device; fixed 1/60 s frames, as fast as possible\n"
           "  --seconds N          stop after N seconds of game time\n"
           "  --seed N             seed of the random generator\n"
           "  --clock-offset S     the device clock as the game reads it, shifted by S seconds\n"
           "  --autoplay           a built-in player: collects rewards and buys the cheapest affordable "
           "upgrade\n"
           "  --report FILE        at exit, write a JSON report\n"
           "  --screenshot FILE    at exit, write the last rendered frame as PNG (windowed)\n"
           "  --record DIR         windowed: write a PNG of the screen every few seconds into DIR\n"
           "  --record-every S     the seconds of game time between two of those (default 3)\n"
           "  --lang CODE          start in this language (en, zh, zh-TW, ru, fr, de, es)\n"
           "  --window WxH         window size in pixels (default 540x960)\n"
           "  --fullscreen         start in full screen\n"
           "  --banner             windowed: show the banner strip the game asks for (to check layouts)\n"
           "  --videos MODE        headless host: reward (default), never, or seconds before the reward\n"
           "  --help               this text\n";
}

std::optional<CommandLine> CommandLineParser::Parse(const std::vector<std::string>& arguments,
                                                    std::string& error) {
    CommandLine options;
    using Handler = std::function<bool(const std::string&)>;
    // A handler returns whether the value is acceptable. It may store the value before checking
    // it, because a false makes Parse give up the whole result. The handlers hold references to
    // the local options, so the table must not outlive this call.
    const std::map<std::string, Handler> withValue{
        {"--data-dir",
         [&](const std::string& v) {
             options.dataDir = v;
             return !v.empty();
         }},
        {"--seconds",
         [&](const std::string& v) {
             double seconds = 0.0;
             if (!ParseSeconds(v, seconds)) return false;
             // Zero is a valid limit here and differs from leaving the option out, which sets no
             // limit.
             options.seconds = seconds;
             return true;
         }},
        {"--seed", [&](const std::string& v) { return options.seedGiven = ParseNumber(v, options.seed); }},
        {"--clock-offset",
         [&](const std::string& v) {
             return ParseNumber(v, options.clockOffset) && options.clockOffset >= -kLargestClockOffset &&
                    options.clockOffset <= kLargestClockOffset;
         }},
        {"--report",
         [&](const std::string& v) {
             options.reportFile = v;
             return !v.empty();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             options.screenshotFile = v;
             return !v.empty();
         }},
        {"--record",
         [&](const std::string& v) {
             options.recordFolder = v;
             return !v.empty();
         }},
        {"--record-every",
         [&](const std::string& v) {
             // ParseSeconds lets 0 through, but the time between two pictures must be above it.
             return ParseSeconds(v, options.recordEverySeconds) && options.recordEverySeconds > 0.0;
         }},
        {"--lang",
         [&](const std::string& v) {
             options.language = v;
             const auto& known = Languages();
             return std::find(known.begin(), known.end(), v) != known.end();
         }},
        {"--window",
         [&](const std::string& v) { return ParseWindow(v, options.windowWidth, options.windowHeight); }},
        {"--videos",
         [&](const std::string& v) {
             options.videos = v;
             return ParseVideos(v, options.videoDelaySeconds);
         }},
    };
    const std::map<std::string, bool*> flags{
        {"--headless", &options.headless},
        {"--autoplay", &options.autoplay},
        {"--fullscreen", &options.fullscreen},
        {"--banner", &options.banner},
        {"--help", &options.help},
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Flags take no value. --help is one of them, so the arguments after it are still checked
        // and can still fail.
        if (auto flag = flags.find(argument); flag != flags.end()) {
            *flag->second = true;
            continue;
        }
        auto option = withValue.find(argument);
        if (option == withValue.end()) {
            error = "unknown option: " + argument;
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like, which is what lets
        // "--clock-offset -3600" work. Moving i on keeps the loop from reading it as an option.
        const std::string& value = arguments[++i];
        if (!option->second(value)) {
            error = "bad value for " + argument + ": " + value;
            return std::nullopt;
        }
    }
    return options;
}
