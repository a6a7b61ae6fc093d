/*
 * Runs the built program as a separate process and judges it from outside, by exit status, output
 * and the files it leaves in a temporary data folder. Most runs go through a shell with Program
 * and Headless building the command line; the signal test forks the program itself, and the last
 * test reads its output through a pipe. Together they cover a folder in use, unreadable saves, bad
 * arguments, the places a report can be written to, and ending on a signal.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/DataFolderLock.h"
#include "platform/JsonSystem.h"
#include "platform/TemporaryFolder.h"

namespace {

// A status of -1 means that no exit code was obtained, so it can match none of the codes the tests
// expect.
struct Outcome {
    int status = -1;
    std::string errors;
};

// The real program with `arguments`, its error output kept.
Outcome Program(const TemporaryFolder& folder, const std::string& arguments) {
    const auto errors = folder.Path() / "stderr.txt";
    // A shell splits this line, so callers quote any path or space inside `arguments` themselves.
    const std::string command =
        std::string(AISLES_BINARY) + " " + arguments + " 2> '" + errors.string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code. A program killed by a signal gives -1
    // here or the shell's 128 plus the signal number, so a crash cannot pass for exit code 1 or 2.
    Outcome run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, TemporaryFolder::ReadFile(errors)};
    std::filesystem::remove(errors);
    return run;
}

// `more` replaces the default instead of adding to it: a caller that passes other options and
// still wants a one-second run has to repeat --seconds 1.
std::string Headless(const std::filesystem::path& data, const std::string& more = "--seconds 1") {
    return "--headless --seed 3 --data-dir '" + data.string() + "' " + more;
}

} // namespace

TEST(ProgramRunTest, ASecondGameOnTheSameFolderSaysItIsInUseAndTouchesNothing) {
    TemporaryFolder folder;
    const auto data = folder.Path() / "data";
    std::filesystem::create_directory(data);
    TemporaryFolder::WriteFile(data / "SaveSave.bytes", "{\"money\":5.0}");
    std::string error;
    // The lock stays in a named variable so that it is still held while the second game runs; as
    // the next check shows, even this process cannot take it twice.
    const auto held = DataFolderLock::Take(data, error);
    ASSERT_TRUE(held.has_value()) << error;
    EXPECT_FALSE(DataFolderLock::Take(data, error).has_value());

    const Outcome second = Program(folder, Headless(data, "--autoplay --seconds 30"));
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.errors.find(data.string() + " is in use"), std::string::npos) << second.errors;
    EXPECT_EQ(TemporaryFolder::ReadFile(data / "SaveSave.bytes"), "{\"money\":5.0}");
    // No preferences file either: the refused start ends before it writes anything of that kind.
    EXPECT_FALSE(std::filesystem::exists(data / "preferences.json"));
}

TEST(ProgramRunTest, ASaveThatCannotBeReadEndsTheStartAndStaysAsItIs) {
    TemporaryFolder folder;
    const auto data = folder.Path() / "data";
    // A directory under the save's name exists but cannot be read as a file, whatever rights the
    // user running the test has.
    std::filesystem::create_directories(data / "SaveSave.bytes");
    const Outcome unreadable = Program(folder, Headless(data));
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_NE(unreadable.errors.find("the save cannot be read"), std::string::npos) << unreadable.errors;
    EXPECT_TRUE(std::filesystem::is_directory(data / "SaveSave.bytes"));

    std::filesystem::remove(data / "SaveSave.bytes");
    TemporaryFolder::WriteFile(data / "SaveSave.bytes", "{}");
    // Grows the two-byte file to 1,073,741,824 bytes, 64 times 16 MB, by filling with zeros, which
    // most file systems store without using the space.
    std::filesystem::resize_file(data / "SaveSave.bytes", std::uintmax_t{1} << 30);
    const Outcome huge = Program(folder, Headless(data));
    EXPECT_EQ(huge.status, 1);
    EXPECT_NE(huge.errors.find("16 MB"), std::string::npos) << huge.errors;
    EXPECT_EQ(std::filesystem::file_size(data / "SaveSave.bytes"), std::uintmax_t{1} << 30);
}

TEST(ProgramRunTest, BadNumbersAreABadCommandLineNeverACrash) {
    TemporaryFolder folder;
    // In turn: above the largest float (about 3.4e38), below the smallest (about 1.4e-45),
    // hexadecimal, and a leading space that the inner quotes carry through the shell.
    for (const char* value : {"1e39", "1e-50", "0x10", "' 5'"}) {
        SCOPED_TRACE(value);
        const Outcome run =
            Program(folder, Headless(folder.Path() / "data", std::string("--videos ") + value));
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.errors.find("usage:"), std::string::npos) << run.errors;
    }
}

TEST(ProgramRunTest, TheReportGoesIntoAPipeAndThroughALink) {
    TemporaryFolder folder;
    const auto pipe = folder.Path() / "report.fifo";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for writing blocks until someone reads it, and Program blocks this thread, so
    // the reader has to be a second thread started first.
    std::thread reader([&] { received = TemporaryFolder::ReadFile(pipe); });
    const Outcome run =
        Program(folder, Headless(folder.Path() / "data", "--seconds 1 --report '" + pipe.string() + "'"));
    // Joined before `received` is used, since the reader writes to it until the program closes its
    // end.
    reader.join();
    EXPECT_EQ(run.status, 0) << run.errors;
    // Still a FIFO: the report was written into it and not moved over it as a new file.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    const auto report = JsonSystem::Parse(received);
    ASSERT_TRUE(report && report->is_object()) << received;
    EXPECT_TRUE(report->contains("frames"));

    const auto target = folder.Path() / "kept.json";
    // "old" is not valid JSON, so the final parse succeeds only if the link's target was
    // rewritten.
    TemporaryFolder::WriteFile(target, "old");
    const auto link = folder.Path() / "report.json";
    std::filesystem::create_symlink(target, link);
    EXPECT_EQ(
        Program(folder, Headless(folder.Path() / "data", "--seconds 1 --report '" + link.string() + "'"))
            .status,
        0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(JsonSystem::Parse(TemporaryFolder::ReadFile(target)).has_value());
}

TEST(ProgramRunTest, SigtermEndsTheGameCleanlyWithItsLastSaveOnDisk) {
    TemporaryFolder folder;
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        // A folder each, so that each run waits for a save of its own.
        const auto data = folder.Path() / (signal == SIGTERM ? "term" : "int");
        // Forked directly, without a shell between, so that the process id belongs to the game and
        // the signal reaches it.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // No --seconds is given, so the signal is what ends the run. The cast gives the
            // variadic call a null pointer of the right type to end its list.
            execl(AISLES_BINARY, AISLES_BINARY, "--headless", "--autoplay", "--seed", "3", "--data-dir",
                  data.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails; _exit leaves without running the test program's own
            // exit handlers in the child.
            _exit(127);
        }
        // Until the built-in player has bought and saved (the tutorial comes first), and a little more, so
        // that the signal may land while a later save is on its way.
        const auto save = data / "SaveSave.bytes";
        // Waits at most 600 times 50 ms, about 30 seconds. If no save appears the test goes on,
        // and the parse below fails.
        for (int wait = 0; wait < 600 && !std::filesystem::exists(save); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(kill(child, signal), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Exiting by itself shows that the signal was handled; the default action would have
        // killed the process.
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        const auto saved = JsonSystem::Parse(TemporaryFolder::ReadFile(data / "SaveSave.bytes"));
        ASSERT_TRUE(saved && saved->is_object());
        EXPECT_GT((*saved)["timestamp"].get<long long>(), 0);
    }
}

TEST(ProgramRunTest, TheReportGoesToStandardOutputWhenItIsAPipe) {
    TemporaryFolder folder;
    const std::string command = std::string(AISLES_BINARY) + " " +
                                Headless(folder.Path() / "data", "--seconds 1 --report /dev/stdout") +
                                " 2>/dev/null";
    std::FILE* output = popen(command.c_str(), "r");
    ASSERT_NE(output, nullptr);
    std::string received;
    char buffer[4096];
    size_t count = 0;
    // Reads to the end before pclose, because a program facing a full pipe that nobody empties
    // would never finish.
    while ((count = std::fread(buffer, 1, sizeof buffer, output)) > 0)
        received.append(buffer, count);
    // pclose gives a wait status too; zero means a normal exit with code 0.
    EXPECT_EQ(pclose(output), 0);
    const auto report = JsonSystem::Parse(received);
    ASSERT_TRUE(report && report->is_object()) << received;
    EXPECT_TRUE(report->contains("seconds"));
}
