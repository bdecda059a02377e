/*
 * Runs one game's main loop and hands out the objects a game uses. Run repeats a cycle each frame:
 * pump events, sample the mouse, update timers, sounds and music, draw a frame, then pace it.
 * Input goes through Dispatch into the Handle members, which check the pause flags and the scene's
 * buttons before calling the On hooks. Exit stores the name of what runs next and ends the loop,
 * and Run returns that name. The factory members stamp new drawables, sounds and timers with the
 * game's user data and add them to the current stage, and their Delete counterparts remove them
 * from it before freeing.
 */
#include "shell/game_api.h"

#include <climits>
#include <cstdio>
#include <string>

#include "audio/audio_state.h"
#include "foundation/clock.h"
#include "foundation/destruction_hold.h"
#include "foundation/fatal.h"
#include "graphics/animation.h"
#include "graphics/bmp_file.h"
#include "graphics/graph_api.h"
#include "graphics/stage.h"
#include "graphics/text.h"
#include "platform/event_source.h"
#include "platform/input_source.h"
#include "platform/input_state.h"
#include "platform/stop_requests.h"
#include "scene/scene.h"
#include "shell/frame_pacing.h"
#include "shell/menu.h"
#include "shell/mouse.h"

// NextAction starts as "exit", so a loop that ends without a named successor returns "exit".
GameAPI::GameAPI() : asmClassObj(nullptr), NextAction("exit") { CurrentScene().ResetHover(); }

GameAPI::~GameAPI() { DeleteBackgroundCanvas(); }

// ---- the loop ----

const char* GameAPI::Run() {
    // The loop runs while Running is nonzero. The pause flags are cleared so each run starts
    // unpaused.
    Running = 1;
    // debt carries the pacing state that PaceFrame returns from one frame into the next.
    int32_t debt = 0;
    MousePaused = 0;
    KeyboardPaused = 0;

    // OnStart runs before the sort and redraw request, so anything it creates is ordered and drawn
    // in the first frame.
    OnStart();
    CurrentScene().Sort();
    SetRedraw();
    SetMouseMoved(0);

    while (Running) {
        uint32_t t0 = ClockTicks();
        // Script objects deleted by the events of this frame are destroyed
        // when the frame is over, never under the engine code that raised
        // the event.
        asmDestructionHold hold;
        PumpEvents();
        SampleMouse();
        // When an event stopped the game, continue skips the rest of the frame. The loop test then
        // ends the loop, and hold is released first.
        if (!Running) continue;

        CurrentScene().UpdateTimers();
        CurrentScene().CheckSounds();
        // The exchange reads and clears the flag in one atomic step, so each music finish produces
        // exactly one OnMusicFinished.
        if (CurrentAudio().MusicFinished.exchange(0) != 0) OnMusicFinished();
        // Timer and sound hooks above may already have stopped the game, in which case no frame is
        // drawn.
        if (Running) CurrentScene().Frame();
        // The flag is cleared so that the next frame's SampleMouse reads the pointer again.
        SetMouseMoved(0);

        // The unsigned subtraction stays correct across a tick wrap. With t0 at 4294967290 and a
        // reading of 10, elapsed is 16.
        int32_t elapsed = static_cast<int32_t>(ClockTicks() - t0);
        FramePace pace = PaceFrame(CurrentScene().Flags().LoopDelay, elapsed, debt);
        debt = pace.debt;
        // No wait happens once the game has stopped, so the next game starts without delay.
        if (pace.wait > 0 && Running) ClockDelay(static_cast<uint32_t>(pace.wait));
    }

    // A key-down of this game, and its key-up dropped after the stop, must
    // not go on repeating in the game that comes next.
    EndKeyRepeat();
    // A finish left pending by this game is dropped so it cannot fire in the next one.
    CurrentAudio().MusicFinished = 0;
    OnStop();
    // The pointer stays valid only while this object lives and NextAction is not reassigned.
    return NextAction.c_str();
}

void GameAPI::PumpEvents() {
    EventSource& events = CurrentEvents();
    // The poll comes first: after a stop one more queued event is taken and
    // dropped.
    SDL_Event& last = CurrentInputState().LastEvent;
    while (events.PollEvent(&last) && Running) Dispatch(last);
    if (TakeStopRequest()) Exit("exit");  // a stop signal, as the window's closing
    // A held key's repeat comes after the frame's events, at most once a
    // frame, as the key-down it repeats.
    if (!Running) return;
    // No repeat is raised once the game has stopped, because the check above returns first.
    if (const SDL_Event* repeat = DueKeyRepeat()) {
        last = *repeat;
        RaiseKeyDown(last);
    }
}

void GameAPI::Dispatch(const SDL_Event& event) {
    switch (event.type) {
    case SDL_ACTIVEEVENT:
        // Application or keyboard focus is checked before mouse focus. An event that carries both
        // bits takes only this branch.
        if (event.active.state & (SDL_APPACTIVE | SDL_APPINPUTFOCUS)) {
            if (event.active.gain) {
                OnActivate();
            } else {
                EndKeyRepeat();  // the key-up goes to the window that has the keys now
                OnDeactivate();
            }
        } else if (event.active.state & SDL_APPMOUSEFOCUS) {
            if (event.active.gain)
                OnMouseEnter();
            else
                OnMouseLeave();
        }
        break;
    case SDL_KEYDOWN:
        // The key is recorded before the hooks run, just as KeyWentUp sees key-ups first.
        KeyWentDown(event);
        RaiseKeyDown(event);
        break;
    case SDL_KEYUP:
        // The repeat depends on seeing every key-up: each one reaches it
        // first, whatever the hooks then do with it.
        KeyWentUp(event);
        SetKeyHeld(0);
        HandleKeyUp(Handed(event));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            // The pointer moves to the click point before the button state and hooks, so each
            // handler sees where the click happened.
            TakePointerFrom(event);
            SetLeftButton(1);
            HandleLeftDown(Handed(event));
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            TakePointerFrom(event);
            SetRightButton(1);
            HandleRightDown(Handed(event));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            TakePointerFrom(event);
            SetLeftButton(0);
            HandleLeftUp(Handed(event));
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            TakePointerFrom(event);
            SetRightButton(0);
            HandleRightUp(Handed(event));
        }
        break;
    case SDL_QUIT:
        Exit("exit");
        break;
    default:
        break;  // motion included: the mouse is sampled once a frame
    }
}

void GameAPI::RaiseKeyDown(const SDL_Event& event) {
    SetKeyHeld(1);
    const InputEvent key = Handed(event);
    // Alt+F4 ends the game instead of reaching the hooks. This holds for repeated key-downs as
    // well.
    if (key.Pressed(SDLK_F4) && key.Modifier(SDLK_LALT))
        Exit("exit");
    else
        HandleKeyDown(key);
}

InputEvent GameAPI::Handed(const SDL_Event& event) {
    return InputEvent::From(event, GetMouseX(), GetMouseY());
}

void GameAPI::TakePointerFrom(const SDL_Event& event) {
    // SDL's event keeps the point in 16 bits without a sign: one left of or
    // above the window (a drag let go out there) arrives wrapped, -40 as
    // 65496, and is read back with its sign.
    PlacePointer(static_cast<int16_t>(event.button.x), static_cast<int16_t>(event.button.y));
}

void GameAPI::SampleMouse() {
    if (GetMouseMoved()) return;  // a warp or a button event this frame already placed it
    InputSource& input = CurrentInput();
    // The input source is pumped first so that the mouse state it reports is current.
    input.PumpEvents();
    int x = 0, y = 0;
    input.GetMouseState(&x, &y);
    PlacePointer(x, y);
}

void GameAPI::PlacePointer(int x, int y) {
    // With no mouse instance, or when SetPos returns false, nothing moves and no move handlers
    // run.
    if (ddMouse* mouse = ddMouse::Instance(); mouse && mouse->SetPos(x, y)) {
        SetMouseMoved(1);
        HandleMouseMove(InputEvent{.type = SDL_MOUSEMOTION, .x = GetMouseX(), .y = GetMouseY()});
    }
}

void GameAPI::Exit(const char* name) {
    // The name is stored before the loop ends, and Run returns it.
    NextAction = name;
    EndLoop();
}

void GameAPI::Pause() {
    // Pausing twice does nothing, and MousePaused serves as the guard for both flags. Resume
    // undoes the steps in reverse order.
    if (MousePaused) return;
    CurrentScene().PauseAll();
    CurrentAudio().MusicPlayer.Pause();
    MousePaused = 1;
    KeyboardPaused = 1;
}

void GameAPI::Resume() {
    if (!MousePaused) return;
    MousePaused = 0;
    KeyboardPaused = 0;
    CurrentAudio().MusicPlayer.Resume();
    CurrentScene().ResumeAll();
}

// ---- input focus ----

void GameAPI::SetInputFocus(ddTekst* text) {
    // A null text is ignored, so the current focus stays. Refocusing the same text locks and then
    // unlocks it, which leaves it unlocked.
    if (!text) return;
    if (InputFocus) InputFocus->Lock();
    InputFocus = text;
    focusObject = text;
    InputFocus->Unlock();
}

void GameAPI::ClearInputFocus() {
    if (InputFocus) InputFocus->Lock();
    InputFocus = nullptr;
    focusObject = nullptr;
}

void GameAPI::ObjectGone(asmClassObj& object, GoneReason reason) {
    // Focus is cleared only when the object is destroyed and is the focused one, compared by
    // address, so InputFocus is never left pointing at a freed text.
    if (reason == GoneReason::Destroyed && focusObject == &object) {
        InputFocus = nullptr;
        focusObject = nullptr;
    }
}

// ---- dispatch ----

void GameAPI::HandleKeyDown(const InputEvent& event) {
    if (KeyboardPaused) return;
    // The focus text edits itself from the key first; the game still hears it.
    if (InputFocus) InputFocus->HandleKey(event);
    OnKeyDown(event);
}

void GameAPI::HandleKeyUp(const InputEvent& event) {
    if (KeyboardPaused) return;
    OnKeyUp(event);
}

void GameAPI::HandleLeftDown(const InputEvent& event) {
    // The scene's buttons get the press even while paused. OnLeftDown runs only when no button
    // took it and the mouse is not paused.
    int taken = CurrentScene().PressButtons(event.x, event.y);
    if (!taken && !MousePaused) OnLeftDown(event);
}

void GameAPI::HandleLeftUp(const InputEvent& event) {
    // Release always reaches the buttons, so a button pressed before a pause is not left held.
    CurrentScene().ReleaseButtons(event.x, event.y);
    if (!MousePaused) OnLeftUp(event);
}

void GameAPI::HandleRightDown(const InputEvent& event) {
    if (!MousePaused) OnRightDown(event);
}

void GameAPI::HandleRightUp(const InputEvent& event) {
    if (!MousePaused) OnRightUp(event);
}

void GameAPI::HandleMouseMove(const InputEvent& event) {
    if (!MousePaused) OnMouseMove(event);
    // Where the mouse is after the hook, which may have warped it.
    CurrentScene().HoverButtons(GetMouseX(), GetMouseY());
}

// ---- music and screenshot ----

void GameAPI::LoadMusic(const char* file) { CurrentAudio().MusicPlayer.Load(file, 1); }

void GameAPI::PlayMusic() { CurrentAudio().MusicPlayer.Play(-1, 0); }

void GameAPI::StopMusic() { CurrentAudio().MusicPlayer.Halt(0); }

void GameAPI::SetMusicVolume(int volume) { CurrentAudio().MusicPlayer.SetVolume(volume); }

int GameAPI::SaveScreenshot(const char* file) {
    SDL_Surface* screen = GraphAPI::CurrentVideo().Screen;
    // A null file or a missing screen returns -1. Otherwise the result of SaveBmpFile is returned.
    if (!file || !screen) return -1;
    return GraphAPI::SaveBmpFile(screen, file);
}

// ---- factory members ----

void GameAPI::Register(Obraz* drawable) {
    // User data is stamped before the object is added to the stage.
    drawable->SetUserData(UserData());
    CurrentStage().AddDrawable(drawable);
}

void GameAPI::UnregisterDrawable(Obraz* drawable) { CurrentStage().RemoveDrawable(drawable); }

void GameAPI::NewSound(Dzwieki*& ref, const char* file) {
    ref = new Dzwieki();
    ref->Load(file);
    ref->SetUserData(UserData());
    CurrentStage().AddSound(ref);
}

void GameAPI::DeleteSound(Dzwieki*& ref) {
    if (!ref) return;
    // The sound leaves the stage before it is freed. The reference is then nulled, so a second
    // call does nothing.
    CurrentStage().RemoveSound(ref);
    delete ref;
    ref = nullptr;
}

void GameAPI::NewSoundSet(Dzwieki**& set, const char* baseName, int count) {
    // For a zero or negative count, a notice is printed and set is left untouched.
    if (count <= 0) {
        std::printf("\nnew empty sound set!!");
        return;
    }
    // The array starts filled with nulls. Files are named base, index and ".wav", so "drum" with 3
    // gives drum0.wav, drum1.wav and drum2.wav, and a null base gives 0.wav and so on.
    set = new Dzwieki*[static_cast<size_t>(count)]();
    for (int i = 0; i < count; ++i) {
        ddString name(baseName ? baseName : "");
        name.AppendInt(i).Append(".wav");
        NewSound(set[i], name.c_str());
    }
}

void GameAPI::DeleteSoundSet(Dzwieki**& set, int count) {
    if (count <= 0) {
        std::printf("\nfree empty sound set!!");
        return;
    }
    // A null set returns after the count check, so a zero count still prints its notice.
    if (!set) return;
    for (int i = 0; i < count; ++i) DeleteSound(set[i]);
    delete[] set;
    set = nullptr;
}

void GameAPI::NewTimer(ddTimery*& ref, int interval, int repeatCount) {
    ref = new ddTimery();
    ref->SetInterval(interval);
    ref->SetUserData(UserData());
    CurrentStage().AddTimer(ref);
    // The repeat count is set after the timer joins the stage.
    ref->SetRepeatCount(repeatCount);
}

void GameAPI::DeleteTimer(ddTimery*& ref) {
    if (!ref) return;
    CurrentStage().RemoveTimer(ref);
    delete ref;
    ref = nullptr;
}

void GameAPI::NewObraz(Obraz*& ref) {
    ref = new Obraz();
    Register(ref);
}

void GameAPI::NewObraz(Obraz*& ref, const char* path) {
    ref = new Obraz(path);
    Register(ref);
}

void GameAPI::NewObraz(Obraz*& ref, const Image* image) {
    ref = new Obraz(image);
    Register(ref);
}

void GameAPI::NewContainer(ddObrazContainer*& ref) {
    ref = new ddObrazContainer();
    Register(ref);
}

void GameAPI::NewCanvas(ddCanvas*& ref) {
    ref = new ddCanvas();
    Register(ref);
}

void GameAPI::NewCanvas(ddCanvas*& ref, const Image* image) {
    ref = new ddCanvas(image);
    Register(ref);
}

void GameAPI::NewCanvas(ddCanvas*& ref, int x, int y, int w, int h) {
    ref = new ddCanvas(x, y, w, h);
    Register(ref);
}

void GameAPI::NewMenu(ddMenu*& ref, const char* file) {
    ref = new ddMenu(file);
    Register(ref);
}

void GameAPI::NewText(ddTekst*& ref, const char* text) {
    ref = new ddTekst(text);
    Register(ref);
}

void GameAPI::NewText(ddTekst*& ref, const char* text, int x, int y, int w, int h, int r, int g, int b,
                      int a) {
    NewText(ref, text);
    // The text is created and registered first, then given its background rectangle.
    ref->CreateBackground(x, y, w, h, r, g, b, a);
}

void GameAPI::CreateBackgroundCanvas() {
    DeleteBackgroundCanvas();  // a second call replaces the canvas instead of losing it
    NewCanvas(Canvas, 0, 0, GraphAPI::CurrentVideo().ScaledWidth, GraphAPI::CurrentVideo().ScaledHeight);
}

void GameAPI::CreateOpaqueBackground(int r, int g, int b) {
    CreateBackgroundCanvas();
    Canvas->SetColorRGB(r, g, b);
    // INT_MIN is the smallest layer value an int can hold.
    Canvas->SetLayer(INT_MIN);
}

void GameAPI::DeleteBackgroundCanvas() { DeleteObject(Canvas); }

void GameAPI::NewAnimacja(Animacja*& ref) {
    ref = new Animacja();
    Register(ref);
}

void GameAPI::NewAnimacja(Animacja*& ref, const char* definition) {
    ref = new Animacja(definition ? definition : "");
    Register(ref);
}

void GameAPI::NewAnimacja(Animacja*& ref, const Animacja& parent) {
    ref = new Animacja(parent);
    Register(ref);
}

// ---- object arrays ----

namespace {

// Element 0's array name without its trailing "0": what element i's name
// starts with.
std::string ArrayElementBase(const AnimationArray& array) {
    // An element 0 named "ball_0" gives the base "ball_". Only one trailing '0' is removed.
    std::string base = array.empty() ? "" : array[0]->GetArrayName();
    if (!base.empty() && base.back() == '0') base.pop_back();
    return base;
}

}  // namespace

void GameAPI::NewObjectArrayFromFile(AnimationArray*& array, const char* file) {
    // Any previous array and its elements are freed first.
    DeleteObjectArray(array);
    auto* first = new Animacja(file ? file : "");
    // For "data/ball.lum" the base is "ball", which becomes "ball_" with index 0.
    const ddString name = ArrayBaseFromFile(file);
    std::string base = name.c_str() ? name.c_str() : "";
    base += '_';
    first->SetArrayName(base.c_str(), 0);
    Register(first);
    array = new AnimationArray{first};
}

void GameAPI::NewObjectArrayFrom(AnimationArray*& array, const AnimationArray* other) {
    // Copying an array onto itself is refused, since deleting the target would free the source.
    if (!other || other->empty() || other == array) return;
    DeleteObjectArray(array);
    // The new array holds a copy of only the first element of the other array.
    auto* first = new Animacja(*(*other)[0]);
    first->SetArrayIndex(0);
    Register(first);
    array = new AnimationArray{first};
}

void GameAPI::AppendToObjectArray(AnimationArray*& array, int n) {
    if (!array || array->empty() || n <= 0) return;
    const std::string base = ArrayElementBase(*array);
    const Animacja& first = *(*array)[0];
    array->reserve(array->size() + static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        auto* element = new Animacja(first);
        // Each copy of element 0 takes the current size as its index. A one-element array with n =
        // 2 gains indices 1 and 2.
        element->SetArrayName(base.c_str(), static_cast<int>(array->size()));
        Register(element);
        array->push_back(element);
    }
}

void GameAPI::NewObjectArray(AnimationArray*& array, const char* file, int n) {
    NewObjectArrayFromFile(array, file);
    // The result holds n elements in total. When n is 1 or less, only the first element remains.
    AppendToObjectArray(array, n - 1);
}

void GameAPI::RemoveFromObjectArray(AnimationArray*& array, int index) {
    if (!array || index < 0 || index >= static_cast<int>(array->size())) return;
    // The base is read before the erase, because element 0 itself may be the one removed.
    const std::string base = ArrayElementBase(*array);
    Animacja* gone = (*array)[static_cast<size_t>(index)];
    array->erase(array->begin() + index);
    DeleteObject(gone);
    if (array->empty()) {
        delete array;
        array = nullptr;
        return;
    }
    // Only the elements after the gap are renamed. Removing index 1 of 4 turns the old indices 2
    // and 3 into 1 and 2.
    for (size_t i = static_cast<size_t>(index); i < array->size(); ++i)
        (*array)[i]->SetArrayName(base.c_str(), static_cast<int>(i));
}

void GameAPI::RemoveObjectFromArray(AnimationArray*& array, const Animacja* object) {
    if (!array || !object) return;
    // Only the first matching element is removed.
    for (size_t i = 0; i < array->size(); ++i)
        if ((*array)[i] == object) return RemoveFromObjectArray(array, static_cast<int>(i));
}

void GameAPI::TrimObjectArray(AnimationArray*& array) {
    // Elements are removed from the back until only element 0 is left.
    while (array && array->size() > 1) {
        Animacja* gone = array->back();
        array->pop_back();
        DeleteObject(gone);
    }
}

void GameAPI::DeleteObjectArray(AnimationArray*& array) {
    if (!array) return;
    for (Animacja* element : *array) DeleteObject(element);
    delete array;
    array = nullptr;
}

// ---- module level ----

uint8_t WaitForInput() {
    // The loop blocks until a key or mouse-button press and returns its event type. It returns 0
    // when waiting fails, and a quit event ends the program through FatalExit.
    SDL_Event event;
    for (;;) {
        if (!CurrentEvents().WaitEvent(&event)) return 0;
        if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN) return event.type;
        if (event.type == SDL_QUIT) FatalExit("", 0);
    }
}

ddString ArrayBaseFromFile(const char* file) {
    std::string name = file ? file : "";
    // The base runs from after the last slash to the last ".lum": "games/ball.lum" gives "ball"
    // and "x.lum.bak" gives "x". A ".lum" that sits before the slash, or no ".lum" at all, keeps
    // the whole file name.
    size_t slash = name.rfind('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    size_t end = name.rfind(".lum");
    if (end == std::string::npos || end < start) end = name.size();
    return ddString(name.substr(start, end - start).c_str());
}
