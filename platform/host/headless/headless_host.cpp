// The headless host: a virtual clock that moves only in Wait, scripted input, the fault plan's
// set-up and the frame callback.
#include "host/headless/headless_host.h"

#include <algorithm>

#include "host/headless/headless_impl.h"

namespace zarvo::host {

namespace {

// The inner max keeps the upper bound from falling below 0, since std::clamp is undefined for
// crossed bounds. On a 640x480 screen (700, -5) becomes (639, 0).
Point Clamped(Point point, Size size) {
    return {std::clamp<int32_t>(point.x, 0, std::max<int32_t>(size.width - 1, 0)),
            std::clamp<int32_t>(point.y, 0, std::max<int32_t>(size.height - 1, 0))};
}

}  // namespace

// The size is raised to at least 1x1 first, because the centre and the clamping both use it. Only
// -1 in both coordinates means the centre, (320, 240) at 640x480; (-1, 5) is clamped to (0, 5).
HeadlessHost::HeadlessHost(const HeadlessConfig& config) : impl_(std::make_shared<Impl>()) {
    impl_->now = config.startTick;
    impl_->size = {std::max<int32_t>(config.width, 1), std::max<int32_t>(config.height, 1)};
    impl_->device = config.device;
    Point centre = {impl_->size.width / 2, impl_->size.height / 2};
    impl_->cursor = config.cursor.x == -1 && config.cursor.y == -1 ? centre : Clamped(config.cursor, impl_->size);
    kernel::ResetFaultPlan();
}

void HeadlessHost::Script(const std::vector<ScriptedEvent>& events) {
    for (const ScriptedEvent& scripted : events) impl_->script.emplace(scripted.tick, scripted.event);
}

// Parses into a list of its own, so a malformed script leaves the events already queued as they
// were.
bool HeadlessHost::ScriptText(std::string_view text, std::string* error) {
    std::vector<ScriptedEvent> events;
    std::string message;
    if (!ParseScript(text, events, message)) {
        if (error != nullptr) *error = message;
        return false;
    }
    Script(events);
    return true;
}

void HeadlessHost::FailCall(kernel::FaultPoint point, uint32_t nth) {
    if (nth == 0) kernel::FailEvery(point);
    else kernel::FailNth(point, nth);
}

void HeadlessHost::ClearFailures() { kernel::ClearFaults(); }

uint32_t HeadlessHost::CallCount(kernel::FaultPoint point) const { return kernel::FaultCalls(point); }

void HeadlessHost::OnFrame(std::function<void(const Frame&)> callback, bool wantsRgb) {
    impl_->onFrame = std::move(callback);
    // Tests the stored callback, since the parameter has been moved from. An empty callback also
    // turns the colour conversion off.
    impl_->wantsRgb = impl_->onFrame != nullptr && wantsRgb;
}

// The quit is an ordinary scripted event, so Wait stops the clock at its tick and PollEvent
// delivers it.
void HeadlessHost::QuitAt(uint32_t tick) { impl_->script.emplace(tick, Event{.kind = EventKind::Quit}); }

void HeadlessHost::SetNow(uint32_t tick) { impl_->now = tick; }

// Changes what ScreenSize reports and pulls the pointer inside; a framebuffer already made keeps
// its own size until CreateFramebuffer is called again.
void HeadlessHost::SetScreenSize(Size size) {
    impl_->size = {std::max<int32_t>(size.width, 1), std::max<int32_t>(size.height, 1)};
    impl_->cursor = Clamped(impl_->cursor, impl_->size);
}

void HeadlessHost::SetDevice(DeviceKind device) { impl_->device = device; }

uint32_t HeadlessHost::FramesPresented() const { return impl_->frames; }

bool HeadlessHost::CursorShown() const { return impl_->cursorShown; }

void HeadlessHost::WriteFrames(const std::string& path) {
    impl_->writer = std::make_unique<FrameWriter>(path);
    // A writer that did not open is dropped, so a null writer tells FromEnvironment of the
    // failure.
    if (!impl_->writer->Ok()) impl_->writer.reset();
}

uint32_t HeadlessHost::Now() { return impl_->now; }

// Never sleeps: it returns at once if an event or the deadline is due, else sets the clock to the
// nearer of the two. With neither to wait for, the clock stays and a Quit is queued for the
// current tick, which the next PollEvent returns.
void HeadlessHost::Wait(bool hasDeadline, uint32_t deadline) {
    Impl& s = *impl_;
    uint32_t now = s.now;
    bool eventPending = !s.script.empty();
    if (eventPending && s.script.begin()->first <= now) return;
    // The signed difference keeps the order across the wrap of the tick count: a deadline of 0x10
    // seen from 0xFFFFFFF0 is 32 ticks ahead, not long past.
    if (hasDeadline && static_cast<int32_t>(deadline - now) <= 0) return;
    if (eventPending) {
        uint32_t next = s.script.begin()->first;
        // At tick 1000, with an event at 5000 and a deadline of 1500, the distances are 4000 and
        // 500, so the clock goes to 1500.
        s.now = hasDeadline && deadline - now < next - now ? deadline : next;
        return;
    }
    if (hasDeadline) {
        s.now = deadline;
        return;
    }
    // Nothing will ever come: ask the program to end instead of waiting for ever.
    s.script.emplace(now, Event{.kind = EventKind::Quit});
}

// Hands out one due event per call, so a caller drains a tick by polling until false.
bool HeadlessHost::PollEvent(Event& event) {
    Impl& s = *impl_;
    if (s.script.empty() || s.script.begin()->first > s.now) return false;
    event = s.script.begin()->second;
    s.script.erase(s.script.begin());
    // Scripted pointer events also move the pointer, so that CursorPos agrees with them. Only the
    // stored position is clamped; the event keeps its scripted coordinates.
    if (event.kind == EventKind::MouseMove || event.kind == EventKind::ButtonDown ||
        event.kind == EventKind::ButtonUp) {
        s.cursor = Clamped({event.x, event.y}, s.size);
    }
    return true;
}

Size HeadlessHost::ScreenSize() { return impl_->size; }

DeviceKind HeadlessHost::Device() { return impl_->device; }

// The frame is counted even when neither a callback nor a writer takes it.
void HeadlessHost::Present(const Frame& frame) {
    ++impl_->frames;
    if (impl_->onFrame) impl_->onFrame(frame);
    if (impl_->writer) impl_->writer->Write(frame);
}

bool HeadlessHost::CreateFramebuffer(SurfaceId id, Size size, Framebuffer& buffer) {
    Impl& s = *impl_;
    if (id != kScreenSurface || size.width <= 0 || size.height <= 0) return false;
    const auto count = static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
    s.shown = true;
    s.shownSize = size;
    // Just one of the two pixel vectors is filled, and UpdateFramebuffer tells the kind of picture
    // by which one it is, so a later SetDevice does not affect this buffer. The host owns the
    // pixels; the pointer handed out is good until the framebuffer is made anew or destroyed.
    if (s.device == DeviceKind::TrueColour24) {
        s.pixels32.assign(count, 0);
        s.pixels8.clear();
        buffer = {kXrgb8888, s.pixels32.data(), size.width * 4};
    } else {
        s.pixels8.assign(count, 0);
        s.pixels32.clear();
        buffer = {kIndexed8, s.pixels8.data(), size.width};
    }
    return true;
}

void HeadlessHost::UpdateFramebuffer(SurfaceId id, const FramebufferUpdate& update) {
    Impl& s = *impl_;
    if (id != kScreenSurface || !s.shown) return;
    // The frame only views the host's vectors and the update's palette. A callback that wants to
    // keep a picture must copy it, as the next update reuses the same storage.
    Frame frame{s.now, s.shownSize.width, s.shownSize.height, s.shownSize.width, s.pixels8, update.palette, s.pixels32};
    if (!s.pixels8.empty()) {
        frame.rgb32 = {};
        if (s.wantsRgb) {
            s.rgb.resize(s.pixels8.size());
            for (size_t i = 0; i < s.pixels8.size(); ++i) {
                // Each palette entry takes three bytes, so index 5 starts at byte 15; the bytes
                // 255, 128, 0 there give 0x00FF8000.
                const uint8_t* entry = update.palette.data() + 3 * size_t{s.pixels8[i]};
                s.rgb[i] = uint32_t{entry[0]} << 16 | uint32_t{entry[1]} << 8 | entry[2];
            }
            frame.rgb32 = s.rgb;
        }
    }
    Present(frame);
}

void HeadlessHost::DestroyFramebuffer(SurfaceId id) {
    Impl& s = *impl_;
    if (id != kScreenSurface) return;
    // Updates that arrive after this are ignored until CreateFramebuffer is called again.
    s.shown = false;
    s.pixels8 = {};
    s.pixels32 = {};
}

Point HeadlessHost::CursorPos() { return impl_->cursor; }

void HeadlessHost::SetCursorPos(Point point) { impl_->cursor = Clamped(point, impl_->size); }

void HeadlessHost::ShowCursor(bool visible) { impl_->cursorShown = visible; }

HeadlessHost& InstallHeadless(const HeadlessConfig& config) {
    auto host = std::make_unique<HeadlessHost>(config);
    // Taken before the move, which leaves the local pointer null; the host itself stays where it
    // is in memory, so the reference remains good while the host is alive.
    HeadlessHost& installed = *host;
    Install(std::move(host));
    return installed;
}

}  // namespace zarvo::host
