#include "platform/headless.h"

FakeInput::FakeInput() : keys(SDLK_LAST, 0) {}

void FakeInput::PumpEvents() { ++pumps; }

const uint8_t* FakeInput::GetKeyState() { return keys.data(); }

uint8_t FakeInput::GetMouseState(int* x, int* y) {
    ++mouseReads;
    if (x) *x = mouseX;
    if (y) *y = mouseY;
    return buttons;
}

void FakeInput::ShowCursor(int on) { shown = on; }

void FakeInput::WarpMouse(int x, int y) {
    warpX = x;
    warpY = y;
}

void FakeInput::EnableUnicode(int on) { unicode = on; }

int FakeEvents::PollEvent(SDL_Event* event) {
    // A run's first poll starts its frame: key events set the fake key array, then the frame's
    // hook runs, before anything is polled.
    if (!inFrame) {
        inFrame = true;
        ++framesStarted;
        if (next < frames.size() && keyState)
            for (const SDL_Event& e : frames[next].events)
                if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && e.key.keysym.sym < SDLK_LAST)
                    keyState->keys[e.key.keysym.sym] = e.type == SDL_KEYDOWN;
        if (next < frames.size() && frames[next].before) frames[next].before();
    }
    const std::vector<SDL_Event>& list = next < frames.size() ? frames[next].events : quitOnly;
    if (pos < list.size()) {
        *event = list[pos++];
        ++taken;
        return 1;
    }
    // The empty poll ends the run; the next poll starts the following frame, or a quit-only one
    // past the end.
    inFrame = false;
    pos = 0;
    ++next;
    return 0;
}

int FakeEvents::WaitEvent(SDL_Event* event) {
    if (waiting.empty()) return 0;
    *event = waiting.front();
    waiting.pop_front();
    return 1;
}

SDL_Event FakeEvents::Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

uint32_t SteppedClock::Ticks() { return now; }

void SteppedClock::Delay(uint32_t ms) {
    delays.push_back(static_cast<int>(ms));
    now += ms;
}
