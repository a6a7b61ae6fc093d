#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/DeferredAudioDevice.h"

struct Mix_Chunk;

// The sound card through SDL_mixer: one mixer channel per player, each tagged with the
// group of its sound category.
class SdlAudioDevice : public AudioDevice {
public:
    // Opens the sound card on a worker thread; the result is the device, or the reason there
    // is none (no sound card, no sound server). Call it on the thread that set up SDL, and
    // use no mixer call until the result is there.
    static std::future<AudioDeviceOpening> OpenInBackground();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    std::optional<ClipId> LoadClip(const std::filesystem::path& file) override;
    ChannelId AddChannel(std::string_view group) override;
    void ReleaseChannel(ChannelId channel) override;
    void Play(ChannelId channel, ClipId clip, float pitch, bool loop) override;
    void Stop(ChannelId channel) override;
    bool IsPlaying(ChannelId channel) const override;
    void SetVolume(ChannelId channel, float volume) override;

private:
    explicit SdlAudioDevice(int outputChannels);
    // The clip resampled to play at `pitch`, made on first use.
    Mix_Chunk* PitchedChunk(ClipId clip, float pitch);
    int GroupTag(std::string_view group);

    int _outputChannels;
    std::vector<Mix_Chunk*> _clips;
    // Resampled clips by clip and pitch in thousandths.
    std::map<std::pair<ClipId, int>, Mix_Chunk*> _pitched;
    std::map<std::string, int, std::less<>> _groupTags;
    std::vector<ChannelId> _released;
    int _channelCount = 0;
};
