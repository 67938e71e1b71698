// Waiting for a state with a bound, instead of sleeping for a guessed time.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "processes.h"

namespace e2e {

// Polls state every 20 ms until it holds, at most bound; false when it never did.
inline bool WaitUntil(const std::function<bool()>& state, std::chrono::milliseconds bound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    do {
        if (state()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

}  // namespace e2e
