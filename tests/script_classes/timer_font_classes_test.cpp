// The "timer" and "font" script classes: timer events against a hand-driven
// clock, a timer deleted by its own handler, a font object's texts falling
// back to the default font, and the fatal unknown method numbers of the
// "snd", "timer" and "font" classes.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/run_process.h"
#include "graphics/font_fixture.h"
#include "graphics/text.h"
#include "platform/headless.h"
#include "scene/scene.h"
#include "script/arg_ops.h"
#include "script/asm_var.h"
#include "script/script_machine.h"
#include "script_classes/engine_script_classes.h"
#include "script_classes/font_class.h"
#include "script_classes/sound_class.h"
#include "script_classes/timer_class.h"

namespace {

// Each of started, ticked and ended adds 1 and pops the sum back, so starts, ticks and ends count
// how often the timer's onstart, ontick and onfinish handlers ran. removet and removef let a test
// delete t or f from script code. tickanddelete counts a tick and then deletes t from inside that
// same handler.
const char* kScript =
    "new font, f\n"
    "new snd, bang\n"
    "new int, ticks\n"
    "new int, ends\n"
    "new int, starts\n"
    "new timer, t\n"
    "push \"onstart\"\npush \"started\"\ncall t, addmethod\n"
    "push \"ontick\"\npush \"ticked\"\ncall t, addmethod\n"
    "push \"onfinish\"\npush \"ended\"\ncall t, addmethod\n"
    "method started\n  add starts, 1\n  pop starts\nend method\n"
    "method ticked\n  add ticks, 1\n  pop ticks\nend method\n"
    "method ended\n  add ends, 1\n  pop ends\nend method\n"
    "method removet\n  delete t\nend method\n"
    "method removef\n  delete f\nend method\n"
    "method tickanddelete\n  add ticks, 1\n  pop ticks\n  call global, removet\nend method\n";

// Each test gets a fresh stepped clock, scene and script machine, with kScript already loaded, so
// every test starts with one timer, one font and zeroed counters.
class ScriptClassTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        // The clock is installed before the script makes its timer, because the timer tests step
        // clock.now by hand and expect the timer to follow it.
        SetClock(&clock);
        // The scene is staged before the script loads; the first test finds the script's timer
        // already counted in it.
        staged.emplace(scene);
        machine = std::make_unique<asmScriptMachine>(EngineScriptClasses());
        machine->SetUp();
        machine->LoadText(kScript);
    }
    void TearDown() override {
        // Teardown runs in the reverse order of SetUp. The machine, with the objects it owns, goes
        // first, while its scene is still staged and the clock still set.
        machine.reset();
        staged.reset();
        SetClock(nullptr);
        FontTest::TearDown();
    }

    asmClassObj* Object(const char* name) { return machine->objects.LookupVar(name); }
    int IntVar(const char* name) {
        auto* v = dynamic_cast<asmVar*>(Object(name));
        // -999 marks a name that is missing or is not an int variable, so a failed lookup cannot
        // pass for a real count of 0.
        return v ? v->GetInt() : -999;
    }
    void Call(const char* object, const char* method) { machine->objects.Call(Object(object), method); }
    // The argument goes onto the interpreter stack first, because the called method takes it from
    // there.
    void CallWith(const char* object, const char* method, int arg) {
        PushInt(machine->interp, arg);
        Call(object, method);
    }
    // The method leaves its result on the interpreter stack; it is popped here as an int.
    int Ask(const char* object, const char* method) {
        Call(object, method);
        return PopArgInt(machine->interp);
    }
    // Frames of 33 ms until `until`; the clock times at which a tick or the
    // finish came.
    std::vector<uint32_t> RunFrames(uint32_t until) {
        std::vector<uint32_t> at;
        // Each step adds 33 ms until the clock reaches `until`, so the last frame may pass it.
        // From 0, RunFrames(99) runs exactly the frames at 33, 66 and 99.
        while (clock.now < until) {
            clock.now += 33;
            // The sum of both counters is compared before and after each update, so a frame that
            // raises a tick or the finish records its clock time once.
            int before = IntVar("ticks") + IntVar("ends");
            scene.UpdateTimers();
            if (IntVar("ticks") + IntVar("ends") != before) at.push_back(clock.now);
        }
        return at;
    }

    SteppedClock clock;
    ddScene scene;
    std::optional<ScopedScene> staged;
    std::unique_ptr<asmScriptMachine> machine;
};

TEST_F(ScriptClassTest, TicksThenFinishesCountingFromEachExpiry) {
    // The script's "new timer" registered one timer with the staged scene.
    EXPECT_EQ(scene.TimerCount(), 1);
    EXPECT_EQ(Ask("t", "gettick"), 1);  // repeat count 1, nothing to come
    CallWith("t", "delay", 1000);
    CallWith("t", "settick", 3);
    // play raises onstart at once, before any frame runs.
    Call("t", "play");
    EXPECT_EQ(IntVar("starts"), 1);
    EXPECT_EQ(Ask("t", "gettick"), 0);
    const std::vector<uint32_t> at = RunFrames(4000);
    // 1023 is the first frame at or after 1000; the next period counts
    // from there.
    EXPECT_EQ(at, (std::vector<uint32_t>{1023, 2046, 3069}));
    // Three expiries with a repeat count of 3: the first two are ticks and the third is the
    // finish.
    EXPECT_EQ(IntVar("ticks"), 2);
    EXPECT_EQ(IntVar("ends"), 1);
    EXPECT_EQ(Ask("t", "gettick"), 3);
    EXPECT_EQ(Ask("t", "isplaying"), 0);
}

TEST_F(ScriptClassTest, PausedTimeDoesNotCount) {
    CallWith("t", "setdelay", 1000);
    Call("t", "play");
    RunFrames(99);  // 3 frames
    Call("t", "pause");
    // 495 ms is exactly 15 frames of 33 ms, so the expiry moves from 1023 by exactly the paused
    // time.
    RunFrames(99 + 495);
    Call("t", "resume");
    const std::vector<uint32_t> at = RunFrames(3000);
    EXPECT_EQ(at, (std::vector<uint32_t>{1518}));  // 1023 + 495 paused
    EXPECT_EQ(IntVar("ends"), 1);
    // With the default repeat count, the single expiry is the finish and no tick comes.
    EXPECT_EQ(IntVar("ticks"), 0);
}

TEST_F(ScriptClassTest, IntervalZeroExpiresEveryFrameAndFramesCountWhenSet) {
    // No delay is set, so the interval is zero and each frame is an expiry: two frames give two
    // ticks.
    CallWith("t", "settick", 4);
    Call("t", "play");
    RunFrames(33 * 2);
    EXPECT_EQ(IntVar("ticks"), 2);
    CallWith("t", "setcycle", 3);
    // ticks keeps counting from the run before; the five frames with a cycle of 3 add one more.
    Call("t", "play");  // restart: no finish, frames counted now
    EXPECT_EQ(IntVar("ends"), 0);
    EXPECT_EQ(IntVar("starts"), 2);
    RunFrames(clock.now + 33 * 5);
    EXPECT_EQ(IntVar("ticks"), 3);
    // setcycle leaves the millisecond delay at 0.
    EXPECT_EQ(Ask("t", "getdelay"), 0);
}

TEST_F(ScriptClassTest, StopRaisesTheFinishOnlyWhenAsked) {
    CallWith("t", "delay", 100);
    Call("t", "play");
    // An argument of 0 stops the timer without a finish. The non-zero 7 below raises the finish.
    CallWith("t", "stop", 0);
    EXPECT_EQ(IntVar("ends"), 0);
    EXPECT_EQ(Ask("t", "isplaying"), 0);
    Call("t", "play");
    CallWith("t", "stop", 7);
    EXPECT_EQ(IntVar("ends"), 1);
    // After the stop no frame raises anything, so the total stays at the single finish.
    RunFrames(1000);
    EXPECT_EQ(IntVar("ticks") + IntVar("ends"), 1);
}

TEST_F(ScriptClassTest, DeletedByItsOwnTickHandler) {
    // This rebinds ontick to tickanddelete, in place of ticked.
    PushString(machine->interp, "ontick");
    PushString(machine->interp, "tickanddelete");
    Call("t", "addmethod");
    CallWith("t", "settick", 5);
    Call("t", "play");
    // The interval is zero, so every frame would expire, yet only one tick comes. The handler
    // deleted the timer, and the scene's update carried on without it.
    RunFrames(33 * 3);
    EXPECT_EQ(IntVar("ticks"), 1);
    EXPECT_EQ(Object("t"), nullptr);
    EXPECT_EQ(scene.TimerCount(), 0);
}

TEST_F(ScriptClassTest, FontObjectSizeAndItsTexts) {
    auto* f = dynamic_cast<asmClassFont*>(Object("f"));
    ASSERT_NE(f, nullptr);
    // Before load the font has size 0 and no handle.
    EXPECT_EQ(Ask("f", "getsize"), 0);
    EXPECT_EQ(f->GetHandle(), nullptr);
    // load takes its file and then its size from the stack, in the order pushed.
    PushString(machine->interp, kTestFontFile);
    PushInt(machine->interp, 15);
    Call("f", "load");
    EXPECT_EQ(Ask("f", "getsize"), 15);
    EXPECT_NE(f->GetHandle(), nullptr);
    // Its letters are made as the default font's are, in its colour.
    Uint8 r = 0, g = 0, b = 0, a = 0;
    // If there is no glyph, r, g and b stay 0 and the check below fails. A sum of 765 means the
    // pixel at (0, 0) is white.
    if (const Image* letter = f->GetGlyph('a')) SurfaceRGBA(letter->surface, 0, 0, &r, &g, &b, &a);
    EXPECT_EQ(r + g + b, 3 * 255);

    // A text on the font object goes back to the default font when the
    // object is deleted.
    ddTekst text("abc");
    text.SetFont(f);
    EXPECT_EQ(text.GetFont(), f);
    Call("global", "removef");
    EXPECT_EQ(Object("f"), nullptr);
    // Deleting the font object through script moves the text back to the default font, and the
    // text can still be measured.
    EXPECT_EQ(text.GetFont(), &DefaultFont());
    EXPECT_GT(text.GetWidth(), 0);
}

TEST_F(ScriptClassTest, UnknownMethodNumbersEndTheProgram) {
    struct Case {
        const char* object;
        int index;
        const char* out;
    };
    // The font class reports itself as "text". A negative index is as unknown as one past the end.
    const Case cases[] = {
        {"bang", 14, "sound unknown built in method 14\n"},
        {"t", 10, "timer unknown built in method 10\n"},
        {"f", 2, "text unknown built in method 2\n"},
        {"f", -1, "text unknown built in method -1\n"},
    };
    for (const Case& c : cases) {
        asmClassObj* object = Object(c.object);
        ASSERT_NE(object, nullptr) << c.object;
        // The call runs in a child process, so the exit it causes is checked here without ending
        // the test. Returning 0 would mean CallBuiltIn came back, which fails the exit code 1
        // check.
        ProcessResult r = RunInChild([&] {
            object->CallBuiltIn(&machine->interp, c.index);
            return 0;
        });
        EXPECT_EQ(r.exitCode, 1) << c.object;
        EXPECT_EQ(r.out, c.out);
    }
}

}  // namespace
