#include "App.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "core/GameComponents.h"
#include "core/GameReport.h"
#include "platform/CommandLine.h"
#include "platform/DataFolder.h"
#include "platform/DesktopHost.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessHost.h"

namespace {

constexpr int kExitBadCommandLine = 2;
constexpr int kExitCannotStart = 1;

HeadlessHost::Answers AnswersFor(const std::string& videos) {
    HeadlessHost::Answers answers;
    if (videos == "reward") {
        answers.mode = HeadlessHost::Answers::Mode::AtOnce;
    } else if (videos == "never") {
        answers.mode = HeadlessHost::Answers::Mode::Never;
    } else {
        answers.mode = HeadlessHost::Answers::Mode::Delayed;
        answers.delaySeconds = std::stof(videos);
    }
    return answers;
}

uint64_t SeedFor(const CommandLine& options) {
    if (options.seedGiven) return options.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

int App::Main(int argc, char** argv) {
    std::string error;
    const auto parsed = CommandLineParser::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "aisles: %s\n%s", error.c_str(), CommandLineParser::Usage());
        return kExitBadCommandLine;
    }
    const CommandLine& options = *parsed;
    if (options.help) {
        std::fputs(CommandLineParser::Usage(), stdout);
        return 0;
    }

    DataFolder folder(options.dataDir.empty() ? std::nullopt
                                              : std::optional<std::filesystem::path>(options.dataDir));
    if (!folder.IsReady()) {
        std::fprintf(stderr, "aisles: %s\n", folder.Error().c_str());
        return kExitCannotStart;
    }
    if (!options.headless) {
        std::fprintf(stderr, "aisles: this build has no window yet; run with --headless\n");
        return kExitCannotStart;
    }
    HeadlessBackend backend;

    EngineOptions engineOptions;
    engineOptions.dataFolder = folder.Path();
    engineOptions.seed = SeedFor(options);
    engineOptions.clockOffsetSeconds = options.clockOffset;
    engineOptions.simulatedClock = backend.SimulatesTime();
    Engine engine(engineOptions);
    engine.SetHost(std::make_unique<HeadlessHost>(engine, AnswersFor(options.videos)));
    GameComponents::Register(engine.components());
    if (!engine.LoadScene("Game")) {
        std::fprintf(stderr, "aisles: the game scene cannot be loaded\n");
        return kExitCannotStart;
    }

    const auto wallStart = std::chrono::steady_clock::now();
    while (!options.seconds || engine.time() < *options.seconds) {
        if (!backend.PollEvents(engine)) break;
        engine.Frame(backend.FrameTime());
        backend.Present(engine);
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    if (!options.reportFile.empty() && !GameReport::Write(engine, wallSeconds, options.reportFile)) {
        std::fprintf(stderr, "aisles: cannot write the report to %s\n", options.reportFile.c_str());
        return kExitCannotStart;
    }
    return 0;
}
