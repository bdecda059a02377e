/*
 * These tests cover the GameAPI members that create and delete the game's drawables, sounds, sound
 * sets and timers. Each object is registered with the scene and carries the game's address as user
 * data, and each delete call nulls the caller's pointer. Other tests cover the state right after
 * construction and screenshots written into a per-process temporary directory. The free functions
 * WaitForInput and ArrayBaseFromFile are tested too.
 */
#include "shell/game_api.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/file_io.h"
#include "loop_fixture.h"

namespace loop_test {
namespace {

class GameMembers : public LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        // Each process gets its own directory under the system temp path, which TearDown removes
        // with everything in it.
        dir = std::filesystem::temp_directory_path() / ("game_api_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        LoopTest::TearDown();
    }
    std::filesystem::path dir;
};

TEST_F(GameMembers, ConstructionResetsTheHoverAndNamesExit) {
    ddButton b;
    b.SetRect(0, 0, 10, 10);
    scene->AddButton(&b);
    // (5, 5) lies inside the button's 10 x 10 rect, so the scene is hovering until the GameAPI
    // constructor resets it.
    scene->HoverButtons(5, 5);
    ASSERT_TRUE(scene->IsHovering());
    GameAPI game;
    EXPECT_FALSE(scene->IsHovering());
    EXPECT_STREQ(game.GetNextAction(), "exit");
    EXPECT_EQ(game.IsMousePaused(), 0);
    EXPECT_EQ(game.GetCanvas(), nullptr);
    EXPECT_EQ(game.GetInputFocus(), nullptr);
    // With no focus set, HasInputFocus(nullptr) is true.
    EXPECT_TRUE(game.HasInputFocus(nullptr));
    // The button lives on the stack, so it is taken out of the scene before it goes out of scope.
    scene->RemoveButton(&b);
}

TEST_F(GameMembers, DrawablesAreRegisteredWithTheGameAsUserDataAndDeletedCleanly) {
    GameAPI game;
    Obraz* plain = nullptr;
    Obraz* shared = nullptr;
    ddObrazContainer* box = nullptr;
    ddCanvas* canvas = nullptr;
    game.NewObraz(plain);
    game.NewCanvas(canvas, 1, 2, 3, 4);
    // Built from the canvas's image, this Obraz shares it and reports the canvas's width of 3.
    game.NewObraz(shared, canvas->GetImage());
    game.NewContainer(box);
    EXPECT_EQ(scene->DrawableCount(), 4);
    EXPECT_EQ(canvas->GetUserData(), reinterpret_cast<intptr_t>(&game));
    EXPECT_EQ(box->GetUserData(), reinterpret_cast<intptr_t>(&game));
    EXPECT_EQ(shared->GetWidth(), 3);
    EXPECT_EQ(canvas->GetX(), 1);

    // DeleteObject takes the pointer by reference and nulls it. The image survives because the
    // other Obraz still uses it.
    game.DeleteObject(canvas);  // the sharer keeps its pixels
    EXPECT_EQ(canvas, nullptr);
    EXPECT_NE(shared->GetImage()->surface, nullptr);
    // A null pointer is ignored.
    game.DeleteObject(canvas);  // null: left alone
    game.DeleteObject(plain);
    game.DeleteObject(shared);
    game.DeleteObject(box);
    EXPECT_EQ(scene->DrawableCount(), 0);

    game.CreateBackgroundCanvas();
    game.CreateBackgroundCanvas();  // replaces, never piles up
    ASSERT_NE(game.GetCanvas(), nullptr);
    EXPECT_EQ(game.GetCanvas()->GetWidth(), kWidth);
    EXPECT_EQ(game.GetCanvas()->GetHeight(), kHeight);
    EXPECT_EQ(scene->DrawableCount(), 1);
    game.DeleteBackgroundCanvas();
    EXPECT_EQ(scene->DrawableCount(), 0);
    // This canvas is left for the GameAPI destructor to delete.
    game.CreateBackgroundCanvas();  // the destructor deletes it
}

TEST_F(GameMembers, SoundsAndSoundSets) {
    GameAPI game;
    Dzwieki** set = nullptr;
    // stdout is captured because an empty set only prints a message. Creating one with 0 sounds
    // leaves the pointer null.
    testing::internal::CaptureStdout();
    game.NewSoundSet(set, "snd/step", 0);
    // A null set with a count of -1 prints its own message and is otherwise left alone.
    game.DeleteSoundSet(set, -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nnew empty sound set!!\nfree empty sound set!!");
    EXPECT_EQ(set, nullptr);

    // Three sounds give three scene entries, each a separate object with the game as its user
    // data.
    game.NewSoundSet(set, "snd/step", 3);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(scene->SoundCount(), 3);
    EXPECT_NE(set[2], nullptr);
    EXPECT_NE(set[1], set[2]);
    EXPECT_EQ(set[0]->GetUserData(), reinterpret_cast<intptr_t>(&game));
    game.DeleteSoundSet(set, 3);
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(scene->SoundCount(), 0);

    Dzwieki* one = nullptr;
    game.NewSound(one, "x.wav");
    EXPECT_EQ(scene->SoundCount(), 1);
    game.DeleteSound(one);
    EXPECT_EQ(one, nullptr);
    // Deleting the now-null sound again changes nothing.
    game.DeleteSound(one);
    EXPECT_EQ(scene->SoundCount(), 0);
}

TEST_F(GameMembers, TimerGetsItsIntervalAndRepeatCount) {
    GameAPI game;
    ddTimery* t = nullptr;
    game.NewTimer(t, 250, 4);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetInterval(), 250);
    EXPECT_EQ(t->GetRepeatCount(), 4);
    EXPECT_EQ(scene->TimerCount(), 1);
    game.DeleteTimer(t);
    EXPECT_EQ(t, nullptr);
}

TEST_F(GameMembers, ScreenshotIsABmpOfTheScreenAndAFailedOneChangesNothing) {
    // The screen is filled before the game is created, and the saved pixel still shows that fill.
    GraphAPI::FillScreen(9, 8, 7);
    GameAPI game;
    std::string file = (dir / "shot.bmp").string();
    // 0 means the screenshot was saved.
    EXPECT_EQ(game.SaveScreenshot(file.c_str()), 0);
    SDL_Surface* back = SDL_LoadBMP(file.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, kWidth);
    EXPECT_EQ(back->h, kHeight);
    Uint8 r, g, b;
    SDL_GetRGB(GraphAPI::GetPixel(back, 3, 3), back->format, &r, &g, &b);
    EXPECT_EQ(r, 9);
    EXPECT_EQ(b, 7);
    SDL_FreeSurface(back);
    // No temporary file is left beside the saved one.
    EXPECT_FALSE(std::filesystem::exists(TemporaryNameFor(file)));

    std::string nowhere = (dir / "missing" / "shot.bmp").string();
    // A missing directory gives a non-zero result and creates no file.
    EXPECT_NE(game.SaveScreenshot(nowhere.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

TEST_F(GameMembers, WaitForInputReturnsTheFirstPressAndEndsOnQuit) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // The motion and the key-up are skipped, and each call returns the type of the next press.
    events.waiting = {motion, Key(SDL_KEYUP, SDLK_a), Button(SDL_MOUSEBUTTONDOWN, 3),
                      Key(SDL_KEYDOWN, SDLK_b)};
    EXPECT_EQ(WaitForInput(), SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(WaitForInput(), SDL_KEYDOWN);
    // With no events left, the wait fails and returns 0.
    EXPECT_EQ(WaitForInput(), 0);  // waiting failed
    events.waiting = {motion, FakeEvents::Quit()};
    // A quit ends the whole process with code 0, which is why EXPECT_EXIT is used.
    EXPECT_EXIT(WaitForInput(), testing::ExitedWithCode(0), "");
}

TEST(ArrayBaseFromFile, NameBetweenTheLastSlashAndLum) {
    EXPECT_STREQ(ArrayBaseFromFile("anims/hero/walk.lum").c_str(), "walk");
    EXPECT_STREQ(ArrayBaseFromFile("walk.lum").c_str(), "walk");
    EXPECT_STREQ(ArrayBaseFromFile("anims/walk").c_str(), "walk");
    EXPECT_STREQ(ArrayBaseFromFile("walk").c_str(), "walk");
    // Only the part after the last slash counts, so a ".lum" in a directory name is kept out. A
    // trailing slash, an empty string or nullptr gives "".
    EXPECT_STREQ(ArrayBaseFromFile("a.lum/walk").c_str(), "walk");
    EXPECT_STREQ(ArrayBaseFromFile("dir/").c_str(), "");
    EXPECT_STREQ(ArrayBaseFromFile("").c_str(), "");
    EXPECT_STREQ(ArrayBaseFromFile(nullptr).c_str(), "");
}

}  // namespace
}  // namespace loop_test
