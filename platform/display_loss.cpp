#include "platform/display_loss.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Called by the display library when the X connection is gone; it must
// not return, nor leave through exit.
int OnDisplayLost(void*) {
    std::fflush(stdout);
    std::fputs("the X display went away; the engine ends\n", stderr);
    _exit(1);
}

}  // namespace

void EndOnDisplayLoss() {
    // SDL's X11 video driver loads the display library itself; it is in the
    // process only when that driver runs.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    using IoErrorHandler = int (*)(void*);
    using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
    if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(x11, "XSetIOErrorHandler"))) set(OnDisplayLost);
    dlclose(x11);
}
