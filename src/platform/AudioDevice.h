#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Where the game's sounds go: clips loaded once, played on channels. Each channel belongs
// to a named group (the mixer group of a sound category), so a mixer can treat a
// category as one. The game sees only this interface; the window build plays through
// SDL_mixer, headless runs and tests through a device that only remembers what it was told.
class AudioDevice {
public:
    using ClipId = int;
    using ChannelId = int;

    virtual ~AudioDevice() = default;

    // A clip from a WAV file, or nothing when the file cannot be read.
    virtual std::optional<ClipId> LoadClip(const std::filesystem::path& file) = 0;
    // A new silent channel in `group`, at full volume.
    virtual ChannelId AddChannel(std::string_view group) = 0;
    // Stops the channel and gives it back; a later AddChannel may reuse it.
    virtual void ReleaseChannel(ChannelId channel) = 0;
    // Starts `clip` on the channel from its beginning, cutting off what played there.
    virtual void Play(ChannelId channel, ClipId clip, float pitch, bool loop) = 0;
    virtual void Stop(ChannelId channel) = 0;
    virtual bool IsPlaying(ChannelId channel) const = 0;
    // 0 (silent) to 1 (as recorded); it holds for every later sound on the channel.
    virtual void SetVolume(ChannelId channel, float volume) = 0;
};
