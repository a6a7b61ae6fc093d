#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

// The device of headless runs and of machines without sound: nothing is heard, but every
// call is remembered so that tests can see what would have played. A sound keeps "playing"
// until it is stopped (tests stop a channel to let its sound run out), as no time passes for it.
class NullAudioDevice : public AudioDevice {
public:
    // What one channel was last told.
    struct Channel {
        std::string group;
        float volume = 1.0f;
        std::optional<ClipId> clip;
        float pitch = 1.0f;
        bool loop = false;
        bool playing = false;
        bool released = false;
    };
    // One Play call, in the order they came.
    struct PlayedSound {
        ChannelId channel = 0;
        ClipId clip = 0;
        float pitch = 1.0f;
        bool loop = false;
    };

    // Any file that exists loads; its content is never read.
    std::optional<ClipId> LoadClip(const std::filesystem::path& file) override;
    ChannelId AddChannel(std::string_view group) override;
    void ReleaseChannel(ChannelId channel) override;
    void Play(ChannelId channel, ClipId clip, float pitch, bool loop) override;
    void Stop(ChannelId channel) override;
    bool IsPlaying(ChannelId channel) const override;
    void SetVolume(ChannelId channel, float volume) override;

    const std::vector<Channel>& channels() const { return _channels; }
    const std::vector<PlayedSound>& plays() const { return _plays; }
    // The file each clip came from, by clip id.
    const std::vector<std::filesystem::path>& clipFiles() const { return _clipFiles; }

private:
    std::vector<Channel> _channels;
    std::vector<PlayedSound> _plays;
    std::vector<std::filesystem::path> _clipFiles;
};
