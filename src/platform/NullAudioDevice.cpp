/*
 * Stands in for audio output by recording state in memory. Clip and channel ids are indexes into
 * vectors, so entries are never moved or erased here; a released channel is only marked and its
 * slot reused.
 */
#include "platform/NullAudioDevice.h"

#include <system_error>

std::optional<AudioDevice::ClipId> NullAudioDevice::LoadClip(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload makes an unreadable path count as missing instead of throwing.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    _clipFiles.push_back(file);
    return static_cast<ClipId>(_clipFiles.size() - 1);
}

AudioDevice::ChannelId NullAudioDevice::AddChannel(std::string_view group) {
    Channel fresh;
    fresh.group = group;
    for (size_t index = 0; index < _channels.size(); ++index) {
        // A reused slot is overwritten whole, which also clears `released`, and its old id now
        // means the new channel.
        if (_channels[index].released) {
            _channels[index] = fresh;
            return static_cast<ChannelId>(index);
        }
    }
    _channels.push_back(fresh);
    return static_cast<ChannelId>(_channels.size() - 1);
}

void NullAudioDevice::ReleaseChannel(ChannelId channel) {
    Stop(channel);
    _channels.at(channel).released = true;
}

void NullAudioDevice::Play(ChannelId channel, ClipId clip, float pitch, bool loop) {
    Channel& state = _channels.at(channel);
    state.clip = clip;
    state.pitch = pitch;
    state.loop = loop;
    state.playing = true;
    // Stop leaves this entry in place.
    _plays.push_back(PlayedSound{channel, clip, pitch, loop});
}

void NullAudioDevice::Stop(ChannelId channel) {
    _channels.at(channel).playing = false;
}

bool NullAudioDevice::IsPlaying(ChannelId channel) const {
    return _channels.at(channel).playing;
}

void NullAudioDevice::SetVolume(ChannelId channel, float volume) {
    _channels.at(channel).volume = volume;
}
