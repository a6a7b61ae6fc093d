/*
 * Forks a child that saves without pause, kills it with SIGKILL after a random delay and loads
 * what is left on disk, twelve times over. The child sends every fourth gem count down a pipe once
 * the saves up to it have finished, so the last number in the pipe is the least that a fresh
 * SaveSystem must load. The parent reads the pipe and the save only after waitpid, when the child
 * can no longer write.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "persistence/SaveSystem.h"
#include "platform/Log.h"

namespace {

constexpr int kRuns = 12;
constexpr int kSavesBetweenFlushes = 4;

// A game that saves as fast as it can, a few saves queued at a time, and tells `report` the
// gems of every save it has seen reach the disk. Never returns.
[[noreturn]] void SaveUntilKilled(int report) {
    Log::SetThreshold(Log::Level::Error);
    SaveSystem saves;
    const std::vector<std::string> zones{"FRUIT", "CHECKOUT1", "PARKING"};
    saves.LoadOrCreateSaveModel(zones);
    SaveModel model = SaveModel::CreateInitialModel(zones);
    // The gem count doubles as a sequence number, so a loaded value tells which save survived.
    for (int gems = 1;; ++gems) {
        model.gems = gems;
        saves.Save(model);
        if (gems % kSavesBetweenFlushes != 0) continue;
        // The wait has to come before the report, or a number could name a save that the kill then
        // loses. The pipe carries 4, 8, 12 and so on.
        if (!saves.WaitForSaves()) _exit(1);
        const std::string line = std::to_string(gems) + "\n";
        if (write(report, line.data(), line.size()) < 0) _exit(1);
    }
}

// The last whole number the child reported.
int LastReported(int pipe) {
    std::string all;
    char chunk[4096];
    ssize_t count = 0;
    while ((count = read(pipe, chunk, sizeof chunk)) > 0)
        all.append(chunk, static_cast<size_t>(count));
    const size_t end = all.rfind('\n');
    if (end == std::string::npos) return 0;
    const size_t start = all.rfind('\n', end - 1);
    return std::stoi(all.substr(start == std::string::npos ? 0 : start + 1, end));
}

class SaveWriterKillTest : public EngineFixture {};

} // namespace

TEST_F(SaveWriterKillTest, AKilledGameAlwaysLeavesASaveThatLoadsAndNeverGoesBackPastTheLastFlush) {
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> microseconds(0, 40000);
    const auto path = SaveSystem::GetPath(SaveSystem::kSaveName);
    int sawProgress = 0;
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Without this, gems left by an earlier run could satisfy the check for this one.
        std::filesystem::remove(path);
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveUntilKilled(pipeEnds[1]);
        }
        // While the parent holds a write end, the pipe has no end of file and LastReported would
        // block for good.
        close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
        const int flushed = LastReported(pipeEnds[0]);
        close(pipeEnds[0]);

        SaveSystem loader;
        const std::optional<SaveModel> loaded = loader.LoadLocalSave();
        if (!loaded) {
            EXPECT_EQ(flushed, 0) << "a save reported on disk is gone";
            EXPECT_FALSE(loader.unreadableSave().has_value()) << "torn save";
            continue;
        }
        // More than the report is fine: after a report of 8, save 10 may have landed before the
        // kill.
        EXPECT_GE(loaded->gems, flushed) << "progress went back past a flushed save";
        if (flushed > 0) ++sawProgress;
    }
    EXPECT_GT(sawProgress, 0) << "no run lived long enough to flush a save";
}
