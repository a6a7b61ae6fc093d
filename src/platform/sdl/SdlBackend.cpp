/*
 * Runs the game in an SDL window: it opens the window and GL context, turns SDL's events into the
 * engine's input, measures time and shows frames. Open must succeed before anything else. In a
 * frame, PollEvents notes the start time that Present later uses for costs and pacing, and
 * FrameTime gives the step since its last call. The drawable size, refreshed by UpdateScreen, is
 * shared by the input conversion and the renderer. Destruction logs the collected frame costs and
 * takes everything down in reverse order.
 */
#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/TextMeasurer.h"
#include "platform/sdl/Gl.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/Renderer.h"

namespace {

constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;
// The longest step the game is told of, so a stall of two seconds moves it on by 0.1 and not by a
// leap.
constexpr float kLongestFrame = 0.1f;
constexpr float kFirstFrame = 1.0f / 60.0f;
// Pointer 0 is the mouse, so fingers count from 1.
constexpr int kFirstTouchPointer = 1;
constexpr const char* kTitle = "Aisles";
constexpr const char* kDriverVariable = "SDL_VIDEODRIVER";
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr double kSlowFrameQuantile = 0.95;

// The counters are unsigned, so `from` must not be later than `to`: the difference would wrap to a
// huge number.
double Seconds(uint64_t from, uint64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

SdlBackend::SdlBackend(const WindowOptions& options) : _options(options) {}

std::unique_ptr<SdlBackend> SdlBackend::Open(const WindowOptions& options, std::string& error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
    // A start that fails halfway is cleaned up by the destructor, which checks what exists before
    // releasing it.
    if (!backend->Start(error)) return nullptr;
    return backend;
}

bool SdlBackend::Start(std::string& error) {
    // Stops SDL from making mouse events out of touches, and touches out of the mouse; one press
    // would otherwise arrive as two pointers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // Makes Android's back button arrive as the key SDLK_AC_BACK, which Handle treats like Escape.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display is available (") + SDL_GetError() + "); run with --headless";
        return false;
    }
    // Without a display SDL falls back to drivers that draw where nobody can see; that is
    // only wanted when asked for by name (SDL_VIDEODRIVER=offscreen).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // An empty variable counts as not asked for.
    const char* requested = SDL_getenv(kDriverVariable);
    if ((driver == "offscreen" || driver == "dummy") && !(requested && *requested)) {
        error = "no display is available (SDL found only its \"" + driver +
                "\" video driver); run with --headless";
        return false;
    }
    // The attributes have to be set before the window is created, since the window and its context
    // are made from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Depth and multisampling live in the off-screen target, not in the window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    int width = std::max(_options.width, 1);
    int height = std::max(_options.height, 1);
    SDL_Rect usable;
    // Both sides shrink by the same factor, so the shape is kept, and the 1 in the minimum
    // prevents enlarging. A 1080 by 1920 window on a usable area of 1920 by 960 gets the factor
    // 0.5 and opens at 540 by 960. If the bounds cannot be read, the size stays as asked.
    if (!_options.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // A tall portrait window still has to fit a landscape monitor.
        const float shrink = std::min({1.0f, static_cast<float>(usable.w) / static_cast<float>(width),
                                       static_cast<float>(usable.h) / static_cast<float>(height)});
        width = std::max(1, static_cast<int>(width * shrink));
        height = std::max(1, static_cast<int>(height * shrink));
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // This mode covers the desktop at its present resolution and does not switch the display mode.
    if (_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!_window) {
        error = std::string("the window cannot be opened (") + SDL_GetError() + ")";
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error = std::string("OpenGL 3.3 core is not available (") + SDL_GetError() +
                "); update the graphics driver, or run with --headless";
        return false;
    }
    // Vsync when the driver offers it; Present also paces to the game's frame rate.
    if (SDL_GL_SetSwapInterval(1) != 0) Log::Info("Window: no vsync here; pacing frames by the clock");
    Log::Info("Window: OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    // Comes after the context, because Create makes GL calls.
    _renderer = std::make_unique<Renderer>();
    if (!_renderer->Create(error)) {
        error = "the renderer cannot start: " + error;
        return false;
    }
    // Without fonts there is no measurer, and the active one is left alone.
    if (TextMeasurer* measurer = _renderer->measurer()) TextMeasurer::SetActive(measurer);
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
    _lastFrame = SDL_GetPerformanceCounter();
    return true;
}

SdlBackend::~SdlBackend() {
    // The statistics read the renderer, so they come before its reset, and they need at least one
    // frame to divide by.
    if (_firstFrameDone) LogStatistics();
    // The measurer lives inside the renderer and must not stay active after it. One that somebody
    // else has set since is kept.
    if (_renderer && _renderer->measurer() == &TextMeasurer::Active()) TextMeasurer::SetActive(nullptr);
    // The renderer's destructors delete GL objects, which needs the context alive; the context
    // goes before its window.
    _renderer.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
}

void SdlBackend::UpdateScreen(Engine& engine) {
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
    // The engine sees at least one pixel each way, even if the drawable reports zero, so code that
    // divides by the size is not handed a zero.
    engine.screen().width = std::max(_drawableWidth, 1);
    engine.screen().height = std::max(_drawableHeight, 1);
}

// Scales by the ratio of drawable to window size: with 1600 pixels across 800 points, x = 100
// becomes 200.
Vector2 SdlBackend::WindowToPixels(float x, float y) const {
    // Mouse positions come in window points; on a high-density screen a point is several pixels.
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    return Vector2(x * static_cast<float>(_drawableWidth) / static_cast<float>(std::max(windowWidth, 1)),
                   y * static_cast<float>(_drawableHeight) / static_cast<float>(std::max(windowHeight, 1)));
}

void SdlBackend::ToggleFullscreen() {
    // The desktop flag includes the bit of plain fullscreen, so the test is true for either kind.
    const bool fullscreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlBackend::PollEvents(Engine& engine) {
    _frameStart = SDL_GetPerformanceCounter();
    UpdateScreen(engine);
    SDL_Event event;
    bool running = true;
    while (SDL_PollEvent(&event)) {
        // The rest of the queue is still handled after a quit, and only then does the caller learn
        // of it.
        if (event.type == SDL_QUIT) running = false;
        Handle(event, engine);
    }
    return running;
}

void SdlBackend::Handle(const SDL_Event& event, Engine& engine) {
    Input& input = engine.input();
    const auto pointer = [&input](int id, PointerEvent::Phase phase, Vector2 position) {
        input.pointers.push_back(PointerEvent{id, phase, position});
    };
    switch (event.type) {
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen(engine);
        // The release may go to another window once the focus is lost, so a held press ends here
        // as a cancel at the mouse's current place.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _mouseDown) {
            _mouseDown = false;
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            pointer(0, PointerEvent::Phase::Cancel,
                    WindowToPixels(static_cast<float>(x), static_cast<float>(y)));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Only the left button acts as a pointer, and events SDL derived from a touch are dropped
        // because the finger events cover them.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        _mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
        pointer(0, _mouseDown ? PointerEvent::Phase::Down : PointerEvent::Phase::Up,
                WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        break;
    case SDL_MOUSEMOTION:
        // Like a finger, the mouse is a pointer only while pressed.
        if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
        pointer(0, PointerEvent::Phase::Move,
                WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        // Fractions of a notch count, and several events before the game reads the input add up: 1
        // and 0.5 make 1.5. A flipped direction is turned back so that the sign means the same on
        // each system.
        const float steps = event.wheel.preciseY;
        input.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps;
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        input.wheelPosition = WindowToPixels(static_cast<float>(x), static_cast<float>(y));
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are shares of the window, 0 to 1.
        const Vector2 position(event.tfinger.x * static_cast<float>(_drawableWidth),
                               event.tfinger.y * static_cast<float>(_drawableHeight));
        const int64_t finger = static_cast<int64_t>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            // Takes the lowest free number, as SDL's finger ids can be any value. With fingers 1
            // and 2 down and 1 lifted, the next touch is 1 again, while the other keeps 2.
            int id = kFirstTouchPointer;
            while (std::any_of(_fingers.begin(), _fingers.end(),
                               [id](const auto& entry) { return entry.second == id; }))
                ++id;
            _fingers[finger] = id;
            pointer(id, PointerEvent::Phase::Down, position);
            break;
        }
        const auto known = _fingers.find(finger);
        // A finger whose press was not seen here has no pointer number, so its moves and its
        // release are ignored.
        if (known == _fingers.end()) break;
        if (event.type == SDL_FINGERMOTION) {
            pointer(known->second, PointerEvent::Phase::Move, position);
        } else {
            pointer(known->second, PointerEvent::Phase::Up, position);
            _fingers.erase(known);
        }
        break;
    }
    case SDL_KEYDOWN:
        // A held key counts once; otherwise holding F11 would keep flipping the window.
        if (event.key.repeat) break;
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
            input.keys.push_back(KeyEvent{KeyEvent::Key::Escape});
        } else if (event.key.keysym.sym == SDLK_F11) {
            // The window changes here at once, and the key is passed on as well so that the game
            // can take note.
            ToggleFullscreen();
            input.keys.push_back(KeyEvent{KeyEvent::Key::ToggleFullscreen});
        }
        break;
    default:
        break;
    }
}

float SdlBackend::FrameTime() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const float elapsed = static_cast<float>(Seconds(_lastFrame, now));
    // Updated even when the fixed first step is returned, so loading time does not leak into the
    // second frame.
    _lastFrame = now;
    if (!_firstFrameDone) return kFirstFrame;
    return std::clamp(elapsed, 0.0f, kLongestFrame);
}

void SdlBackend::Present(Engine& engine) {
    const uint64_t renderStart = SDL_GetPerformanceCounter();
    _renderer->Render(engine, _drawableWidth, _drawableHeight);
    const uint64_t drawn = SDL_GetPerformanceCounter();
    SDL_GL_SwapWindow(_window);
    const uint64_t done = SDL_GetPerformanceCounter();
    // The three parts are everything since PollEvents began, the drawing calls, and the swap,
    // which may include waiting for vsync.
    _costs.push_back({Seconds(_frameStart, renderStart), Seconds(renderStart, drawn), Seconds(drawn, done)});
    if (!_firstFrameDone) {
        _firstFrameDone = true;
        // Measured after the swap, so it includes showing the first frame. The recording is
        // created here too and gets this same frame below.
        _secondsToFirstFrame =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - _options.startedAt).count();
        if (!_options.recordFolder.empty())
            _recording =
                std::make_unique<WindowRecording>(_options.recordFolder, _options.recordEverySeconds);
    }
    // Its time is left out of the costs stored above, but it does count towards the frame's budget
    // below.
    if (_recording) _recording->AfterFrame(*this, engine.time());
    // Without vsync (or with a faster display) the frame rate the game asked for holds.
    if (engine.targetFrameRate > 0) {
        // At 60 frames a second the budget is 16.7 ms; after 10 ms of work the delay is 6 ms, as
        // the fraction is cut off. A rate of zero or less means no pacing.
        const double budget = 1.0 / engine.targetFrameRate;
        const double spent = Seconds(_frameStart, SDL_GetPerformanceCounter());
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * kMillisecondsPerSecond));
    }
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& path, std::string& error) const {
    if (!_firstFrameDone) {
        error = "no frame was drawn";
        return false;
    }
    // Reading the last frame back uses GL, so this window's context is made current first.
    SDL_GL_MakeCurrent(_window, _context);
    return PngFile::Write(path, _renderer->ReadLastFrame(), error);
}

// Needs at least one recorded frame: the averages divide by the count, and the percentile indexes
// the sorted totals.
void SdlBackend::LogStatistics() const {
    std::vector<double> totals;
    FrameCost sum{0.0, 0.0, 0.0};
    for (const auto& cost : _costs) {
        totals.push_back(cost.update + cost.draw + cost.swap);
        sum.update += cost.update;
        sum.draw += cost.draw;
        sum.swap += cost.swap;
    }
    std::sort(totals.begin(), totals.end());
    const double frames = static_cast<double>(_costs.size());
    // With 200 frames the index is 0.95 * 199 = 189.05, cut to 189, which leaves ten slower or
    // equal frames after it.
    const double slow =
        totals[static_cast<size_t>(kSlowFrameQuantile * static_cast<double>(totals.size() - 1))];
    // Turns a sum over all frames into a mean: 0.5 seconds over 50 frames is 10 ms.
    const auto milliseconds = [frames](double seconds) { return seconds / frames * kMillisecondsPerSecond; };
    Log::Info("Window: first frame ", _secondsToFirstFrame * kMillisecondsPerSecond, " ms after start; ",
              _costs.size(), " frames of ", milliseconds(sum.update + sum.draw + sum.swap),
              " ms on average (update ", milliseconds(sum.update), ", draw calls ", milliseconds(sum.draw),
              ", swap ", milliseconds(sum.swap), "), 95th percentile ", slow * kMillisecondsPerSecond,
              " ms; ", _renderer->lastInstanceCount(), " meshes in the last frame");
}
