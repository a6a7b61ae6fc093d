#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/PrefKeys.h"
#include "platform/AudioDevice.h"
#include "platform/Component.h"

class AudioPlayer;

// The one sound manager. Sounds are named clips grouped in categories; each category has
// a fixed pool of players on its own mixer group, so a burst of clicks can never crowd
// out the music. Music restarts itself whenever it stops; everything else is
// fire-and-forget. The music and sound-effects switches are kept as preferences.
class AudioSystem : public Component {
public:
    enum class ECategory { None = 0, Ui = 1, Gameplay = 2, Fx = 3, Music = 4 };
    enum class EPlayMode { OneShot = 0, Loop = 1 };
    enum class EPriority { High = 0, Low = 1 };

    // How many sounds of a category may sound at once, and the mixer group they go to.
    struct CategorySetupNode {
        ECategory category = ECategory::None;
        int maxSimultaneousSounds = 0;
        std::string mixer;
    };
    // The clips of one category, by name; each is the file sounds/<name>.wav.
    struct AudioLibraryNode {
        ECategory category = ECategory::None;
        std::vector<std::string> clips;
    };

    static AudioSystem* _instance;
    static const std::vector<std::string> SONGS;
    static constexpr const char* KEY_IS_MUSIC_ENABLED = PrefKeys::IsMusicEnabled.name;
    static constexpr const char* KEY_IS_SFX_ENABLED = PrefKeys::IsSfxEnabled.name;

    AudioSystem();
    ~AudioSystem() override;

    void Deserialize(FieldReader& fields) override;
    void Awake() override;
    void Update(float deltaTime) override;

    // The category's name as the scene and the log write it ("Ui", "Music").
    static std::string_view CategoryName(ECategory category);

    bool isMusicEnabled() const;
    bool isSfxEnabled() const;

    // Plays a sound of the library by name; false when it is in no category, its switch is
    // off, or its pool cannot take it.
    bool Play(std::string_view soundName, float pitch = 1.0f, EPlayMode mode = EPlayMode::OneShot,
              EPriority priority = EPriority::Low);
    bool IsMute(ECategory category) const;
    void Mute(ECategory category);
    void Unmute(ECategory category);
    // Sets every player's volume to its switch and starts the music.
    void InitializeSounds();

    std::vector<CategorySetupNode> categoriesSetup;
    std::vector<AudioLibraryNode> audioLibrary;
    // The player picked last needs its clip set.
    bool isNewSource = false;

private:
    struct PooledPlayer {
        AudioPlayer* player = nullptr;
        std::weak_ptr<const void> lifetime;
    };

    void SetUpCategory(const CategorySetupNode& setup);
    void LoadClips();
    bool Play(ECategory category, std::string_view soundName, float pitch, EPlayMode mode,
              EPriority priority);
    // The player of the category that takes the sound, or none.
    AudioPlayer* PickPlayer(ECategory category, std::string_view soundName, EPriority priority);
    // Sets the volume of the switch's players and stores the switch.
    void SetSwitch(ECategory category, bool enabled);
    // Music restarts itself: a new title whenever no music player sounds.
    void StartMusicWhenSilent();
    // Logs a missing sound once: the music asks for its title every frame.
    void ReportOnce(const std::string& message);

    std::map<std::string, AudioDevice::ClipId, std::less<>> _clips;
    std::map<ECategory, std::vector<PooledPlayer>> _audioPlayers;
    std::set<std::string> _reported;
};
