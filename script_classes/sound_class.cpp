/*
 * Wraps a Dzwieki sound as a script object. The object joins the current stage's sound list when
 * it is built, and it turns the sound's start and finish callbacks into script events. A shared
 * alive flag lets the finish callback find out whether the script's event handler deleted the
 * object. A table of 14 handlers maps script calls onto the sound's play, stop, pause, volume and
 * load-flag members.
 */
#include "script_classes/sound_class.h"

#include <cstdio>
#include <string>

#include "foundation/file_io.h"
#include "scene/scene.h"
#include "script/arg_ops.h"
#include "script/method_table.h"
#include "script_classes/object_args.h"
#include "script_classes/script_event.h"

asmClassDzwieki::asmClassDzwieki(asmClass* cls, const char* name) : asmScriptClass(cls) {
    if (name) SetName(name);
    // Registering with the stage in the constructor means every script sound is tracked by the
    // stage from the moment it exists.
    CurrentStage().AddSound(this);
}

// Clearing the shared flag tells any OnFinish still on the stack that this object is gone.
asmClassDzwieki::~asmClassDzwieki() { *alive = false; }

void asmClassDzwieki::OnFinish() {
    // A copy of the flag is taken before the event so that it outlives the object if the script
    // handler destroys it. The base OnFinish then runs only if the object survived.
    std::shared_ptr<bool> stillAlive = alive;
    RaiseScriptEvent(this, EV_ONFINISH);
    if (*stillAlive) Dzwieki::OnFinish();
}

void asmClassDzwieki::OnStart() { RaiseScriptEvent(this, EV_ONSTART); }

// A sound counts as available when it is loaded, or when it is not set to load now and its file
// exists on disk.
int asmClassDzwieki::IsAvailable() {
    if (IsLoaded()) return 1;
    return GetLoadNow() == 0 && FileExists(GetFileName()) ? 1 : 0;
}

// The script methods: each name with its built-in index and handler.
struct asmClassDzwieki::ScriptMethods {
    static constexpr MethodRow<asmClassDzwieki> kRows[] = {
        {"load", 0, [](asmClassDzwieki& self, asmInterpreter& m, int) { self.Load(PopText(m).c_str()); }},
        {"play", 1, [](asmClassDzwieki& self, asmInterpreter&, int) { self.Play(0); }},
        {"stop", 2, [](asmClassDzwieki& self, asmInterpreter& m, int) { self.Stop(PopArgInt(m)); }},
        {"isplaying", 3, [](asmClassDzwieki& self, asmInterpreter& m, int) { PushInt(m, self.IsPlaying()); }},
        {"pause", 4, [](asmClassDzwieki& self, asmInterpreter&, int) { self.Pause(); }},
        {"resume", 5, [](asmClassDzwieki& self, asmInterpreter&, int) { self.Resume(); }},
        {"loop", 6, [](asmClassDzwieki& self, asmInterpreter&, int) { self.InstallFinishHandler(); }},
        {"playif", 7, [](asmClassDzwieki& self, asmInterpreter&, int) { self.PlayIfIdle(); }},
        {"setvol", 8, [](asmClassDzwieki& self, asmInterpreter& m, int) { self.SetVolume(PopArgInt(m)); }},
        {"setstartstopflag", 9,
         [](asmClassDzwieki& self, asmInterpreter& m, int) {
             // freeAfterPlay is popped first, so the script passes loadNow then freeAfterPlay.
             int freeAfterPlay = PopArgInt(m);
             int loadNow = PopArgInt(m);
             self.SetLoadFlags(loadNow, freeAfterPlay);
         }},
        {"playloop", 10, [](asmClassDzwieki& self, asmInterpreter&, int) { self.Play(-1); }},
        {"getvol", 11, [](asmClassDzwieki& self, asmInterpreter& m, int) { PushInt(m, self.GetVolume()); }},
        {"loaded", 12, [](asmClassDzwieki& self, asmInterpreter& m, int) { PushInt(m, self.IsAvailable()); }},
        {"changevol", 13,
         [](asmClassDzwieki& self, asmInterpreter& m, int) { self.ApplyVolume(PopArgInt(m)); }},
    };
    // This pins the table at 14 rows, indices 0 through 13.
    static_assert(std::size(kRows) == 14);
    static constexpr UnknownMethod kUnknown{"sound unknown built in method %d\n", OnUnknown::End};
    static constexpr MethodTable<asmClassDzwieki> kTable{kRows, kUnknown};
};

template class asmScriptClass<asmClassDzwieki, Dzwieki>;
