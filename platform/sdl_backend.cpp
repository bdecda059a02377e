// Every call the platform seams make into SDL.
#include "platform/sdl_backend.h"

#include <SDL/SDL.h>

#include "foundation/clock.h"
#include "platform/media.h"
#include "platform/video_modes.h"

namespace {

// Supplies the engine clock from SDL: Ticks is SDL's millisecond count since SDL started, and
// Delay sleeps for that many milliseconds.
class SdlClock final : public Clock {
public:
    uint32_t Ticks() override { return SDL_GetTicks(); }
    void Delay(uint32_t ms) override { SDL_Delay(ms); }
};

class SdlInputSource final : public InputSource {
public:
    void PumpEvents() override { SDL_PumpEvents(); }
    const uint8_t* GetKeyState() override { return SDL_GetKeyState(nullptr); }
    uint8_t GetMouseState(int* x, int* y) override { return SDL_GetMouseState(x, y); }
    void ShowCursor(int on) override { SDL_ShowCursor(on); }
    // SDL's warp takes 16-bit coordinates, so the int position is cast to Uint16 for the call.
    void WarpMouse(int x, int y) override { SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y)); }
    void EnableUnicode(int on) override { SDL_EnableUNICODE(on); }
};

class SdlEventQueue final : public EventSource {
public:
    int PollEvent(SDL_Event* event) override { return SDL_PollEvent(event); }
    int WaitEvent(SDL_Event* event) override { return SDL_WaitEvent(event); }
};

// One instance of each seam lives for the whole program. UseSdlBackend installs their addresses,
// and SdlInput and SdlEvents hand out references to them.
SdlClock g_clock;
SdlInputSource g_input;
SdlEventQueue g_events;

}  // namespace

InputSource& SdlInput() { return g_input; }
EventSource& SdlEvents() { return g_events; }

void UseSdlBackend() {
    SetClock(&g_clock);
    SetInput(&g_input);
    SetEvents(&g_events);
}

// SDL_Init returns a negative value on failure, so false means neither audio nor video started;
// MediaError then gives SDL's message.
bool StartMedia() { return SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO) >= 0; }

const char* MediaError() { return SDL_GetError(); }

void SetWindowCaption(const char* caption) { SDL_WM_SetCaption(caption, nullptr); }

void SetWindowIcon(SDL_Surface* icon) { SDL_WM_SetIcon(icon, nullptr); }

ListedModes ListFullscreenModes() {
    ListedModes list;
    // With a null format SDL asks about the current video format. It returns null when no
    // fullscreen mode fits, the pointer value -1 when any size is allowed, and otherwise an array
    // of rects ended by a null entry.
    SDL_Rect** modes = SDL_ListModes(nullptr, SDL_FULLSCREEN);
    if (!modes) {
        list.none = true;
    } else if (modes == reinterpret_cast<SDL_Rect**>(-1)) {
        list.any = true;
    } else {
        for (int i = 0; modes[i]; ++i) list.modes.push_back(ModeSize{modes[i]->w, modes[i]->h});
    }
    return list;
}
