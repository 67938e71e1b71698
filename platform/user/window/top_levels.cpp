// Telling a host that shows each top-level window on its own (the display host's setup mode,
// through its desktop windows) which top-level windows are on the screen, so that it can follow
// them: each one's client area,
// text and the frame its style asks for, since there the desktop's window manager draws the
// frame and the title (or, where none runs, the whole window with our own frame). The list is
// sent only when it differs from the one sent last.
#include <vector>

#include "host/desktop_windows.h"
#include "host/host.h"
#include "user/window/frame.h"
#include "user/window/window.h"

namespace zarvo::user {

void ReportTopLevels() {
    WindowState& ws = Windows();
    host::DesktopWindows* desktop = host::Installed() ? host::Current().Desktop() : nullptr;
    if (desktop == nullptr) return;
    std::vector<ReportedTopLevel> now;
    for (HWND handle : ws.topLevels) {
        Window* window = Find(handle, false);
        if (window == nullptr || window->destroying || (window->style & WS_VISIBLE) == 0) continue;
        RECT shown;
        SetupModeRect(handle, shown);
        const DWORD style = window->style;
        const host::FrameParts frame = {.caption = HasCaption(style),
                                        .systemMenu = (style & WS_SYSMENU) != 0,
                                        .minimize = (style & WS_MINIMIZEBOX) != 0,
                                        .maximize = (style & WS_MAXIMIZEBOX) != 0,
                                        .sizing = (style & WS_THICKFRAME) != 0};
        now.push_back({handle, shown, window->text, window->owner, (style & WS_DISABLED) == 0,
                       handle == GetActiveWindow(), frame});
    }
    if (now == ws.reportedTopLevels) return;
    ws.reportedTopLevels = std::move(now);
    std::vector<host::TopLevelWindow> list;
    list.reserve(ws.reportedTopLevels.size());
    for (const ReportedTopLevel& w : ws.reportedTopLevels) {
        list.push_back({.handle = w.handle,
                        .x = w.rect.left,
                        .y = w.rect.top,
                        .width = w.rect.right - w.rect.left,
                        .height = w.rect.bottom - w.rect.top,
                        .title = w.title,
                        .owner = w.owner,
                        .enabled = w.enabled,
                        .active = w.active,
                        .frame = w.frame});
    }
    desktop->TopLevelWindowsChanged(list);
}

}  // namespace zarvo::user
