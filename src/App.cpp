/*
 * Runs the program from its command line to its exit status. Main works in a fixed order: options,
 * data folder and its lock, backend, engine, host, scene, then the frame loop and last the
 * screenshot and the report. A step that fails prints to stderr and returns at once, with 2 for a
 * bad command line and 1 for something that cannot start or be written. In the loop the backend
 * supplies the events and the frame time, the engine advances by that time, and the backend
 * presents the result.
 */
#include "App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/AutoPlayer.h"
#include "core/GameComponents.h"
#include "core/GameReport.h"
#include "meta/DeveloperEventStarter.h"
#include "platform/CommandLine.h"
#include "platform/DataFolder.h"
#include "platform/DataFolderLock.h"
#include "platform/DeferredAudioDevice.h"
#include "platform/DesktopHost.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/StopSignals.h"
#include "platform/WindowProgram.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessHost.h"
#include "ui/AutoPlayTapper.h"
#include "ui/DeveloperMenuOpener.h"
#include "ui/MenuComponents.h"
#include "ui/TutorialFollower.h"
#if AISLES_HAS_WINDOW
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlBackend.h"
#endif

namespace {

constexpr int kExitBadCommandLine = 2;
constexpr int kExitCannotStart = 1;
constexpr const char* kGameScene = "Game";
// Developers and the render checks may start another scene (the render test scene, say).
constexpr const char* kSceneVariable = "AISLES_SCENE";
// A line of figures per game hour, for the soak runs that watch memory and agents.
constexpr double kSecondsPerHourLine = 3600.0;

// Any text other than "reward" and "never" selects the delayed answer, and only that mode takes
// the delay from the command line.
HeadlessHost::Answers AnswersFor(const CommandLine& options) {
    HeadlessHost::Answers answers;
    if (options.videos == "reward") {
        answers.mode = HeadlessHost::Answers::Mode::AtOnce;
    } else if (options.videos == "never") {
        answers.mode = HeadlessHost::Answers::Mode::Never;
    } else {
        answers.mode = HeadlessHost::Answers::Mode::Delayed;
        answers.delaySeconds = options.videoDelaySeconds;
    }
    return answers;
}

// Without a given seed the steady clock's tick count serves, so a run that must be repeated needs
// its seed on the command line.
uint64_t SeedFor(const CommandLine& options) {
    if (options.seedGiven) return options.seed;
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

int App::Main(int argc, char** argv) {
    // The window reports its start-up time from here; the headless program has no use for it.
    [[maybe_unused]] const auto startedAt = std::chrono::steady_clock::now();
    // Shared by the parser, the lock, the window and the screenshot; each use is printed before
    // the next call can overwrite it.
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
#if !AISLES_HAS_WINDOW
    // This program maps no window, GL or audio library; the window is a program of its own.
    if (!options.headless) {
        // The text Replace returns is printed as the error and the run ends, so past this point
        // this build is headless.
        std::fprintf(stderr, "aisles: %s\n", WindowProgram::Replace(argv, Resources::Root()).c_str());
        return kExitCannotStart;
    }
#endif

    DataFolder folder(options.dataDir.empty() ? std::nullopt
                                              : std::optional<std::filesystem::path>(options.dataDir));
    if (!folder.IsReady()) {
        std::fprintf(stderr, "aisles: %s\n", folder.Error().c_str());
        return kExitCannotStart;
    }
    // Taken before anything in the folder is read, and held until the last save is written.
    const auto lock = DataFolderLock::Take(folder.Path(), error);
    if (!lock) {
        std::fprintf(stderr, "aisles: %s\n", error.c_str());
        return kExitCannotStart;
    }
    std::unique_ptr<Backend> backend;
#if AISLES_HAS_WINDOW
    // A second, non-owning view of the backend, because the screenshot is asked of SdlBackend and
    // not of the general Backend. It stays null in a headless run.
    SdlBackend* window = nullptr;
#endif
    if (options.headless) {
        backend = std::make_unique<HeadlessBackend>();
        if (!options.screenshotFile.empty())
            Log::Warning("--screenshot needs a window; no screenshot is taken");
        if (!options.recordFolder.empty()) Log::Warning("--record needs a window; nothing is recorded");
    } else {
#if AISLES_HAS_WINDOW
        WindowOptions windowOptions;
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
        windowOptions.fullscreen = options.fullscreen;
        windowOptions.startedAt = startedAt;
        windowOptions.recordFolder = options.recordFolder;
        windowOptions.recordEverySeconds = options.recordEverySeconds;
        auto opened = SdlBackend::Open(windowOptions, error);
        if (!opened) {
            std::fprintf(stderr, "aisles: %s\n", error.c_str());
            return kExitCannotStart;
        }
        // The pointer is taken before the move, which leaves `opened` empty.
        window = opened.get();
        backend = std::move(opened);
#endif
    }

    EngineOptions engineOptions;
    engineOptions.dataFolder = folder.Path();
    engineOptions.seed = SeedFor(options);
    engineOptions.clockOffsetSeconds = options.clockOffset;
    // The backend decides whether time is simulated, so it has to exist before the engine's
    // options are complete.
    engineOptions.simulatedClock = backend->SimulatesTime();
    engineOptions.language = options.language;
    // Locals are destroyed in reverse order: the engine goes first, while the backend, the folder
    // lock and the folder still exist.
    Engine engine(engineOptions);
    if (const auto& failure = engine.preferences().loadFailure()) {
        std::fprintf(stderr, "aisles: %s; the game does not start, so that the file stays as it is\n",
                     failure->c_str());
        return kExitCannotStart;
    }
    // Headless runs answer videos and purchases by the command line; the desktop shows them.
    if (options.headless) {
        engine.SetHost(std::make_unique<HeadlessHost>(engine, AnswersFor(options)));
    } else {
        engine.SetHost(std::make_unique<DesktopHost>(options.banner));
#if AISLES_HAS_WINDOW
        // A machine without a sound card (or a CI runner) still plays, only silently; the
        // card opens while the first frame is made.
        engine.SetAudio(std::make_unique<DeferredAudioDevice>(SdlAudioDevice::OpenInBackground()));
#endif
    }
    // Both sets of components are registered before LoadScene, so that they are known when the
    // scene is built.
    GameComponents::Register(engine.components());
    MenuComponents::Register(engine.components());
    const char* sceneOverride = std::getenv(kSceneVariable);
    // A variable that is set but empty counts as unset and gives the "Game" scene.
    const std::string scene = sceneOverride && *sceneOverride ? sceneOverride : kGameScene;
    if (!engine.LoadScene(scene)) {
        std::fprintf(stderr, "aisles: the scene \"%s\" cannot be loaded\n", scene.c_str());
        return kExitCannotStart;
    }
    if (options.autoplay) {
        GameObject* player = engine.scene().CreateObject("AutoPlayer");
        // The object expression is evaluated before the argument in C++17, so the tapper is added
        // to the object before the AutoPlayer it serves.
        player->AddComponent<AutoPlayTapper>()->Serve(*player->AddComponent<AutoPlayer>());
        player->AddComponent<TutorialFollower>();
    }
    if (const char* menu = std::getenv(DeveloperMenuOpener::kVariable); menu && *menu && !options.headless)
        DeveloperMenuOpener::Schedule(engine, menu);
    if (const char* kinds = std::getenv(DeveloperEventStarter::kVariable);
        kinds && *kinds && !options.headless)
        DeveloperEventStarter::Schedule(engine, kinds);
    StopSignals::Install();

    // Wall time starts after loading, so the figures in the report cover the frame loop and not
    // the start-up.
    const auto wallStart = std::chrono::steady_clock::now();
    auto wallSince = [&wallStart] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    };
    double nextHourLine = kSecondsPerHourLine;
    // Without a time limit only an exit request, a stop signal or the backend ends the loop. The
    // limit is compared with engine time, not wall time, and only between frames.
    while (!engine.exitRequest() && !StopSignals::Requested() &&
           (!options.seconds || engine.time() < *options.seconds)) {
        if (!backend->PollEvents(engine)) break;
        engine.Frame(backend->FrameTime());
        backend->Present(engine);
        // One line at most per frame: if the time jumped from 3500 to 7300, this frame would log a
        // line and move the mark to 7200, and the next frame would log the second and move it to
        // 10800.
        if (engine.time() >= nextHourLine) {
            Log::Info("HOURLY ", GameReport::Hourly(engine, wallSince()).dump());
            nextHourLine += kSecondsPerHourLine;
        }
    }
    // Read before the screenshot and the report are written, so their cost is not counted.
    const double wallSeconds = wallSince();
    // A requested exit returns its own status and skips both the screenshot and the report.
    if (const auto& request = engine.exitRequest()) {
        std::fprintf(stderr, "aisles: %s\n", request->reason.c_str());
        return request->status;
    }

#if AISLES_HAS_WINDOW
    if (window && !options.screenshotFile.empty() && !window->SaveScreenshot(options.screenshotFile, error)) {
        std::fprintf(stderr, "aisles: cannot write the screenshot to %s: %s\n",
                     options.screenshotFile.c_str(), error.c_str());
        return kExitCannotStart;
    }
#endif
    // Unlike the screenshot, the report is written for headless runs too.
    if (!options.reportFile.empty() && !GameReport::Write(engine, wallSeconds, options.reportFile)) {
        std::fprintf(stderr, "aisles: cannot write the report to %s\n", options.reportFile.c_str());
        return kExitCannotStart;
    }
    return 0;
}
