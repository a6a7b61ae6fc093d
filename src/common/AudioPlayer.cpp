/*
 * Ties a named clip to one device channel; volume reaches the device at once, while pitch and loop
 * are passed on only when Play starts the clip.
 */
#include "common/AudioPlayer.h"

#include "platform/Engine.h"

void AudioPlayer::OnDestroy() {
    Engine::Current().audio().ReleaseChannel(_channel);
}

void AudioPlayer::SetClip(std::string name, AudioDevice::ClipId clip) {
    _clipName = std::move(name);
    _clip = clip;
}

void AudioPlayer::SetVolume(float volume) {
    _volume = volume;
    Engine::Current().audio().SetVolume(_channel, volume);
}

void AudioPlayer::Play() {
    if (_clipName.empty()) return;
    Engine& engine = Engine::Current();
    // Without a clip, the earlier start time stays.
    _startedAt = engine.time();
    engine.audio().Play(_channel, _clip, pitch, loop);
}

bool AudioPlayer::isPlaying() const {
    return Engine::Current().audio().IsPlaying(_channel);
}
