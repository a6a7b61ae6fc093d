#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/DeferredAudioDevice.h"
#include "platform/Log.h"
#include "platform/NullAudioDevice.h"
#include "platform/TemporaryFolder.h"

namespace {

// A stand-in whose sound card arrives when the test says so.
class DeferredAudioDeviceTest : public ::testing::Test {
protected:
    DeferredAudioDeviceTest() : device(opening.get_future()) {
        for (const char* name : {"click.wav", "music.wav"})
            std::ofstream(folder.Path() / name) << "RIFF";
        Log::SetSink([this](Log::Level, std::string_view message) { log.emplace_back(message); });
    }
    // The sink captures this, so it is replaced before the log it writes to is destroyed.
    ~DeferredAudioDeviceTest() override { Log::SetSink({}); }

    // The real device arrives; the stand-in takes it at its next call.
    NullAudioDevice& Arrive() {
        auto real = std::make_unique<NullAudioDevice>();
        NullAudioDevice& kept = *real;
        opening.set_value(AudioDeviceOpening{std::move(real), "test device", ""});
        return kept;
    }
    std::filesystem::path File(const char* name) const { return folder.Path() / name; }

    TemporaryFolder folder;
    // Must stay above device, because members are built in declaration order and device takes its
    // future from this promise.
    std::promise<AudioDeviceOpening> opening;
    DeferredAudioDevice device;
    std::vector<std::string> log;
};

TEST_F(DeferredAudioDeviceTest, WhatWasSetUpWhileOpeningIsSetUpOnTheDeviceWhenItArrives) {
    const auto music = device.LoadClip(File("music.wav"));
    const auto click = device.LoadClip(File("click.wav"));
    EXPECT_FALSE(device.LoadClip(File("missing.wav"))) << "a missing file is known at once";
    const auto musicChannel = device.AddChannel("Music");
    const auto dropped = device.AddChannel("Ui");
    const auto uiChannel = device.AddChannel("Ui");
    device.SetVolume(musicChannel, 0.0f);
    device.ReleaseChannel(dropped);
    ASSERT_TRUE(music && click);

    // Nothing can be heard yet, and nothing breaks for it.
    device.Play(uiChannel, *click, 1.0f, false);
    EXPECT_FALSE(device.IsPlaying(uiChannel));
    EXPECT_EQ(device.device(), nullptr);

    NullAudioDevice& real = Arrive();
    // This is the call that notices the arrival: the remembered set-up is replayed first, then
    // this sound is played.
    device.Play(uiChannel, *click, 1.5f, false);
    ASSERT_EQ(device.device(), &real);
    EXPECT_EQ(real.clipFiles(), (std::vector<std::filesystem::path>{File("music.wav"), File("click.wav")}));
    ASSERT_EQ(real.channels().size(), 2u) << "the released channel is not made";
    EXPECT_EQ(real.channels()[0].group, "Music");
    EXPECT_EQ(real.channels()[0].volume, 0.0f);
    EXPECT_EQ(real.channels()[1].group, "Ui");
    ASSERT_EQ(real.plays().size(), 1u) << "the sound asked for before the device came is not played late";
    EXPECT_EQ(real.plays()[0].channel, 1);
    EXPECT_EQ(real.plays()[0].clip, 1);
    EXPECT_EQ(real.plays()[0].pitch, 1.5f);
    EXPECT_TRUE(device.IsPlaying(uiChannel));
    device.Stop(uiChannel);
    EXPECT_FALSE(device.IsPlaying(uiChannel));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Audio: test device"), 1);
}

TEST_F(DeferredAudioDeviceTest, AfterTheDeviceArrivedEveryCallPassesThrough) {
    NullAudioDevice& real = Arrive();
    const auto click = device.LoadClip(File("click.wav"));
    EXPECT_FALSE(device.LoadClip(File("missing.wav")));
    const auto first = device.AddChannel("Ui");
    const auto second = device.AddChannel("Fx");
    device.ReleaseChannel(first);
    EXPECT_TRUE(real.channels()[0].released);
    const auto reused = device.AddChannel("Gameplay");
    EXPECT_EQ(reused, first) << "a released id is given out again";
    device.SetVolume(second, 0.25f);
    device.Play(reused, *click, 1.0f, true);
    EXPECT_EQ(real.channels()[1].volume, 0.25f);
    ASSERT_EQ(real.plays().size(), 1u);
    EXPECT_EQ(real.channels()[real.plays()[0].channel].group, "Gameplay");
    EXPECT_TRUE(real.plays()[0].loop);
}

TEST_F(DeferredAudioDeviceTest, WithoutASoundCardTheGameStaysSilentAndSaysWhy) {
    const auto click = device.LoadClip(File("click.wav"));
    const auto channel = device.AddChannel("Ui");
    // A null device with a reason is how a failed opening is reported.
    opening.set_value(AudioDeviceOpening{nullptr, "", "no sound server"});
    device.Play(channel, *click, 1.0f, false);
    EXPECT_FALSE(device.IsPlaying(channel));
    EXPECT_EQ(device.device(), nullptr);
    device.ReleaseChannel(channel);
    // Channels can still be made and used after the failure, so callers need no special case for
    // silence.
    device.SetVolume(device.AddChannel("Ui"), 0.5f);
    ASSERT_EQ(log.size(), 1u) << "said once";
    EXPECT_NE(log[0].find("no sound server"), std::string::npos);
    EXPECT_NE(log[0].find("without sound"), std::string::npos);
}

TEST(DeferredAudioDeviceClosing, ADeviceThatOpensAfterTheGameEndedIsStillClosed) {
    bool closed = false;
    struct Watched : NullAudioDevice {
        explicit Watched(bool& flag) : closed(flag) {}
        ~Watched() override { closed = true; }
        bool& closed;
    };
    {
        // The 50 ms sleep lets the block end while the opening is most likely still running. The
        // flag is read after the block, so by then the late device must have been both made and
        // destroyed.
        DeferredAudioDevice device(std::async(std::launch::async, [&closed] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return AudioDeviceOpening{std::make_unique<Watched>(closed), "late", ""};
        }));
        device.AddChannel("Ui");
    }
    EXPECT_TRUE(closed);
}

} // namespace
