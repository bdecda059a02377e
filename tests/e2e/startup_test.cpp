// Starts the real program from a temporary game folder.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/run_process.h"
#include "platform/single_instance.h"

namespace {
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(game.Path() + "/configs/fonts");
        std::error_code ec;
        std::filesystem::copy_file(kFont, game / "configs/fonts/normal.ttf", ec);
        // The default game kind runs the script machine: a script that only ends.
        game.Write("scripts/game", "empty.asm\n");
        game.Write("scripts/empty.asm", "");
        // A game that prints a line as it starts and runs until it is ended.
        game.Write("scripts/print.asm",
                   "new string, s\npush \"g\"\ncall gameapi, play\n"
                   "game g\nmethod init\n  mov s, \"ready\"\n  call s, print\nend method\nend game\n");
    }

    ProcessResult Run() {
        return RunProgram(ENGINE_BINARY, game.Path(),
                          {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                           "XDG_RUNTIME_DIR=" + runtime.Path()});
    }

    // Starts the program with these entries in its environment and reads
    // its output until the line "ready" (or its end, or a generous bound).
    std::string StartUntilReady(StartedProgram& started, std::vector<std::string> env) {
        env.push_back("XDG_RUNTIME_DIR=" + runtime.Path());
        started = StartProgram(ENGINE_BINARY, game.Path(), env);
        std::string seen;
        for (int waits = 0; waits < 300 && seen.find("ready\n") == std::string::npos; ++waits) {
            pollfd p{started.out, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[256];
            const ssize_t n = read(started.out, buf, sizeof buf);
            if (n <= 0) break;
            seen.append(buf, static_cast<size_t>(n));
        }
        return seen;
    }

    // The program's exit code when it ends within five seconds; -1 when it
    // ends by a signal or must be killed then.
    static int ExitWithinFiveSeconds(const StartedProgram& started) {
        for (int waits = 0; waits < 500; ++waits, usleep(10000))
            if (int status = 0; waitpid(started.pid, &status, WNOHANG) == started.pid) {
                close(started.out);
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
        kill(started.pid, SIGKILL);
        test_process::Collect(started.pid, started.out);
        return -1;
    }

    TempFolder game;
    TempFolder runtime;
};
}  // namespace

TEST_F(Startup, UnknownGameKindEndsWithZero) {
    game.Write("configs/zel_config", "<c><activegame> nosuchkind</activegame></c>");
    ProcessResult r = Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(Startup, RunsWithoutAnyConfiguration) {
    ProcessResult r = Run();
    EXPECT_EQ(r.exitCode, 0);
}

TEST_F(Startup, ASecondCopyEndsWithOne) {
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    ASSERT_TRUE(AcquireInstanceLock("com_tandrel_velkor_lomtark"));
    ProcessResult r = Run();
    ReleaseInstanceLock();
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
}

TEST_F(Startup, GarbageConfigurationDoesNotCrash) {
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919) % 256));
    game.Write("configs/zel_config", "<screen>" + garbage + "<appsize>\\<<<res>>\xff<window> a");
    ProcessResult r = Run();
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 0);
}

TEST_F(Startup, AMissingFontIsReportedAndTheRunGoesOn) {
    game.Write("configs/zel_config",
               "<c><font> missing.ttf 12 1 2 3</font><window> Cap nofile.png</window></c>");
    ProcessResult r = Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.rfind("TTF_OpenFont: ", 0), 0u) << r.out;
}

TEST_F(Startup, ScreenKeyGoesThroughTheModeSearch) {
    game.Write("configs/zel_config",
               "<c><screen> 800 600 32 0 1</screen><appsize> 800 600</appsize>"
               "<resolutions><res> 800 600 640 480</res></resolutions></c>");
    ProcessResult r = Run();
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

// Standard output on a pipe gets each line as its end of line is written,
// while the game still runs: a script prints a line, then its game runs on
// until it is ended here.
TEST_F(Startup, APrintedLineReachesAPipeWhileTheGameRuns) {
    game.Write("scripts/game", "print.asm\n");
    StartedProgram started;
    const std::string seen = StartUntilReady(started, {});
    kill(started.pid, SIGKILL);
    ProcessResult r = test_process::Collect(started.pid, started.out);
    EXPECT_EQ(seen, "\nstring s: ready\n");
    EXPECT_EQ(r.signal, SIGKILL) << "the game ended by itself";
}

// SIGTERM or Ctrl+C reaching a script that never returns ends the program
// with exit code 1 (SIGTERM in the game loop ends the game: lumo_e2e_test).
TEST_F(Startup, AStopSignalEndsAScriptThatNeverReturns) {
    game.Write("scripts/empty.asm", "new string, s\nmov s, \"ready\"\ncall s, print\nagain:\njmp again\n");
    for (int signal : {SIGTERM, SIGINT}) {
        StartedProgram started;
        EXPECT_EQ(StartUntilReady(started, {}), "\nstring s: ready\n");
        kill(started.pid, signal);
        EXPECT_EQ(ExitWithinFiveSeconds(started), 1) << signal;
    }
}

// The X display going away under a running game ends the program with
// exit code 1, under an Xvfb of its own (./build.sh installs Xvfb).
TEST_F(Startup, LosingTheDisplayEndsTheProgram) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t xvfb = fork();
    if (xvfb == 0) {
        close(fds[0]);
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", std::to_string(fds[1]).c_str(), "-nolisten", "tcp",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char display[16] = {};
    const ssize_t n = read(fds[0], display, sizeof display - 1);  // its number, once it takes clients
    close(fds[0]);
    game.Write("scripts/game", "print.asm\n");
    StartedProgram started;
    const std::string screen = "DISPLAY=:" + std::string(display, strcspn(display, "\n"));
    const std::string seen = n > 0 ? StartUntilReady(started, {"SDL_VIDEODRIVER=x11", screen}) : "";
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    ASSERT_EQ(seen, "\nstring s: ready\n");
    EXPECT_EQ(ExitWithinFiveSeconds(started), 1);
}
