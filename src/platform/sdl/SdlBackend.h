#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Backend.h"
#include "platform/Math.h"
#include "platform/sdl/WindowRecording.h"

struct SDL_Window;
union SDL_Event;
class Renderer;

// How the window opens.
struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    // When the program started, for the time to the first frame.
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
    // A screenshot every recordEverySeconds of game time into this folder; empty: none.
    std::string recordFolder;
    double recordEverySeconds = 3.0;
};

// The real window: SDL2 with an OpenGL 3.3 core context, mouse and touch as pointer
// events, real frame times, and the renderer that draws the world and the interface.
class SdlBackend : public Backend {
public:
    // The window with its renderer, or nullptr with the reason (no display, no OpenGL 3.3).
    static std::unique_ptr<SdlBackend> Open(const WindowOptions& options, std::string& error);
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;
    ~SdlBackend() override;

    bool PollEvents(Engine& engine) override;
    // Real seconds since the last frame, at most 0.1 so that a stall never jumps the game.
    float FrameTime() override;
    void Present(Engine& engine) override;
    bool SimulatesTime() const override { return false; }

    // Writes the last frame drawn as a PNG file; false with the reason.
    bool SaveScreenshot(const std::filesystem::path& path, std::string& error) const;

private:
    // Seconds of one frame: input and game update, building and sending the draw calls,
    // and the buffer swap, where the driver finishes drawing (all of it, in software GL).
    struct FrameCost {
        double update;
        double draw;
        double swap;
    };

    explicit SdlBackend(const WindowOptions& options);
    bool Start(std::string& error);
    void Handle(const SDL_Event& event, Engine& engine);
    void UpdateScreen(Engine& engine);
    Vector2 WindowToPixels(float x, float y) const;
    void ToggleFullscreen();
    void LogStatistics() const;

    WindowOptions _options;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<Renderer> _renderer;
    // The screenshots of --record, made at the first frame when asked for.
    std::unique_ptr<WindowRecording> _recording;
    bool _mouseDown = false;
    // Touch fingers by SDL's id, each as a pointer id of its own after the mouse's 0.
    std::unordered_map<int64_t, int> _fingers;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    uint64_t _lastFrame = 0;
    uint64_t _frameStart = 0;
    bool _firstFrameDone = false;
    double _secondsToFirstFrame = 0.0;
    std::vector<FrameCost> _costs;
};
