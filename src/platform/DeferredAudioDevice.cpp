/*
 * Stands in for an audio device that may still be opening, and passes calls on once it is there.
 * Until then it records clip files and channels under ids of its own, which are indexes into its
 * lists and stay valid afterwards. Settle replays those records on the real device. A sound played
 * before that is dropped, not played late, and if the opening fails the game goes on silently.
 */
#include "platform/DeferredAudioDevice.h"

#include <chrono>
#include <system_error>

#include "platform/Log.h"

DeferredAudioDevice::DeferredAudioDevice(std::future<AudioDeviceOpening> opening)
    : _opening(std::move(opening)) {}

DeferredAudioDevice::~DeferredAudioDevice() {
    // A device that opens after the game ended is closed here, on the thread that plays sounds.
    if (_opening.valid()) _opening.get();
}

void DeferredAudioDevice::Settle() const {
    // The zero wait only asks whether the result is ready, so a call does not block. get() then
    // makes the future invalid, so the rest runs once at most.
    if (!_opening.valid() || _opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    AudioDeviceOpening opened = _opening.get();
    if (!opened.device) {
        Log::Warning("No audio device (", opened.error, "); the game runs without sound");
        return;
    }
    Log::Info("Audio: ", opened.description);
    _device = std::move(opened.device);
    // A clip the device cannot load still takes an entry, an empty one, which keeps _realClips in
    // step with _clipFiles.
    for (const std::filesystem::path& file : _clipFiles)
        _realClips.push_back(_device->LoadClip(file));
    for (Channel& channel : _channels) {
        if (channel.released) continue;
        channel.real = _device->AddChannel(channel.group);
        _device->SetVolume(*channel.real, channel.volume);
    }
}

AudioDevice* DeferredAudioDevice::device() const {
    Settle();
    return _device.get();
}

// Asking for the device may settle it first. The answer is empty without a device, for an id out
// of range and for a released channel.
std::optional<DeferredAudioDevice::ChannelId> DeferredAudioDevice::RealChannel(ChannelId channel) const {
    if (!device() || channel < 0 || channel >= static_cast<ChannelId>(_channels.size())) return std::nullopt;
    return _channels[channel].real;
}

std::optional<AudioDevice::ClipId> DeferredAudioDevice::LoadClip(const std::filesystem::path& file) {
    if (AudioDevice* real = device()) {
        const auto clip = real->LoadClip(file);
        if (!clip) return std::nullopt;
        _clipFiles.push_back(file);
        _realClips.push_back(clip);
        return static_cast<ClipId>(_clipFiles.size() - 1);
    }
    // Whether the device can read it is known only once it is there; a missing file is known now.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    // _realClips gets no entry yet; Settle adds them in this same order.
    _clipFiles.push_back(file);
    return static_cast<ClipId>(_clipFiles.size() - 1);
}

AudioDevice::ChannelId DeferredAudioDevice::AddChannel(std::string_view group) {
    Channel fresh;
    fresh.group = group;
    ChannelId channel = 0;
    if (!_released.empty()) {
        channel = _released.back();
        _released.pop_back();
        // The new record also clears the released mark and the old volume of the reused id.
        _channels[channel] = fresh;
    } else {
        channel = static_cast<ChannelId>(_channels.size());
        _channels.push_back(fresh);
    }
    if (AudioDevice* real = device()) _channels[channel].real = real->AddChannel(group);
    return channel;
}

void DeferredAudioDevice::ReleaseChannel(ChannelId channel) {
    // A second release must stop here, or the id would stand twice in _released and go to two
    // owners.
    if (channel < 0 || channel >= static_cast<ChannelId>(_channels.size()) || _channels[channel].released)
        return;
    if (const auto real = RealChannel(channel)) _device->ReleaseChannel(*real);
    _channels[channel].released = true;
    _channels[channel].real.reset();
    _released.push_back(channel);
}

void DeferredAudioDevice::Play(ChannelId channel, ClipId clip, float pitch, bool loop) {
    // This comes before the clip checks because it may settle the device, which fills the
    // _realClips they read.
    const auto real = RealChannel(channel);
    if (!real || clip < 0 || clip >= static_cast<ClipId>(_realClips.size()) || !_realClips[clip]) return;
    _device->Play(*real, *_realClips[clip], pitch, loop);
}

void DeferredAudioDevice::Stop(ChannelId channel) {
    if (const auto real = RealChannel(channel)) _device->Stop(*real);
}

bool DeferredAudioDevice::IsPlaying(ChannelId channel) const {
    const auto real = RealChannel(channel);
    return real && _device->IsPlaying(*real);
}

void DeferredAudioDevice::SetVolume(ChannelId channel, float volume) {
    if (channel < 0 || channel >= static_cast<ChannelId>(_channels.size())) return;
    // Stored even without a device, so that Settle can apply it later.
    _channels[channel].volume = volume;
    if (const auto real = RealChannel(channel)) _device->SetVolume(*real, volume);
}
