// The keyboard is set up (unicode, default key repeat) once, by the
// start-up before it makes its scene; a scene itself leaves it alone.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/input_source.h"
#include "platform/input_state.h"
#include "scene/scene.h"

namespace {

class SceneKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { SetInput(&input); }
    void TearDown() override { SetInput(nullptr); }
    InputState state;
    ScopedInputState installed{state};
    FakeInput input;
};

TEST_F(SceneKeyboardTest, OnlyTheStartUpSetsUpTheKeyboard) {
    SeedRandomAndSetUpKeys();
    EXPECT_EQ(input.unicode, 1);
    EXPECT_EQ(std::make_pair(state.RepeatDelay, state.RepeatInterval), std::make_pair(500, 30));
    input.unicode = -1;
    state.RepeatDelay = 7;
    ddScene scene;
    EXPECT_EQ(input.unicode, -1);
    EXPECT_EQ(state.RepeatDelay, 7);
}

}  // namespace
