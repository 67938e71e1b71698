// The headless host's state, shared by its files.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/frame_writer.h"
#include "host/headless/headless_host.h"

namespace zarvo::host {

struct HeadlessHost::Impl {
    uint32_t now = 0;
    Size size = {640, 480};
    DeviceKind device = DeviceKind::Palette8;
    Point cursor = {0, 0};
    bool cursorShown = true;
    std::multimap<uint32_t, Event> script;  // by tick; equal ticks in the order given
    std::function<void(const Frame&)> onFrame;
    bool wantsRgb = false;
    // The screen's framebuffer, while the presenter holds it.
    bool shown = false;
    Size shownSize = {0, 0};
    std::vector<uint8_t> pixels8;    // palette and 16-colour devices
    std::vector<uint32_t> pixels32;  // true-colour device, 0x00RRGGBB
    std::vector<uint32_t> rgb;       // the callback's conversion
    uint32_t frames = 0;
    std::unique_ptr<FrameWriter> writer;
};

// Parses one ZARVO_SCRIPT text into events; false with a message on the first malformed event.
bool ParseScript(std::string_view text, std::vector<ScriptedEvent>& events, std::string& error);
// Parses ZARVO_FAIL ("NAME[@N],...", N 0 when absent); false with a message when malformed or
// when a name is not that of a fault point.
bool ParseFailures(std::string_view text, std::vector<std::pair<kernel::FaultPoint, uint32_t>>& failures,
                   std::string& error);

}  // namespace zarvo::host
