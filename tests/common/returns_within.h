// Bounds a call that a fault would make run for ever: the call runs on a
// thread of its own, and when it has not returned in time the test program
// ends with a line naming it, since the thread stuck in it cannot be stopped.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

template <typename Body>
void ReturnsWithin(std::chrono::milliseconds limit, const char* what, Body body) {
    std::future<void> call = std::async(std::launch::async, body);
    if (call.wait_for(limit) == std::future_status::ready) return call.get();
    std::fprintf(stderr, "%s did not return within %lld ms\n", what, static_cast<long long>(limit.count()));
    std::_Exit(1);
}
