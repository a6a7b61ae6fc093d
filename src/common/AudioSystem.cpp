/*
 * Plays named sounds through a fixed pool of players for each category. Deserialize fills the two
 * set-up lists, Awake turns them into pools and loaded clips, and Play needs both. A call to Play
 * finds the category, checks its switch, lets PickPlayer choose a player and gives that player the
 * clip if it does not hold it yet; isNewSource carries that last answer from PickPlayer back to
 * Play. Update keeps the music going by the same path. The switches live in the preferences and
 * are read again on each check, while the players' volumes are set to match them.
 */
#include "common/AudioSystem.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/AudioPlayer.h"
#include "persistence/PrefsBool.h"
#include "platform/Engine.h"
#include "platform/FieldReader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/RandomStream.h"
#include "platform/Resources.h"

AudioSystem* AudioSystem::_instance = nullptr;
// A title here also has to be among the clips of the audio library, or Play finds no clip for it.
const std::vector<std::string> AudioSystem::SONGS = {"market_music_1"};

namespace {

constexpr float kSilent = 0.0f;
constexpr float kFullVolume = 1.0f;
constexpr const char* kSoundFolder = "sounds/";
constexpr const char* kSoundExtension = ".wav";

constexpr std::array<std::pair<AudioSystem::ECategory, std::string_view>, 5> kCategoryNames = {{
    {AudioSystem::ECategory::None, "None"},
    {AudioSystem::ECategory::Ui, "Ui"},
    {AudioSystem::ECategory::Gameplay, "Gameplay"},
    {AudioSystem::ECategory::Fx, "Fx"},
    {AudioSystem::ECategory::Music, "Music"},
}};

// A category is written by name in the scene; an unknown one reads as None, which set-up refuses.
AudioSystem::ECategory ReadCategory(const Json& value) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        for (const auto& [category, categoryName] : kCategoryNames) {
            if (categoryName == name) return category;
        }
        Log::Warning("AudioSystem: unknown sound category \"", name, "\"");
    }
    return AudioSystem::ECategory::None;
}

// A member of the wrong type makes get throw; catching it here costs that one member its value and
// lets the rest of the scene load.
template <class T>
T MemberOr(const Json& node, const char* name, T fallback) {
    if (!node.is_object() || !node.contains(name)) return fallback;
    try {
        return node[name].get<T>();
    } catch (const std::exception&) {
        Log::Warning("AudioSystem: the member \"", name, "\" has the wrong type");
        return fallback;
    }
}

} // namespace

// The newest instance takes over the static pointer.
AudioSystem::AudioSystem() {
    _instance = this;
}

AudioSystem::~AudioSystem() {
    // An older instance that goes after a newer one was made must not clear the newer one's
    // pointer.
    if (_instance == this) _instance = nullptr;
}

std::string_view AudioSystem::CategoryName(ECategory category) {
    for (const auto& [known, name] : kCategoryNames) {
        if (known == category) return name;
    }
    return "None";
}

// Each list is replaced as a whole, and only when the scene holds an array for it; otherwise the
// present one stays.
void AudioSystem::Deserialize(FieldReader& fields) {
    if (fields.Has("categoriesSetup") && fields.Raw("categoriesSetup").is_array()) {
        categoriesSetup.clear();
        for (const Json& node : fields.Raw("categoriesSetup")) {
            CategorySetupNode setup;
            // Asking a non-object for a value would throw, so such a node passes on a null, which
            // reads as None without a warning.
            setup.category = ReadCategory(node.is_object() ? node.value("category", Json()) : Json());
            // Without a count the category gets no players, and without a mixer it goes to the
            // group named after itself.
            setup.maxSimultaneousSounds = MemberOr(node, "maxSimultaneousSounds", 0);
            setup.mixer = MemberOr(node, "mixer", std::string(CategoryName(setup.category)));
            categoriesSetup.push_back(std::move(setup));
        }
    }
    if (fields.Has("audioLibrary") && fields.Raw("audioLibrary").is_array()) {
        audioLibrary.clear();
        for (const Json& node : fields.Raw("audioLibrary")) {
            AudioLibraryNode library;
            library.category = ReadCategory(node.is_object() ? node.value("category", Json()) : Json());
            library.clips = MemberOr(node, "clips", std::vector<std::string>());
            audioLibrary.push_back(std::move(library));
        }
    }
}

void AudioSystem::Awake() {
    for (const CategorySetupNode& setup : categoriesSetup) {
        if (setup.category == ECategory::None) {
            Log::Error("Audio system does not support the 'None' category. It's used for error checking, "
                       "don't setup any sounds in that category");
            continue;
        }
        SetUpCategory(setup);
    }
    LoadClips();
}

// Builds the players as children of one holder object: Ui with a count of 2 gives "Ui_0" and
// "Ui_1" below "Ui". A category set up twice adds its players to the same pool.
void AudioSystem::SetUpCategory(const CategorySetupNode& setup) {
    Scene& scene = Engine::Current().scene();
    AudioDevice& device = Engine::Current().audio();
    const std::string categoryName(CategoryName(setup.category));
    GameObject* holder = scene.CreateObject(categoryName, transform());
    std::vector<PooledPlayer>& pool = _audioPlayers[setup.category];
    for (int index = 0; index < setup.maxSimultaneousSounds; ++index) {
        GameObject* object =
            scene.CreateObject(categoryName + "_" + std::to_string(index), &holder->transform());
        auto* player = object->AddComponent<AudioPlayer>(device.AddChannel(setup.mixer));
        // The token tells whether the object still exists; the raw pointer may be followed only
        // after checking it.
        pool.push_back(PooledPlayer{player, object->LifetimeToken()});
    }
}

// "market_music_1" becomes "sounds/market_music_1.wav". A clip that fails is logged and left out,
// and the others still load. The map is keyed by name alone, so a name listed in two categories
// has one entry.
void AudioSystem::LoadClips() {
    AudioDevice& device = Engine::Current().audio();
    for (const AudioLibraryNode& library : audioLibrary) {
        for (const std::string& name : library.clips) {
            const auto path = Resources::PathOf(kSoundFolder + name + kSoundExtension);
            const auto clip = path ? device.LoadClip(*path) : std::nullopt;
            if (!clip) {
                Log::Error("AudioSystem: the sound \"", name, "\" cannot be loaded");
                continue;
            }
            _clips[name] = *clip;
        }
    }
}

void AudioSystem::Update(float) {
    StartMusicWhenSilent();
}

void AudioSystem::StartMusicWhenSilent() {
    if (SONGS.empty() || IsMute(ECategory::Music)) return;
    const auto music = _audioPlayers.find(ECategory::Music);
    // A scene without music players has nothing to restart.
    if (music == _audioPlayers.end() || music->second.empty()) return;
    // One sounding music player is enough to leave the music alone.
    for (const PooledPlayer& pooled : music->second) {
        if (!pooled.lifetime.expired() && pooled.player->isPlaying()) return;
    }
    // Draw only when there is a choice: one title leaves the looks stream as a silent game has it.
    const int title =
        SONGS.size() > 1 ? Engine::Current().looksRandom().Range(0, static_cast<int>(SONGS.size())) : 0;
    // Played once and not looped, so that the player falls silent at the end of the title and a
    // later Update chooses again. Low priority suffices because no music player is sounding here.
    Play(ECategory::Music, SONGS[title], 1.0f, EPlayMode::OneShot, EPriority::Low);
}

bool AudioSystem::isMusicEnabled() const {
    return PrefsBool::GetBool(Engine::Current().preferences(), KEY_IS_MUSIC_ENABLED,
                              PrefKeys::IsMusicEnabled.defaultValue);
}

bool AudioSystem::isSfxEnabled() const {
    return PrefsBool::GetBool(Engine::Current().preferences(), KEY_IS_SFX_ENABLED,
                              PrefKeys::IsSfxEnabled.defaultValue);
}

// The first library entry that lists the name decides the category, and with it the pool and the
// switch that apply.
bool AudioSystem::Play(std::string_view soundName, float pitch, EPlayMode mode, EPriority priority) {
    for (const AudioLibraryNode& library : audioLibrary) {
        if (std::find(library.clips.begin(), library.clips.end(), soundName) != library.clips.end()) {
            return Play(library.category, soundName, pitch, mode, priority);
        }
    }
    ReportOnce("AudioSystem: no sound category holds \"" + std::string(soundName) + "\"");
    return false;
}

bool AudioSystem::Play(ECategory category, std::string_view soundName, float pitch, EPlayMode mode,
                       EPriority priority) {
    // A muted category starts nothing, so its players are left as they are for sounds that began
    // earlier.
    if (IsMute(category)) return false;
    AudioPlayer* player = PickPlayer(category, soundName, priority);
    if (!player) return false;
    // A player that already holds the sound skips the lookup and keeps its clip and loop setting;
    // only the pitch is set anew.
    if (isNewSource) {
        const auto clip = _clips.find(soundName);
        if (clip == _clips.end()) {
            ReportOnce("Sound " + std::string(soundName) + " was not found in category " +
                       std::string(CategoryName(category)) + ". Check Audio System");
            return false;
        }
        player->SetClip(clip->first, clip->second);
        player->loop = mode == EPlayMode::Loop;
    }
    player->pitch = pitch;
    player->Play();
    return true;
}

// Tries in order a player that already holds the sound, then an idle one, then, for high priority
// only, the one that started earliest. isNewSource is true on return only when the caller must set
// the clip.
AudioPlayer* AudioSystem::PickPlayer(ECategory category, std::string_view soundName, EPriority priority) {
    isNewSource = false;
    const auto found = _audioPlayers.find(category);
    if (found == _audioPlayers.end() || found->second.empty()) {
        Log::Error("No audio players setup for audio category ", CategoryName(category),
                   ". Check Audio System");
        return nullptr;
    }
    const std::vector<PooledPlayer>& pool = found->second;
    // The whole pool is checked before any player is asked about its clip, and one destroyed
    // player refuses the sound. The token comes first in the test because the pointer may not be
    // followed once it has expired.
    for (const PooledPlayer& pooled : pool) {
        if (pooled.lifetime.expired() || pooled.player->gameObject()->destroyed()) {
            Log::Warning(
                "An audio player from the audio system was destroyed. This may trigger during the game "
                "exit, but check for errors if it happens somewhere else.");
            return nullptr;
        }
    }
    // The same sound again restarts where it plays, so a fast series of clicks holds one player.
    for (const PooledPlayer& pooled : pool) {
        if (pooled.player->clipName() == soundName) return pooled.player;
    }
    isNewSource = true;
    for (const PooledPlayer& pooled : pool) {
        if (!pooled.player->isPlaying()) return pooled.player;
    }
    // Low priority gives way when every player is busy. The flag is reset because there is no
    // player to give a clip to.
    if (priority == EPriority::Low) {
        isNewSource = false;
        return nullptr;
    }
    // An important sound cuts off the one that has sounded longest.
    const auto oldest =
        std::min_element(pool.begin(), pool.end(), [](const PooledPlayer& a, const PooledPlayer& b) {
            return a.player->startedAt() < b.player->startedAt();
        });
    // With start times of 12.0, 9.5 and 14.2 the second player is taken; on a tie the first in the
    // pool. The pool is not empty here, so there is an oldest to return.
    return oldest->player;
}

bool AudioSystem::IsMute(ECategory category) const {
    return category == ECategory::Music ? !isMusicEnabled() : !isSfxEnabled();
}

void AudioSystem::Mute(ECategory category) {
    SetSwitch(category, false);
}

void AudioSystem::Unmute(ECategory category) {
    SetSwitch(category, true);
}

// Changes only volumes and the stored switch, and stops no player, so a title that was muted
// midway can be heard again after Unmute if it is still playing.
void AudioSystem::SetSwitch(ECategory category, bool enabled) {
    // Every category but music shares the sound-effects switch, so they fall silent together.
    const bool music = category == ECategory::Music;
    // Muting Fx gives music = false, so the Ui, Gameplay and Fx pools are all silenced and only
    // the Music pool is skipped.
    for (auto& [pooledCategory, pool] : _audioPlayers) {
        if ((pooledCategory == ECategory::Music) != music) continue;
        for (const PooledPlayer& pooled : pool) {
            if (!pooled.lifetime.expired()) pooled.player->SetVolume(enabled ? kFullVolume : kSilent);
        }
    }
    const char* key = music ? KEY_IS_MUSIC_ENABLED : KEY_IS_SFX_ENABLED;
    // The volumes are already set by now, so a failed write is logged without undoing them.
    if (!PrefsBool::SetBool(Engine::Current().preferences(), key, enabled))
        Log::Error("AudioSystem: the switch \"", key,
                   "\" could not be stored; it holds until the game closes");
}

// Works on the pools that Awake fills, so it has to run after it. New players get their volume
// from the stored switches here, before the first title starts.
void AudioSystem::InitializeSounds() {
    for (auto& [category, pool] : _audioPlayers) {
        const float volume = IsMute(category) ? kSilent : kFullVolume;
        for (const PooledPlayer& pooled : pool) {
            if (!pooled.lifetime.expired()) pooled.player->SetVolume(volume);
        }
    }
    StartMusicWhenSilent();
}

// The insertion succeeds only for a text not seen before, so the same message is logged once in
// the life of this component.
void AudioSystem::ReportOnce(const std::string& message) {
    if (_reported.insert(message).second) Log::Warning(message);
}
