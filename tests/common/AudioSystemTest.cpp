/*
 * Drives the sound manager on a silent device that records each start and the state of each
 * channel. Tests build a manager with small pools through Create, call Play, Mute or
 * InitializeSounds, and compare the device's records with the channels of a mixer group. Stopping
 * a channel on the device stands for a sound that has finished, and frames are run where the
 * manager has to notice something by itself. Messages are collected in the log, since several
 * rules concern what is reported and how often. The last test uses the real game scene instead of
 * a hand-made manager.
 */
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "common/AudioPlayer.h"
#include "common/AudioSystem.h"
#include "core/GameComponents.h"
#include "persistence/PrefKeys.h"
#include "persistence/PrefsBool.h"
#include "platform/DeferredAudioDevice.h"
#include "platform/Log.h"
#include "platform/NullAudioDevice.h"
#include "platform/PreferenceStore.h"

namespace {

using Category = AudioSystem::ECategory;

// A sound manager with small pools over the game's own clips, on the silent device.
class AudioSystemTest : public EngineFixture {
protected:
    AudioSystemTest() {
        // The base class has already started the engine by now, so the log begins after the
        // engine's own start-up messages.
        Log::SetSink([this](Log::Level, std::string_view message) { log.emplace_back(message); });
    }
    // The sink points into this object and the engine outlives this class's members, so it is
    // removed before the log is destroyed.
    ~AudioSystemTest() override { Log::SetSink({}); }

    // Two Ui players by default, so two different sounds fill the pool and a third shows what
    // happens when it is full. Fx gets no pool, which a later test relies on. The object wakes
    // before this returns, but music waits for InitializeSounds.
    AudioSystem& Create(int uiPlayers = 2) {
        GameObject* object = engine->scene().CreateObject("AudioSystem");
        // Inactive until the fields are in, as a scene sets them before the object wakes.
        object->SetActive(false);
        auto* audio = object->AddComponent<AudioSystem>();
        audio->categoriesSetup = {{Category::Ui, uiPlayers, "UiMixer"},
                                  {Category::Gameplay, 2, "GameplayMixer"},
                                  {Category::Music, 1, "MusicMixer"}};
        audio->audioLibrary = {{Category::Ui, {"ui_button_click", "ui_open_popup", "ui_close_popup"}},
                               {Category::Gameplay, {"upgrade", "Building"}},
                               {Category::Music, {"market_music_1"}}};
        object->SetActive(true);
        return *audio;
    }

    // The cast holds only while the engine runs on the silent device. A test that installs another
    // device must not use this or the helpers built on it.
    NullAudioDevice& device() { return static_cast<NullAudioDevice&>(engine->audio()); }
    const NullAudioDevice::Channel& ChannelOf(const NullAudioDevice::PlayedSound& played) {
        return device().channels().at(played.channel);
    }
    // The stem drops folder and extension, leaving the name that Play was given.
    std::string ClipName(const NullAudioDevice::PlayedSound& played) {
        return device().clipFiles().at(played.clip).stem().string();
    }
    // Channels of one mixer group, in the order the pool made them.
    std::vector<int> ChannelsOf(const std::string& group) {
        std::vector<int> found;
        for (size_t index = 0; index < device().channels().size(); ++index) {
            // The index in the device's list is also the channel number stored in a played sound,
            // so the results can be compared with it directly.
            if (device().channels()[index].group == group) found.push_back(static_cast<int>(index));
        }
        return found;
    }
    int Count(const std::string& text) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
    // The fallback is true, so a false answer has to come from the file. It also shows that the
    // switch is written at once, as no frame or shutdown lies between the call and this read.
    bool Stored(const char* key) const {
        // A store opened afresh reads what the file holds, as the next run would.
        const PreferenceStore reopened(folder.Path());
        return PrefsBool::GetBool(reopened, key, true);
    }

    std::vector<std::string> log;
};

TEST_F(AudioSystemTest, EachSoundPlaysOnItsCategorysMixerGroup) {
    AudioSystem& audio = Create();
    struct Case {
        const char* sound;
        const char* group;
    };
    for (const Case& item : {Case{"ui_button_click", "UiMixer"}, Case{"ui_open_popup", "UiMixer"},
                             Case{"upgrade", "GameplayMixer"}, Case{"Building", "GameplayMixer"}}) {
        SCOPED_TRACE(item.sound);
        ASSERT_TRUE(audio.Play(item.sound));
        const auto& played = device().plays().back();
        EXPECT_EQ(ChannelOf(played).group, item.group);
        EXPECT_EQ(ClipName(played), item.sound);
        EXPECT_FALSE(played.loop);
        EXPECT_EQ(played.pitch, 1.0f);
    }
    // Player objects are numbered from 0 and sit under an object named after their category, so
    // Ui_1 is the second Ui player.
    EXPECT_EQ(engine->scene().Find("Ui_1")->transform().parent()->gameObject()->name, "Ui");
    EXPECT_EQ(AudioSystem::_instance, &audio);
}

TEST_F(AudioSystemTest, ARepeatedSoundRestartsOnItsOwnPlayer) {
    AudioSystem& audio = Create();
    ASSERT_TRUE(audio.Play("ui_button_click"));
    ASSERT_TRUE(audio.Play("ui_button_click"));
    ASSERT_TRUE(audio.Play("ui_open_popup"));
    const auto ui = ChannelsOf("UiMixer");
    ASSERT_EQ(device().plays().size(), 3u);
    // Three starts use two players: the click takes the first, its repeat restarts there, and the
    // popup takes the second.
    EXPECT_EQ(device().plays()[0].channel, ui[0]);
    EXPECT_EQ(device().plays()[1].channel, ui[0]);
    EXPECT_EQ(device().plays()[2].channel, ui[1]) << "the repeat left the second player free";

    // Even after it finished and a free player comes first in the pool.
    device().Stop(ui[0]);
    device().Stop(ui[1]);
    ASSERT_TRUE(audio.Play("ui_open_popup"));
    // The first player is free as well and would be the first choice for a new sound, but the
    // popup returns to the one it used before.
    EXPECT_EQ(device().plays().back().channel, ui[1]);
}

// With both Ui players busy a third sound at normal priority is refused, not queued: Play returns
// false and the device records no start. Once the first channel stops, the same sound takes it.
TEST_F(AudioSystemTest, AFullPoolDropsSoundsUntilAPlayerFinishes) {
    AudioSystem& audio = Create();
    ASSERT_TRUE(audio.Play("ui_button_click"));
    ASSERT_TRUE(audio.Play("ui_open_popup"));
    const size_t played = device().plays().size();
    EXPECT_FALSE(audio.Play("ui_close_popup"));
    EXPECT_EQ(device().plays().size(), played);
    EXPECT_TRUE(audio.Play("upgrade")) << "another category has its own pool";

    const auto ui = ChannelsOf("UiMixer");
    device().Stop(ui[0]);
    ASSERT_TRUE(audio.Play("ui_close_popup"));
    EXPECT_EQ(device().plays().back().channel, ui[0]);
    EXPECT_EQ(ClipName(device().plays().back()), "ui_close_popup");
}

TEST_F(AudioSystemTest, AnImportantSoundCutsOffTheOldestOfAFullPool) {
    AudioSystem& audio = Create();
    ASSERT_TRUE(audio.Play("ui_button_click"));
    // The frame between the two starts makes the click the older one, so the pool has a single
    // oldest player to cut off.
    Frames(1);
    ASSERT_TRUE(audio.Play("ui_open_popup"));
    ASSERT_TRUE(
        audio.Play("ui_close_popup", 1.5f, AudioSystem::EPlayMode::Loop, AudioSystem::EPriority::High));
    const auto& last = device().plays().back();
    EXPECT_EQ(last.channel, ChannelsOf("UiMixer")[0]);
    EXPECT_EQ(ClipName(last), "ui_close_popup");
    EXPECT_TRUE(last.loop);
    EXPECT_EQ(last.pitch, 1.5f);
}

TEST_F(AudioSystemTest, MusicStartsAtStartUpAndRestartsWhenItEnds) {
    AudioSystem& audio = Create();
    // Waking the manager starts no music; this call does, which is why exactly one start is
    // recorded.
    audio.InitializeSounds();
    ASSERT_EQ(device().plays().size(), 1u);
    EXPECT_EQ(ClipName(device().plays()[0]), "market_music_1");
    EXPECT_EQ(ChannelOf(device().plays()[0]).group, "MusicMixer");

    Frames(3);
    // The device lists starts, not playing sounds, so a count that stays at 1 means the track was
    // not restarted in these frames.
    EXPECT_EQ(device().plays().size(), 1u) << "a playing track is left alone";
    device().Stop(ChannelsOf("MusicMixer")[0]);
    Frames(1);
    ASSERT_EQ(device().plays().size(), 2u);
    EXPECT_EQ(ClipName(device().plays()[1]), "market_music_1");
}

// The sound card opens in the background while the game starts: the music, with the switch
// as stored, starts on the first frame after it arrived.
TEST_F(AudioSystemTest, MusicStartsOnceASoundCardThatOpensLateArrives) {
    // The device stays pending until the promise is fulfilled, which lets the test choose the
    // frame in which the card arrives. Mute and InitializeSounds are both called before that, so
    // their effect has to be carried over to the real card.
    std::promise<AudioDeviceOpening> opening;
    engine->SetAudio(std::make_unique<DeferredAudioDevice>(opening.get_future()));
    AudioSystem& audio = Create();
    audio.Mute(Category::Ui);
    audio.InitializeSounds();
    Frames(3);
    EXPECT_FALSE(audio.Play("ui_button_click"));

    auto card = std::make_unique<NullAudioDevice>();
    // Moving the pointer hands over ownership but does not move the device, so this reference
    // still leads to it after the card is given away.
    const NullAudioDevice& real = *card;
    opening.set_value(AudioDeviceOpening{std::move(card), "test card", ""});
    Frames(1);
    ASSERT_EQ(real.plays().size(), 1u);
    EXPECT_EQ(real.clipFiles().at(real.plays()[0].clip).stem(), "market_music_1");
    EXPECT_EQ(real.channels().at(real.plays()[0].channel).group, "MusicMixer");
    for (const auto& channel : real.channels()) {
        SCOPED_TRACE(channel.group);
        // Muting Ui silences the Gameplay channels too, because one switch covers the effects;
        // only the music group is at full volume.
        EXPECT_EQ(channel.volume, channel.group == "MusicMixer" ? 1.0f : 0.0f) << "muted before it came";
    }
}

TEST_F(AudioSystemTest, TheMusicSwitchSilencesAtOnceAndBringsMusicBackWithinAFrame) {
    AudioSystem& audio = Create();
    audio.InitializeSounds();
    const int music = ChannelsOf("MusicMixer")[0];

    audio.Mute(Category::Music);
    // No frame has run since Mute, so the volume is changed inside the call and not by the next
    // update.
    EXPECT_EQ(device().channels()[music].volume, 0.0f);
    EXPECT_TRUE(audio.IsMute(Category::Music));
    EXPECT_FALSE(Stored(AudioSystem::KEY_IS_MUSIC_ENABLED));
    EXPECT_TRUE(audio.Play("ui_button_click")) << "sound effects have their own switch";

    // The track is ended while music is off, so that Unmute finds nothing playing. The volume then
    // returns at once, but a new track needs the next frame.
    device().Stop(music);
    Frames(5);
    EXPECT_FALSE(device().channels()[music].playing) << "no new music while it is off";

    audio.Unmute(Category::Music);
    EXPECT_EQ(device().channels()[music].volume, 1.0f);
    EXPECT_TRUE(Stored(AudioSystem::KEY_IS_MUSIC_ENABLED));
    Frames(1);
    EXPECT_TRUE(device().channels()[music].playing);
}

TEST_F(AudioSystemTest, TheEffectsSwitchSilencesEveryCategoryButMusic) {
    AudioSystem& audio = Create();
    audio.InitializeSounds();
    ASSERT_TRUE(audio.Play("Building"));

    audio.Mute(Category::Ui);
    // Fx has no pool here and was not muted by name, yet it reads as muted.
    EXPECT_TRUE(audio.IsMute(Category::Fx)) << "one switch, whichever category reads it";
    EXPECT_FALSE(Stored(AudioSystem::KEY_IS_SFX_ENABLED));
    for (const std::string group : {"UiMixer", "GameplayMixer"}) {
        for (int channel : ChannelsOf(group))
            EXPECT_EQ(device().channels()[channel].volume, 0.0f) << group;
    }
    const size_t played = device().plays().size();
    // A muted effect is refused before it reaches the device, so the number of starts does not
    // change.
    EXPECT_FALSE(audio.Play("ui_button_click"));
    EXPECT_FALSE(audio.Play("upgrade"));
    EXPECT_EQ(device().plays().size(), played);
    const int music = ChannelsOf("MusicMixer")[0];
    EXPECT_TRUE(device().channels()[music].playing);
    EXPECT_EQ(device().channels()[music].volume, 1.0f);

    audio.Unmute(Category::Ui);
    EXPECT_TRUE(Stored(AudioSystem::KEY_IS_SFX_ENABLED));
    EXPECT_TRUE(audio.Play("ui_button_click"));
    // Unmuting through Ui must bring back the volume of the Gameplay channels as well.
    EXPECT_EQ(device().channels()[ChannelsOf("GameplayMixer")[0]].volume, 1.0f);
}

TEST_F(AudioSystemTest, StoredSwitchesHoldAtTheNextStart) {
    // The switches are stored before the manager exists, so it can only learn them from the
    // preferences, as it would after a restart.
    PrefsBool::SetBool(engine->preferences(), PrefKeys::IsMusicEnabled.name, false);
    PrefsBool::SetBool(engine->preferences(), PrefKeys::IsSfxEnabled.name, false);
    AudioSystem& audio = Create();
    audio.InitializeSounds();
    EXPECT_FALSE(audio.isMusicEnabled());
    EXPECT_FALSE(audio.isSfxEnabled());
    EXPECT_TRUE(device().plays().empty()) << "no music starts while it is off";
    for (const auto& channel : device().channels())
        EXPECT_EQ(channel.volume, 0.0f) << channel.group;
}

TEST_F(AudioSystemTest, SwitchesAreOnUntilTurnedOff) {
    AudioSystem& audio = Create();
    EXPECT_TRUE(audio.isMusicEnabled());
    EXPECT_TRUE(audio.isSfxEnabled());
    EXPECT_FALSE(audio.IsMute(Category::Ui));
}

TEST_F(AudioSystemTest, SoundsItCannotPlayAreLoggedOnceAndIgnored) {
    AudioSystem& audio = Create();
    // Added after the manager woke: the report for no_such_file names the Ui category, so Play
    // sees entries that came later.
    audio.audioLibrary.push_back({Category::Ui, {"no_such_file"}});
    audio.audioLibrary.push_back({Category::Fx, {"ui_button_click_fx"}});
    // Three attempts must leave one message for each sound, or a sound asked for again and again
    // would flood the log.
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_FALSE(audio.Play("unknown_sound"));
        EXPECT_FALSE(audio.Play("no_such_file"));
    }
    EXPECT_FALSE(audio.Play("ui_button_click_fx"));
    EXPECT_TRUE(device().plays().empty());
    EXPECT_EQ(Count("unknown_sound"), 1);
    EXPECT_EQ(Count("Sound no_such_file was not found in category Ui. Check Audio System"), 1);
    EXPECT_EQ(Count("No audio players setup for audio category Fx. Check Audio System"), 1);
    EXPECT_TRUE(audio.Play("ui_button_click")) << "a failed sound leaves its pool usable";
}

TEST_F(AudioSystemTest, ANoneCategoryAndMissingFilesAreReportedAtSetUp) {
    GameObject* object = engine->scene().CreateObject("AudioSystem");
    object->SetActive(false);
    auto* audio = object->AddComponent<AudioSystem>();
    // The None entry asks for two players but must be reported and skipped, while the Ui entry
    // after it still gets its pool.
    audio->categoriesSetup = {{Category::None, 2, "None"}, {Category::Ui, 1, "Ui"}};
    audio->audioLibrary = {{Category::Ui, {"ui_button_click", "missing_clip"}}};
    object->SetActive(true);
    EXPECT_EQ(Count("Audio system does not support the 'None' category"), 1);
    EXPECT_EQ(Count("missing_clip"), 1);
    EXPECT_EQ(ChannelsOf("None").size(), 0u);
    EXPECT_TRUE(audio->Play("ui_button_click"));
}

TEST_F(AudioSystemTest, ADestroyedPlayerStopsItsPoolAndFreesItsChannel) {
    AudioSystem& audio = Create();
    const int channel = ChannelsOf("UiMixer")[1];
    engine->scene().Destroy(engine->scene().Find("Ui_1"));
    Frames(1);
    EXPECT_TRUE(device().channels()[channel].released);
    // One player of the pool is left and idle, yet the whole Ui category refuses to play once a
    // player is lost.
    EXPECT_FALSE(audio.Play("ui_button_click"));
    EXPECT_EQ(Count("An audio player from the audio system was destroyed."), 1);
}

TEST_F(AudioSystemTest, TheGameSceneStartsItsMusic) {
    // The game's component types are registered before the scene that is built from them is
    // loaded.
    GameComponents::Register(engine->components());
    ASSERT_TRUE(engine->LoadScene("Game"));
    Frames(2);
    ASSERT_NE(AudioSystem::_instance, nullptr);
    ASSERT_FALSE(device().plays().empty());
    // The test never calls InitializeSounds here, so the scene itself must have started the music
    // within two frames.
    EXPECT_EQ(ClipName(device().plays().front()), "market_music_1");
    EXPECT_EQ(Count("cannot be loaded"), 0) << "every sound of the scene has its file";
    EXPECT_TRUE(AudioSystem::_instance->Play("ui_open_popup"));
}

} // namespace
