/*
 * Rewrites one status line on standard error, at a pace set by real time while the figures shown
 * are virtual time. Update draws nothing unless standard error is a terminal, and nothing more
 * once Clear has run.
 */
#include "progress.h"

#include <unistd.h>

#include <cstdio>

#include "zarvo/messages.h"

namespace zarvo::capture {

namespace {

// A capture shorter than this never shows a line; a longer one refreshes it this often.
constexpr std::chrono::milliseconds kFirstShown{500};
constexpr std::chrono::milliseconds kRefresh{200};

}  // namespace

Progress::Progress(std::string saver, uint32_t startTick, uint32_t durationMs)
    : saver_(std::move(saver)), startTick_(startTick), durationMs_(durationMs), enabled_(isatty(STDERR_FILENO) == 1),
      started_(std::chrono::steady_clock::now()), lastShown_(started_) {}

void Progress::Clear() {
    if (shown_) std::fputs("\r\033[K", stderr);
    shown_ = false;
    enabled_ = false;
}

void Progress::Update(uint32_t tick) {
    if (!enabled_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - started_ < kFirstShown || now - lastShown_ < kRefresh) return;
    lastShown_ = now;
    shown_ = true;
    // The unsigned difference survives a tick counter that wraps: from start 4294967000 to tick
    // 704 is 1000 ms, shown as 1.0.
    const double done = static_cast<uint32_t>(tick - startTick_) / 1000.0;
    std::fprintf(stderr, "\r%s: %s, %.1f of %.1f virtual seconds\033[K", zarvo::ProgramName(), saver_.c_str(), done,
                 durationMs_ / 1000.0);
    std::fflush(stderr);
}

}  // namespace zarvo::capture
