#pragma once

#include <string>

#include "platform/AudioDevice.h"
#include "platform/Component.h"

// One voice of a sound category's pool: the clip it holds and the device channel it
// plays on. The channel goes back to the device with the player.
class AudioPlayer : public Component {
public:
    explicit AudioPlayer(AudioDevice::ChannelId channel) : _channel(channel) {}

    void OnDestroy() override;

    // Name of the clip it holds; empty until it is given one.
    const std::string& clipName() const { return _clipName; }
    void SetClip(std::string name, AudioDevice::ClipId clip);
    bool loop = false;
    float pitch = 1.0f;

    float volume() const { return _volume; }
    void SetVolume(float volume);

    // Plays its clip from the start; nothing without a clip.
    void Play();
    bool isPlaying() const;
    // Game time of the last Play, to tell the oldest sound of a busy pool.
    double startedAt() const { return _startedAt; }
    AudioDevice::ChannelId channel() const { return _channel; }

private:
    AudioDevice::ChannelId _channel;
    std::string _clipName;
    AudioDevice::ClipId _clip = 0;
    float _volume = 1.0f;
    double _startedAt = 0.0;
};
