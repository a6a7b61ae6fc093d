/*
 * Plays clips through SDL_mixer and owns the loaded sounds, their resampled copies and the mixer's
 * channels. OpenInBackground starts SDL's audio, opens the mixer on a worker and hands over a
 * finished device. After that, LoadClip gives out clip ids, AddChannel gives out channels, and
 * Play joins the two, going through PitchedChunk when the pitch is not 1. The destructor undoes
 * this in reverse: playback, sounds, mixer, then SDL's audio.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// About 23 ms at 44.1 kHz: a click is heard with the tap, without underruns.
constexpr int kBufferFrames = 1024;
constexpr int kLoopForever = -1;
// SDL_mixer counts repeats after the first playing, so 0 plays a sound once and -1 repeats it
// without end.
constexpr int kOnce = 0;
// SDL_mixer's tag for a channel in no group; GroupTag counts from 0 and cannot collide with it.
constexpr int kNoGroup = -1;
constexpr float kPitchSteps = 1000.0f;
// Keeps the division by pitch finite: at 0.01 a clip becomes a hundred times as long, and zero or
// negative pitches are raised to that.
constexpr float kLowestPitch = 0.01f;

} // namespace

std::future<AudioDeviceOpening> SdlAudioDevice::OpenInBackground() {
    // SDL's subsystems are started from one thread; only the slow part, reaching the sound
    // server through SDL_mixer, runs on the worker.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // The caller gets a future that is ready at once, so this failure is read the same way as
        // one from the worker.
        std::promise<AudioDeviceOpening> failed;
        failed.set_value(AudioDeviceOpening{nullptr, "", std::string("SDL audio: ") + SDL_GetError()});
        return failed.get_future();
    }
    return std::async(std::launch::async, [] {
        AudioDeviceOpening opened;
        if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
            opened.error = std::string("SDL_mixer: ") + Mix_GetError();
            return opened;
        }
        // The device may have opened with another rate or channel count than asked for. The real
        // channel count goes to the device, because resampling has to step through the samples by
        // it.
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        // Resampling for pitch works on 16-bit samples; the mixer keeps the format it was asked for.
        if (format != AUDIO_S16SYS) {
            opened.error = "SDL_mixer opened the device without 16-bit samples";
            Mix_CloseAudio();
            return opened;
        }
        opened.description = std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels";
        opened.device.reset(new SdlAudioDevice(channels));
        return opened;
    });
}

SdlAudioDevice::SdlAudioDevice(int outputChannels) : _outputChannels(outputChannels) {
    // Every mixer channel is one of ours; SDL_mixer's own eight would only confuse the pools.
    Mix_AllocateChannels(0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Here -1 means all channels: nothing may still be playing when the sample data is freed.
    Mix_HaltChannel(kLoopForever);
    for (auto& [key, chunk] : _pitched)
        Mix_FreeChunk(chunk);
    for (Mix_Chunk* chunk : _clips)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<AudioDevice::ClipId> SdlAudioDevice::LoadClip(const std::filesystem::path& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        Log::Warning("Audio: cannot load ", file.string(), ": ", Mix_GetError());
        return std::nullopt;
    }
    _clips.push_back(chunk);
    // The id is the index in `_clips`. Clips stay there until the device is destroyed, so ids
    // remain valid.
    return static_cast<ClipId>(_clips.size() - 1);
}

AudioDevice::ChannelId SdlAudioDevice::AddChannel(std::string_view group) {
    ChannelId channel = 0;
    // Released channels are reused before the mixer grows. With channels 0 to 2 and 1 released,
    // the next call gives 1 and the one after it 3.
    if (!_released.empty()) {
        channel = _released.back();
        _released.pop_back();
    } else {
        channel = _channelCount++;
        Mix_AllocateChannels(_channelCount);
    }
    Mix_GroupChannel(channel, GroupTag(group));
    // A reused channel still has the volume its last player set.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    return channel;
}

// Call it once per AddChannel: a channel listed twice would be handed to two players.
void SdlAudioDevice::ReleaseChannel(ChannelId channel) {
    Mix_HaltChannel(channel);
    Mix_GroupChannel(channel, kNoGroup);
    _released.push_back(channel);
}

void SdlAudioDevice::Play(ChannelId channel, ClipId clip, float pitch, bool loop) {
    // An unknown clip is ignored and leaves the channel as it was.
    if (clip < 0 || clip >= static_cast<ClipId>(_clips.size())) return;
    // Exactly 1 plays the loaded clip itself, with no copy made.
    Mix_Chunk* chunk = pitch == 1.0f ? _clips[clip] : PitchedChunk(clip, pitch);
    if (Mix_PlayChannel(channel, chunk, loop ? kLoopForever : kOnce) < 0)
        Log::Warning("Audio: cannot play on channel ", channel, ": ", Mix_GetError());
}

void SdlAudioDevice::Stop(ChannelId channel) {
    Mix_HaltChannel(channel);
}

bool SdlAudioDevice::IsPlaying(ChannelId channel) const {
    return Mix_Playing(channel) != 0;
}

void SdlAudioDevice::SetVolume(ChannelId channel, float volume) {
    // Volumes outside 0 to 1 are clamped; with SDL_mixer's maximum of 128, 0.5 becomes 64.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

Mix_Chunk* SdlAudioDevice::PitchedChunk(ClipId clip, float pitch) {
    pitch = std::max(pitch, kLowestPitch);
    // Rounding lets nearly equal pitches share a copy: 1.2504 and 1.25 both have key 1250, and the
    // first one asked for decides the sound.
    const auto key = std::make_pair(clip, static_cast<int>(std::lround(pitch * kPitchSteps)));
    if (auto found = _pitched.find(key); found != _pitched.end()) return found->second;

    // A higher pitch is the same sound read faster: fewer frames, each between two of the original.
    const Mix_Chunk* source = _clips[clip];
    const auto* samples = reinterpret_cast<const Sint16*>(source->abuf);
    // A frame is one sample per channel, so 4 bytes in stereo: 176400 bytes are 44100 frames, and
    // at pitch 2 they become 22050.
    const size_t sourceFrames = source->alen / (sizeof(Sint16) * _outputChannels);
    const size_t frames = static_cast<size_t>(static_cast<double>(sourceFrames) / pitch);
    const size_t bytes = frames * _outputChannels * sizeof(Sint16);
    // Taken from SDL's allocator because SDL_mixer later releases it with SDL's own free.
    auto* pitched = static_cast<Sint16*>(SDL_malloc(std::max<size_t>(bytes, 1)));
    for (size_t frame = 0; frame < frames; ++frame) {
        const double position = static_cast<double>(frame) * pitch;
        // At pitch 1.5, frame 3 reads position 4.5: halfway between frames 4 and 5, with weight
        // 0.5. Both indexes stop at the last frame, so the end of the clip blends with itself. An
        // empty clip gives no frames and never gets here.
        const size_t before = std::min(static_cast<size_t>(position), sourceFrames - 1);
        const size_t after = std::min(before + 1, sourceFrames - 1);
        const double weight = position - static_cast<double>(before);
        for (int channel = 0; channel < _outputChannels; ++channel) {
            const double a = samples[before * _outputChannels + channel];
            const double b = samples[after * _outputChannels + channel];
            pitched[frame * _outputChannels + channel] =
                static_cast<Sint16>(std::lround(a + (b - a) * weight));
        }
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched), static_cast<Uint32>(bytes));
    // Falls back to the sound at its normal pitch. This is not cached, so the next call tries
    // again.
    if (!chunk) {
        SDL_free(pitched);
        return _clips[clip];
    }
    // The chunk owns the buffer, so Mix_FreeChunk releases both.
    chunk->allocated = 1;
    _pitched[key] = chunk;
    return chunk;
}

// Tags are numbered in the order groups are first named: 0, 1, 2. The same name gets the same tag
// for the life of the device.
int SdlAudioDevice::GroupTag(std::string_view group) {
    if (auto found = _groupTags.find(group); found != _groupTags.end()) return found->second;
    const int tag = static_cast<int>(_groupTags.size());
    _groupTags.emplace(std::string(group), tag);
    return tag;
}
