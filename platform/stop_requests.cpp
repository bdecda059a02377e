#include "platform/stop_requests.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "the signal handlers share plain atomics");

// The last stop signal not yet taken (0: none), and whether the watch that
// ends the program is running. Both are written by the signal handler.
std::atomic<int> g_request{0};
std::atomic<int> g_watching{0};
timer_t g_watch{};

constexpr long kGraceNs = 500'000'000;

// Writes a line whose length is known at compile time, from a handler.
template <size_t N>
void SayOnStandardError(const char (&line)[N]) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, N - 1);
}

// Runs in a signal handler: only async-signal-safe calls.
void OnStopSignal(int signal) {
    const int savedErrno = errno;
    g_request.store(signal);
    if (g_watching.exchange(1) == 0) {
        itimerspec due{};
        due.it_value.tv_nsec = kGraceNs;
        timer_settime(g_watch, 0, &due, nullptr);
    }
    errno = savedErrno;
}

// Runs in a signal handler: nobody took the request in time.
void OnWatchExpired(int) {
    if (g_request.load() == SIGINT)
        SayOnStandardError("SIGINT: a script did not return; the engine ends\n");
    else
        SayOnStandardError("SIGTERM: a script did not return; the engine ends\n");
    _exit(1);
}

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void WatchForStops() {
    sigevent expiry{};
    expiry.sigev_notify = SIGEV_SIGNAL;
    expiry.sigev_signo = SIGALRM;
    if (timer_create(CLOCK_MONOTONIC, &expiry, &g_watch) == 0) {
        Handle(SIGALRM, OnWatchExpired);
        Handle(SIGTERM, OnStopSignal);
        Handle(SIGINT, OnStopSignal);
    }
}

bool TakeStopRequest() {
    if (g_request.load(std::memory_order_relaxed) == 0 || g_request.exchange(0) == 0) return false;
    itimerspec off{};
    timer_settime(g_watch, 0, &off, nullptr);
    g_watching.store(0);
    return true;
}
