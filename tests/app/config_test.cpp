/*
 * Tests how the startup configuration is read. Each case writes text to a file in a temporary
 * folder, loads it as a tree and reads the config from that tree. The cases cover the defaults,
 * keys found at any depth, fields that are missing, malformed or out of range counting as absent,
 * and the blanks that separate words. A last case runs the program's set-up in a child process and
 * checks the message and exit code when memory runs out.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <new>

#include "app/config.h"
#include "app/startup.h"
#include "common/run_process.h"

namespace {
// The folder is removed when this returns, which is after the tree has been read into the returned
// config.
StartupConfig ReadText(const std::string& text) {
    TempFolder dir;
    dir.Write("zel_config", text);
    ddBase tree;
    tree.Load((dir / "zel_config").c_str());
    return ReadStartupConfig(tree);
}
}  // namespace

TEST(StartupConfig, DefaultsWhenEmpty) {
    StartupConfig c = ReadText("");
    EXPECT_FALSE(c.screen);
    EXPECT_FALSE(c.windebug);
    EXPECT_FALSE(c.appSize);
    EXPECT_FALSE(c.caption);
    EXPECT_EQ(c.fontFile, "configs/fonts/normal.ttf");
    EXPECT_EQ(c.fontSize, 12);
    EXPECT_EQ(c.fontR, 250);
    EXPECT_EQ(c.activeGame, "asmgame");
}

// The keys appoffsetx inside group and res inside resolutions are still found. Rows named other
// are ignored. The blanks and CRLF around activegame are trimmed away.
TEST(StartupConfig, ReadsEveryKeyAtAnyDepth) {
    StartupConfig c = ReadText(
        "<cfg>\r\n"
        " <screen> 1024 768 16 1 0</screen>\r\n"
        " <group><appoffsetx> 640 1280</appoffsetx></group>\r\n"
        " <appoffsety> 480 1024</appoffsety>\r\n"
        " <appsize> 800 600</appsize>\r\n"
        " <resolutions>\r\n"
        "  <res> 1024 768 1024 768</res>\r\n"
        "  <other> 1 2 3 4</other>\r\n"
        "  <res> 800 600 bad 600</res>\r\n"
        "  <res> 1280 1024 1280 960</res>\r\n"
        " </resolutions>\r\n"
        " <window> My_Game icon.png</window>\r\n"
        " <font> f.ttf 20 1 2 3</font>\r\n"
        " <activegame>  gamechooser \r\n</activegame>\r\n"
        "</cfg>\r\n");
    ASSERT_TRUE(c.screen);
    EXPECT_EQ(c.screen->width, 1024);
    EXPECT_EQ(c.screen->bpp, 16);
    EXPECT_EQ(c.screen->desktopDepth, 0);
    ASSERT_TRUE(c.offsetX);
    EXPECT_EQ(c.offsetX->max, 1280);
    ASSERT_TRUE(c.offsetY);
    EXPECT_EQ(c.offsetY->min, 480);
    ASSERT_TRUE(c.appSize);
    EXPECT_EQ(c.appSize->height, 600);
    ASSERT_EQ(c.resRows.size(), 2u);  // the malformed row is skipped
    EXPECT_EQ(c.resRows[1].videoHeight, 960);
    EXPECT_EQ(*c.caption, "My_Game");
    EXPECT_EQ(*c.icon, "icon.png");
    EXPECT_EQ(c.fontFile, "f.ttf");
    EXPECT_EQ(c.fontB, 3);
    EXPECT_EQ(c.activeGame, "gamechooser");
}

TEST(StartupConfig, KeysWithMissingOrBadFieldsCountAsAbsent) {
    StartupConfig c = ReadText(
        "<cfg><screen> 800 600 32 1</screen><windebug> 640 480x 32 1</windebug>"
        "<appsize> 0 600</appsize><window> OnlyCaption</window><font> f.ttf 12 1 2</font>"
        "<x><screen> 1 2 3 4 5</screen></x></cfg>");
    EXPECT_FALSE(c.screen);  // the first "screen" is the one read
    EXPECT_FALSE(c.windebug);
    EXPECT_FALSE(c.appSize);
    EXPECT_FALSE(c.caption);
    EXPECT_EQ(c.fontFile, "configs/fonts/normal.ttf");
    // 99999999999 does not fit an int, so windebug is absent. The 500-character font name is kept
    // whole: 500 plus ".ttf" gives 504.
    StartupConfig huge = ReadText(
        "<cfg><windebug> 99999999999 1 1 1</windebug>"
        "<font> " +
        std::string(500, 'f') + ".ttf 12 1 2 3</font></cfg>");
    EXPECT_FALSE(huge.windebug);
    EXPECT_EQ(huge.fontFile.size(), 504u);
    // A size from 1 to 1000 is taken; one that cannot be drawn keeps the
    // default and says so.
    for (int size : {1, 1000})
        EXPECT_EQ(ReadText("<cfg><font> f " + std::to_string(size) + " 1 2 3</font></cfg>").fontSize, size);
    // These sizes include values near both ends of the int range, so the range check is tested
    // there too.
    for (std::string size : {"0", "1001", "-2147483645", "2147483647"}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(ReadText("<cfg><font> f.ttf " + size + " 1 2 3</font></cfg>").fontSize, 12);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "font: size " + size + " cannot be drawn, size 12 is used\n");
    }
}

// The vertical tab and the form feed split fields just as a space does.
TEST(StartupConfig, EveryBlankThatScanfSkipsSeparatesWords) {
    StartupConfig c =
        ReadText("<cfg><screen> 800\v600\f32 1 0</screen><window> Game\vicon.png</window></cfg>");
    ASSERT_TRUE(c.screen);
    EXPECT_EQ(c.screen->height, 600);
    EXPECT_EQ(c.screen->bpp, 32);
    EXPECT_EQ(*c.caption, "Game");
    EXPECT_EQ(*c.icon, "icon.png");
}

// Stderr goes to stdout, so the child's output holds both streams. If chdir into the empty game
// folder fails, the exit code is 2, which keeps that failure apart from the expected 1.
TEST(StartupConfig, MemoryRunningOutInTheSetUpIsOneLineAndExitCodeOne) {
    TempFolder game, runtime;
    const ProcessResult r = RunInChild([&] {
        dup2(STDOUT_FILENO, STDERR_FILENO);
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        return chdir(game.Path().c_str()) == 0 ? RunProgramSafely([] { throw std::bad_alloc(); }) : 2;
    });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "out of memory\n");
}
