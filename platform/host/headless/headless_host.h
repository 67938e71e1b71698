// The headless host: an in-memory screen, a virtual clock, scripted input, the set-up of the
// kernel's fault plan and a callback on every presented frame. Tests and zarvo-capture run the
// programs on it.
//
// The virtual clock starts at a chosen tick and moves only inside Wait, straight to the next
// scripted event or timer deadline, so a run is as fast as its computation and reproducible:
// the programs seed their generator from the tick count.
//
// In a test:
//     auto& host = zarvo::host::InstallHeadless({.width = 640, .height = 480, .startTick = 1000});
//     host.Script({{.tick = 5000, .event = {.kind = EventKind::KeyDown, .vk = VK_SPACE}}});
//     host.FailCall(kernel::FaultPoint::GlobalAlloc);  // every GlobalAlloc fails from now on
//     host.OnFrame([](const Frame& f) { ... });
//
// A program started with ZARVO_HOST=headless reads its set-up from the environment:
//     ZARVO_SIZE=WxH            screen size (default 640x480)
//     ZARVO_DEPTH=8|24|4        device kind (default 8)
//     ZARVO_START_TICK=T        first tick count (default 1000)
//     ZARVO_CURSOR=X,Y          initial pointer position (default the centre of the screen)
//     ZARVO_SCRIPT=TEXT         input script, events separated by ';':
//                                 "T key VK[:CH]"  "T keyup VK"  "T move X Y"  "T click B X Y"
//                                 "T focuslost"  "T quit"      (T a tick count, VK a number)
//                               also "T focusgained [WINDOW]" (the window the display
//                               activated) and "T wheel N" (notches, positive away from the
//                               user); "key" and "keyup" take a trailing "alt";
//                               numbers are decimal or 0x hexadecimal; CH is one character, or
//                               its code when longer ("65:a", "13:13"); B is 0, 1, 2 or left,
//                               right, middle; a click is a press and a release at its tick
//     ZARVO_SCRIPT_FILE=PATH    the same, one event per line ('#' starts a comment line)
//     ZARVO_FAIL=NAME[@N],...   fail every call of NAME (or only its Nth call, counted from 1);
//                               NAME is GlobalAlloc, LocalAlloc, MakeProcInstance, SetTimer,
//                               RegisterWindowMessage, CreatePalette or DialogBox
//     ZARVO_FRAMES=PATH         write every presented frame to PATH (a file or a FIFO) in the
//                               frame stream format below
//     ZARVO_END_TICK=T          the host asks the program to quit at tick T
// When the script is exhausted and nothing is due, the host asks the program to quit, so a run
// never hangs.
//
// The host shows one surface, the composed screen, in indexed pixels (32-bit ones on the
// true-colour device), and presents each update of it as a whole frame.
//
// Frame stream format (little-endian): per frame the 4 bytes "ZFRM", u32 tick, u16 width,
// u16 height, 768 bytes of system palette (R, G, B per entry), then width x height bytes of
// palette indices, top row first. Frames of the true-colour device have no indices and are not
// written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/frame.h"
#include "host/host.h"
#include "kernel/fault_plan.h"

namespace zarvo::host {

struct HeadlessConfig {
    int32_t width = 640;
    int32_t height = 480;
    DeviceKind device = DeviceKind::Palette8;
    uint32_t startTick = 1000;
    Point cursor = {-1, -1};  // -1, -1: the centre of the screen
};

struct ScriptedEvent {
    uint32_t tick;
    Event event;
};

class HeadlessHost : public Host {
public:
    // A new host starts a new run: the fault plan is cleared, its counts too.
    explicit HeadlessHost(const HeadlessConfig& config);
    // Reads the ZARVO_* variables of the screen, the device, the start tick and the cursor
    // (a malformed value is reported on standard error and the default kept).
    static HeadlessConfig ConfigFromEnvironment();
    // A host set up from all the ZARVO_* variables above; nullptr, with a message in error, when
    // ZARVO_SCRIPT, ZARVO_SCRIPT_FILE, ZARVO_FAIL or ZARVO_END_TICK is malformed or unreadable.
    static std::unique_ptr<HeadlessHost> FromEnvironment(std::string* error = nullptr);

    // Adds events, delivered when the virtual clock reaches their ticks (in tick order; events
    // of the same tick in the order given).
    void Script(const std::vector<ScriptedEvent>& events);
    // Parses the ZARVO_SCRIPT text form; false (and nothing added) on a malformed script.
    bool ScriptText(std::string_view text, std::string* error = nullptr);
    // Sets up the fault plan: every call of point fails from now on; with nth > 0 only its nth
    // call from now on.
    void FailCall(kernel::FaultPoint point, uint32_t nth = 0);
    // No call fails any more.
    void ClearFailures();
    // How often point was reached since this host was made (or the layer reset).
    uint32_t CallCount(kernel::FaultPoint point) const;
    // The callback receives every presented frame of the whole screen; with wantsRgb its rgb32
    // holds the frame's 32-bit colours too.
    void OnFrame(std::function<void(const Frame&)> callback, bool wantsRgb = false);
    // Writes every frame from now on to path in the frame stream format (ZARVO_FRAMES).
    void WriteFrames(const std::string& path);
    // The host asks the program to quit when the clock reaches tick.
    void QuitAt(uint32_t tick);

    void SetNow(uint32_t tick);
    void SetScreenSize(Size size);
    void SetDevice(DeviceKind device);
    uint32_t FramesPresented() const;
    // Hands frame to the callback and the frame stream, as every presented frame is.
    void Present(const Frame& frame);
    // Whether the layer last asked for the pointer to be shown.
    bool CursorShown() const;

    // Host
    uint32_t Now() override;
    void Wait(bool hasDeadline, uint32_t deadline) override;
    bool PollEvent(Event& event) override;
    Size ScreenSize() override;
    DeviceKind Device() override;
    bool CreateFramebuffer(SurfaceId id, Size size, Framebuffer& buffer) override;
    void UpdateFramebuffer(SurfaceId id, const FramebufferUpdate& update) override;
    void DestroyFramebuffer(SurfaceId id) override;
    Point CursorPos() override;
    void SetCursorPos(Point point) override;
    void ShowCursor(bool visible) override;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// Installs a new headless host as the current host and returns it.
HeadlessHost& InstallHeadless(const HeadlessConfig& config = {});

}  // namespace zarvo::host
