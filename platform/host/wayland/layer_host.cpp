// The layer-shell host: the connection, the outputs, the clock, waiting and presenting.
#include "host/wayland/layer_host.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/process/quit_signals.h"
#include "host/wayland/layer_shell_protocol.h"
#include "zarvo/messages.h"

namespace zarvo::host {

namespace {

// Compares the whole text of ZARVO_DEPTH: only "24" and "4" select another device, and an unset
// variable or another value gives the 8-bit palette.
DeviceKind DeviceFromEnvironment() {
    const char* depth = std::getenv("ZARVO_DEPTH");
    if (depth != nullptr && std::strcmp(depth, "24") == 0) return DeviceKind::TrueColour24;
    if (depth != nullptr && std::strcmp(depth, "4") == 0) return DeviceKind::Vga4;
    return DeviceKind::Palette8;
}

// A variable that is set but empty counts as missing.
bool Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

}  // namespace

// Returns null after a note when there is nothing to connect to or the start fails. A host that
// failed halfway is destroyed here, which works because its destructor tests each handle before
// letting go of it.
std::unique_ptr<Host> CreateLayerShellHost() {
    process::KeepStandardStreamsOpen();
    // The client library would say that $XDG_RUNTIME_DIR is missing in a line of its own.
    const char* display = std::getenv("WAYLAND_DISPLAY");
    // An absolute path in WAYLAND_DISPLAY names the socket by itself, so it needs no runtime
    // directory; a plain name such as "wayland-1" does.
    if (!Named("WAYLAND_SOCKET") && !Named("XDG_RUNTIME_DIR") && (display == nullptr || display[0] != '/')) {
        zarvo::Note(
            "no Wayland compositor to draw the background on: neither WAYLAND_SOCKET nor XDG_RUNTIME_DIR is set");
        return nullptr;
    }
    auto host = std::make_unique<wayland::LayerHost>(DeviceFromEnvironment());
    if (!host->Start()) return nullptr;
    return host;
}

}  // namespace zarvo::host

namespace zarvo::host::wayland {

namespace {

// How long the start waits for the compositor to size the surfaces.
constexpr int32_t kConfigureWaitMs = 5000;

// The C callbacks get back the pointer that Start registered with the listener, the LayerHost
// itself, and pass each event on to its methods.
const wl_registry_listener kRegistryListener = {
    .global = [](void* data, wl_registry* registry, uint32_t name, const char* interface,
                 uint32_t version) { static_cast<LayerHost*>(data)->HandleGlobal(registry, name, interface, version); },
    .global_remove = [](void* data, wl_registry*,
                        uint32_t name) { static_cast<LayerHost*>(data)->HandleGlobalRemove(name); },
};

// Only the output's name matters here (version 4); the rest is the compositor's.
const wl_output_listener kOutputListener = {
    .geometry = [](void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                   int32_t) {},
    .mode = [](void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {},
    .done = [](void*, wl_output*) {},
    .scale = [](void*, wl_output*, int32_t) {},
    .name = [](void* data, wl_output*, const char* name) { static_cast<OutputSurface*>(data)->SetName(name); },
    .description = [](void*, wl_output*, const char*) {},
};

// Unsigned subtraction stays right when the 32-bit millisecond clock wraps: from 0xFFFFFFF0 to
// 0x10 it gives 32.
uint32_t Elapsed(uint32_t since, uint32_t now) { return now - since; }

}  // namespace

LayerHost::~LayerHost() {
    // With ZARVO_DEBUG, what the frames cost, as the SDL host says it.
    const char* debug = std::getenv("ZARVO_DEBUG");
    // The totals cover the outputs still held; Ended and HandleGlobalRemove drop the others
    // together with their counts.
    uint64_t frames = 0;
    uint64_t copied = 0;
    for (const auto& output : outputs_) {
        frames += output->Frames();
        copied += output->CopiedBytes();
    }
    // The test for frames also keeps the division below from dividing by zero.
    if (debug != nullptr && *debug != '\0' && frames > 0) {
        zarvo::Note("%llu frames on %zu outputs by the layer shell: %llu bytes copied per frame",
                    static_cast<unsigned long long>(frames), outputs_.size(),
                    static_cast<unsigned long long>(copied / frames));
    }
    process::DieOfQuitSignal(quitSignal_);
    // The outputs go first, while the globals they were opened with and the connection still
    // exist. The connection is closed after all its objects, since they cannot be destroyed
    // through it afterwards.
    outputs_.clear();
    if (layerShell_ != nullptr) zwlr_layer_shell_v1_destroy(layerShell_);
    if (shm_ != nullptr) wl_shm_destroy(shm_);
    if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
    if (registry_ != nullptr) wl_registry_destroy(registry_);
    if (display_ != nullptr) wl_display_disconnect(display_);
    if (signalFd_ >= 0) close(signalFd_);
}

// Runs inside the round trips of Start and later inside Dispatch, whenever the compositor
// announces a global. The first compositor, shm and layer shell are kept, while each output gets
// an OutputSurface of its own.
void LayerHost::HandleGlobal(wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && compositor_ == nullptr) {
        // damage_buffer came with version 4.
        if (version < 4) return;
        // An older compositor was passed over above, which leaves the pointer null and lets Start
        // report what is missing.
        compositor_ = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0 && shm_ == nullptr) {
        shm_ = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0 && layerShell_ == nullptr) {
        // A client may not bind a higher version than was announced, nor should it ask for one
        // whose events it does not handle: an announced 5 is bound as 3, an announced 1 as 1.
        layerShell_ = static_cast<zwlr_layer_shell_v1*>(
            wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, std::min(version, 3u)));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
        // Below version 4 an output sends no name event, so SetName is never called for it.
        auto* output = static_cast<wl_output*>(
            wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 4u)));
        auto surface = std::make_unique<OutputSurface>(output, name);
        // The listener keeps a plain pointer to the surface. It stays good when the unique_ptr
        // moves into outputs_ and when that vector grows, because the object itself does not move.
        wl_output_add_listener(output, &kOutputListener, surface.get());
        // An output plugged in while the saver runs is covered too, once its name is known.
        if (started_ && wantedName_.empty()) surface->Open(compositor_, layerShell_);
        outputs_.push_back(std::move(surface));
    }
}

// The name here is the registry's number for the global, not the output's text name that Wanted
// compares.
void LayerHost::HandleGlobalRemove(uint32_t name) {
    std::erase_if(outputs_, [name](const std::unique_ptr<OutputSurface>& o) { return o->RegistryName() == name; });
}

bool LayerHost::Wanted(const OutputSurface& output) const {
    return wantedName_.empty() || output.Name() == wantedName_;
}

// Connects, binds the globals, picks the outputs and waits until they have a size. The order
// matters, as each step uses what the events of the one before delivered; on failure it leaves a
// note and the caller discards the host.
bool LayerHost::Start() {
    signalFd_ = process::OpenQuitSignals();
    if (const char* name = std::getenv("SWAYLOCK_PLUGIN_OUTPUT_NAME")) wantedName_ = name;
    // wl_display_connect takes the connection that $WAYLAND_SOCKET passes first.
    display_ = wl_display_connect(nullptr);
    if (display_ == nullptr) {
        zarvo::Note("cannot connect to the Wayland compositor to draw the background on: %s", std::strerror(errno));
        return false;
    }
    registry_ = wl_display_get_registry(display_);
    // Two round trips are needed because HandleGlobal binds the outputs during the first, and the
    // events of those new objects can only follow in the second.
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // The globals, then the outputs' names.
    if (wl_display_roundtrip(display_) < 0 || wl_display_roundtrip(display_) < 0) {
        zarvo::Note("the Wayland compositor closed the connection");
        return false;
    }
    if (compositor_ == nullptr || shm_ == nullptr || layerShell_ == nullptr) {
        zarvo::Note("the Wayland compositor has no %s, which a background needs",
                    layerShell_ == nullptr   ? "layer shell (zwlr_layer_shell_v1)"
                    : compositor_ == nullptr ? "wl_compositor 4"
                                             : "wl_shm");
        return false;
    }
    // This has to wait for the names. Outputs that are not wanted are dropped before Open, so they
    // never get a surface.
    std::erase_if(outputs_, [this](const std::unique_ptr<OutputSurface>& o) { return !Wanted(*o); });
    if (outputs_.empty()) {
        if (wantedName_.empty()) zarvo::Note("the Wayland compositor has no output to draw on");
        else zarvo::Note("the Wayland compositor has no output named \"%s\"", wantedName_.c_str());
        return false;
    }
    for (auto& output : outputs_) output->Open(compositor_, layerShell_);
    // Until this is set, HandleGlobal only collects outputs and the loop above opens them; from
    // here on it opens new ones itself. Setting it before the round trips would open the first
    // outputs twice.
    started_ = true;
    const uint32_t begun = Now();
    while (
        !std::all_of(outputs_.begin(), outputs_.end(), [](const auto& o) { return o->Configured() || o->Closed(); })) {
        // Dispatch may return early for unrelated events, so the rest of the time is worked out
        // anew each turn: after 1200 ms, 3800 are left.
        const int32_t left = kConfigureWaitMs - static_cast<int32_t>(Elapsed(begun, Now()));
        if (left <= 0 || !Dispatch(left)) {
            zarvo::Note("the Wayland compositor did not size the background");
            return false;
        }
    }
    // The largest area wins, and the first output wins a tie. 2560x1440 (3686400 pixels) beats
    // 1920x1200 (2304000); the products are 64-bit so that they cannot overflow.
    Size largest = {0, 0};
    for (const auto& output : outputs_) {
        Size size = output->Dimensions();
        if (static_cast<int64_t>(size.width) * size.height > static_cast<int64_t>(largest.width) * largest.height)
            largest = size;
    }
    // Still zero when the outputs were closed or removed during the wait, since an empty list also
    // ends the loop above.
    if (largest.width <= 0) {
        zarvo::Note("the Wayland compositor closed the background");
        return false;
    }
    screen_ = largest;
    return true;
}

// Milliseconds of a clock that does not jump with the wall time, cut to 32 bits. It wraps after
// about 49.7 days, so compare times by their difference only.
uint32_t LayerHost::Now() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                 static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

// One turn of the event loop: sends what is queued, waits for the compositor or a quit signal, and
// runs the listeners. A timeout still returns true; false means that the connection is lost, and
// stays so. A negative timeout waits without limit.
bool LayerHost::Dispatch(int32_t timeoutMs) {
    if (disconnected_) return false;
    // Events already read are dispatched before the wait.
    while (wl_display_prepare_read(display_) != 0) {
        // The assignment marks the connection as lost and its negation returns false, here and
        // below.
        if (wl_display_dispatch_pending(display_) < 0) return !(disconnected_ = true);
    }
    // EAGAIN only means that the socket is full; the rest goes out with a later flush. After a
    // successful prepare_read, each path must either read or cancel, or a later read could wait
    // forever.
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display_);
        return !(disconnected_ = true);
    }
    pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {signalFd_, POLLIN, 0}};
    // Without a signal descriptor only the first entry is polled, and the second keeps the zero
    // revents it was given.
    int ready = poll(fds, signalFd_ >= 0 ? 2 : 1, timeoutMs);
    // Errors and hang-ups are read too, so that the read reports the lost connection.
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
        if (wl_display_read_events(display_) < 0) return !(disconnected_ = true);
    } else {
        // Taken on a timeout, on a failed poll and when only a signal came.
        wl_display_cancel_read(display_);
    }
    if (ready > 0 && (fds[1].revents & POLLIN) != 0 && quitSignal_ == 0)
        quitSignal_ = process::TakeQuitSignal(signalFd_);
    // Reading only queues the events; the listeners run here.
    if (wl_display_dispatch_pending(display_) < 0) return !(disconnected_ = true);
    return true;
}

// More than a query: it also destroys the outputs that the compositor has closed, and the host has
// ended when none is left.
bool LayerHost::Ended() {
    if (disconnected_ || quitSignal_ != 0) return true;
    std::erase_if(outputs_, [](const std::unique_ptr<OutputSurface>& o) { return o->Closed(); });
    return outputs_.empty();
}

// Returns when the deadline has come, when a frame is done, or when the host has ended and
// PollEvent has yet to report it. Other events only start another turn.
void LayerHost::Wait(bool hasDeadline, uint32_t deadline) {
    for (;;) {
        if (Ended() && !quitDelivered_) return;
        int32_t timeout = -1;
        if (hasDeadline) {
            // The signed difference survives the wrap of the clock: a deadline of 5 at time
            // 0xFFFFFFFB leaves 10 ms, and one already past comes out negative. It holds for
            // deadlines less than about 24 days away.
            timeout = static_cast<int32_t>(deadline - Now());
            if (timeout <= 0) return;
        }
        Dispatch(timeout);
        bool frameDone = false;
        // The call stands before the || so that every output is asked; the other way round, the
        // first finished frame would skip the rest.
        for (auto& output : outputs_) frameDone = output->TakeFrameDone() || frameDone;
        // Comes before the return, so that changes noted while an output was waiting get their
        // turn even if the caller brings no new frame.
        PresentDue();
        if (frameDone) return;  // the presenter may hand over the next frame
    }
}

// Hands out Quit a single time, whether the cause was a signal, a lost connection or the last
// output closing.
bool LayerHost::PollEvent(Event& event) {
    if (!quitDelivered_ && Ended()) {
        quitDelivered_ = true;
        event = {.kind = EventKind::Quit};
        return true;
    }
    return false;  // a background takes no input
}

// One output ready for a frame is enough, so a slow one does not hold up the others. With no
// outputs it is false.
bool LayerHost::FrameDue() {
    return std::any_of(outputs_.begin(), outputs_.end(), [](const auto& o) { return !o->WaitingForFrame(); });
}

// There is one picture for all outputs, 32 bits a pixel, so a row of 640 pixels takes 2560 bytes.
// The address given out holds until the framebuffer is made again or destroyed.
bool LayerHost::CreateFramebuffer(SurfaceId id, Size size, Framebuffer& buffer) {
    if (id != kScreenSurface || size.width <= 0 || size.height <= 0) return false;
    pixels_.assign(static_cast<size_t>(size.width) * static_cast<size_t>(size.height), 0);
    // From here the size is the picture's own, which need not be the largest output that Start
    // found.
    screen_ = size;
    buffer = {kXrgb8888, pixels_.data(), size.width * 4};
    return true;
}

void LayerHost::UpdateFramebuffer(SurfaceId id, const FramebufferUpdate& update) {
    if (id != kScreenSurface) return;
    // Each output notes the rectangles for itself, as they may present at different times.
    for (auto& output : outputs_) output->NoteChanged(update.rects);
    PresentDue();
    // Sends the requests now instead of at the next Dispatch.
    wl_display_flush(display_);
}

void LayerHost::DestroyFramebuffer(SurfaceId id) {
    // With no pixels, PresentDue does nothing until a framebuffer is made again.
    if (id == kScreenSurface) pixels_ = {};
}

// Called after each update and on each turn of Wait, so it must cope with having no picture yet.
void LayerHost::PresentDue() {
    if (pixels_.empty()) return;
    for (auto& output : outputs_) output->Present(shm_, pixels_.data(), screen_);
}

}  // namespace zarvo::host::wayland
