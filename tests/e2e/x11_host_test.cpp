// The X11 host's run-mode window under a window manager: with one monitor it asks for the
// window manager's full screen, with several it spans them as one borderless window.
#include "saver_fixture.h"
#include "waiting.h"

// After GoogleTest (through the fixture), whose names X's macros (None) would change.
#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace e2e {
namespace {

constexpr milliseconds kDrawBound = Scaled(milliseconds{5000});

struct Monitor {
    const char* name;
    int x, y, width, height;
};

// Adds monitors to the server's (RandR 1.5), beside the one of its whole screen.
void AddMonitors(Display* display, Window root, const std::vector<Monitor>& monitors) {
    for (const Monitor& m : monitors) {
        XRRMonitorInfo* info = XRRAllocateMonitor(display, 0);
        info->name = XInternAtom(display, m.name, False);
        info->x = m.x;
        info->y = m.y;
        info->width = m.width;
        info->height = m.height;
        info->mwidth = m.width / 4;
        info->mheight = m.height / 4;
        XRRSetMonitor(display, root, info);
        XRRFreeMonitors(info);
    }
    XSync(display, False);
}

// The 32-bit items of a window's property.
std::vector<unsigned long> Property(Display* display, Window window, const char* name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr) XFree(data);
    return items;
}

// The window the window manager manages for process pid; 0 when there is none (yet).
Window ManagedWindowOf(Display* display, Window root, pid_t pid) {
    for (unsigned long window : Property(display, root, "_NET_CLIENT_LIST", XA_WINDOW)) {
        const std::vector<unsigned long> owner = Property(display, window, "_NET_WM_PID", XA_CARDINAL);
        if (!owner.empty() && owner[0] == static_cast<unsigned long>(pid)) return window;
    }
    return 0;
}

struct Layout {
    const char* name;
    std::vector<Monitor> added;
    bool fullScreen;
};

TEST_F(SaverOnX, TheRunModeWindowIsFullScreenOnOneMonitorAndSpansSeveral) {
    ASSERT_TRUE(StartWindowManager());
    const Layout layouts[] = {
        {"one monitor", {}, true},
        {"two monitors side by side", {{"left", 0, 0, 640, 720}, {"right", 640, 0, 640, 720}}, false},
    };
    const Atom fullScreen = XInternAtom(x.display(), "_NET_WM_STATE_FULLSCREEN", False);
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        AddMonitors(x.display(), x.root(), layout.added);
        const pid_t saver = Start({"/s"}, {"ZARVO_HOST=x11"});
        ASSERT_TRUE(WaitUntilDrawn(x.root(), kDrawBound));
        Window window = 0;
        ASSERT_TRUE(
            WaitUntil([&] { return (window = ManagedWindowOf(x.display(), x.root(), saver)) != 0; }, kDrawBound));
        const std::vector<unsigned long> state = Property(x.display(), window, "_NET_WM_STATE", XA_ATOM);
        EXPECT_EQ(std::find(state.begin(), state.end(), fullScreen) != state.end(), layout.fullScreen);
        XWindowAttributes attributes;
        ASSERT_NE(XGetWindowAttributes(x.display(), window, &attributes), 0);
        int left = -1, top = -1;
        Window child = 0;
        XTranslateCoordinates(x.display(), window, x.root(), 0, 0, &left, &top, &child);
        EXPECT_EQ(std::vector<int>({left, top, attributes.width, attributes.height}),
                  std::vector<int>({0, 0, 1280, 720}));
        Kill(saver);
        started.erase(std::find(started.begin(), started.end(), saver));
    }
}

}  // namespace
}  // namespace e2e
