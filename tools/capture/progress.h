// Progress of a long capture on standard error, when that is a terminal: one line, rewritten in
// place a few times a second, saying how much virtual time is recorded; cleared at the end.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace zarvo::capture {

class Progress {
public:
    Progress(std::string saver, uint32_t startTick, uint32_t durationMs);
    ~Progress() { Clear(); }
    // The saver presented a frame at tick.
    void Update(uint32_t tick);
    // Removes the line, so that what is printed next starts on a clean one.
    void Clear();

private:
    std::string saver_;
    uint32_t startTick_;
    uint32_t durationMs_;
    bool enabled_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastShown_;
};

}  // namespace zarvo::capture
