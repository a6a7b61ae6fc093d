#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

// What opening a sound card ends with: the device and what it plays (for the log), or why
// there is none.
struct AudioDeviceOpening {
    std::unique_ptr<AudioDevice> device;
    std::string description;
    std::string error;
};

// The sound card while it is still opening. A sound server can take a tenth of a second to
// answer (or to fail to), which must not hold up the first frame; so the game starts on this
// stand-in. It hands out its own clip and channel ids and remembers every clip, channel and
// volume; when the opening ends it sets them all up on the real device and from then on
// passes every call through. Sounds asked for before then are not heard: only the music,
// which restarts itself when silent, and it starts on the frame the device arrives.
// With no device at the end the game stays silent.
class DeferredAudioDevice : public AudioDevice {
public:
    explicit DeferredAudioDevice(std::future<AudioDeviceOpening> opening);
    DeferredAudioDevice(const DeferredAudioDevice&) = delete;
    DeferredAudioDevice& operator=(const DeferredAudioDevice&) = delete;
    ~DeferredAudioDevice() override;

    std::optional<ClipId> LoadClip(const std::filesystem::path& file) override;
    ChannelId AddChannel(std::string_view group) override;
    void ReleaseChannel(ChannelId channel) override;
    void Play(ChannelId channel, ClipId clip, float pitch, bool loop) override;
    void Stop(ChannelId channel) override;
    bool IsPlaying(ChannelId channel) const override;
    void SetVolume(ChannelId channel, float volume) override;

    // The real device once the opening has ended with one; nullptr before and without.
    AudioDevice* device() const;

private:
    struct Channel {
        std::string group;
        float volume = 1.0f;
        bool released = false;
        std::optional<ChannelId> real;
    };

    // Takes the device when its opening has ended, without waiting for it.
    void Settle() const;
    // The real channel behind one of ours, when the device is there.
    std::optional<ChannelId> RealChannel(ChannelId channel) const;

    mutable std::future<AudioDeviceOpening> _opening;
    mutable std::unique_ptr<AudioDevice> _device;
    mutable std::vector<std::optional<ClipId>> _realClips;
    std::vector<std::filesystem::path> _clipFiles;
    mutable std::vector<Channel> _channels;
    std::vector<ChannelId> _released;
};
