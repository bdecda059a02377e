// Bounds a call that a fault would make run for ever: when it has not
// returned in time, the test program ends with a line naming it, since the
// thread stuck in it cannot be stopped.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

template <typename Body>
void ReturnsWithin(std::chrono::milliseconds limit, const char* what, Body body) {
    std::mutex m;
    std::condition_variable returned;
    bool done = false;
    std::thread watch([&] {
        std::unique_lock lock(m);
        if (returned.wait_for(lock, limit, [&] { return done; })) return;
        std::fprintf(stderr, "%s did not return within %lld ms\n", what,
                     static_cast<long long>(limit.count()));
        std::_Exit(1);
    });
    body();
    {
        std::lock_guard lock(m);
        done = true;
    }
    returned.notify_one();
    watch.join();
}
