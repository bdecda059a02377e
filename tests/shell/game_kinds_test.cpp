// The table of game kinds and the loop that runs them by name.
#include "shell/game_kinds.h"

#include <gtest/gtest.h>

#include <string>

#include "loop_fixture.h"

namespace loop_test {
namespace {

// g_ran records, in order, which kinds ran. g_tableSize records the size of the table the first
// kind was given.
std::string g_ran;
int g_tableSize = 0;

class GameKinds : public LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        g_ran.clear();
        g_tableSize = 0;
    }

    // The test filled the screen white, so black here shows the loop cleared it first. The magenta
    // fill and the mouse X of 17 are what Second checks for. Returning "second" names the next
    // kind to run.
    static std::string First(::GameKinds kinds) {
        g_ran += "first ";
        g_tableSize = static_cast<int>(kinds.size());
        EXPECT_EQ(ScreenAt(5, 5), (Rgb{0, 0, 0}));
        GraphAPI::FillScreen(255, 0, 255);
        EXPECT_EQ(GetMouseX(), 0) << "the loop's input state starts fresh";
        EXPECT_EQ(CurrentInputState().RepeatInterval, 40) << "but for the key repeat set up before";
        SetMouseX(17);
        return "second";
    }
    static std::string Second(::GameKinds) {
        g_ran += "second ";
        EXPECT_EQ(ScreenAt(5, 5), (Rgb{0, 0, 0})) << "what the first kind drew is gone";
        EXPECT_EQ(GetMouseX(), 17) << "the input state goes on from one kind to the next";
        return "exit";
    }
    // The returned name is in no table, so the loop ends after this kind.
    static std::string Stray(::GameKinds) {
        g_ran += "stray ";
        return "nobody lists this";
    }
    static constexpr GameKind kKinds[] = {{"first", First}, {"second", Second}, {"stray", Stray}};
};

TEST_F(GameKinds, EachKindRunsOnceOnAClearedScreenUntilOneNamesNoSuccessor) {
    GraphAPI::FillScreen(255, 255, 255);
    SetMouseX(5);
    SetKeyRepeat(250, 40);
    RunGameKinds(kKinds, "first");
    EXPECT_EQ(g_ran, "first second ");
    // After the loop, the fixture's input state is current again, with the mouse X of 5 set before
    // the run.
    EXPECT_EQ(&CurrentInputState(), &inputState) << "the loop's own state is gone with it";
    EXPECT_EQ(GetMouseX(), 5);
    EXPECT_EQ(g_tableSize, 3) << "a kind is handed the table it runs from";
}

TEST_F(GameKinds, UnknownOrEmptyNamesEndTheLoop) {
    RunGameKinds(kKinds, "stray");
    EXPECT_EQ(g_ran, "stray ");
    RunGameKinds(kKinds, "");
    RunGameKinds(kKinds, "First");  // names are compared exactly
    // An empty table runs nothing.
    RunGameKinds({}, "first");
    EXPECT_EQ(g_ran, "stray ") << "nothing else ran";
}

}  // namespace
}  // namespace loop_test
