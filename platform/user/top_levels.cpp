// Telling the host which top-level windows are on the screen, so that a host that shows each
// of them on its own (the display host's setup mode) can follow them. The list is sent only
// when it differs from the one sent last.
#include <vector>

#include "host/host.h"
#include "user/user_state.h"

namespace zarvo::user {

void ReportTopLevels() {
    if (!host::Installed()) return;
    State& s = S();
    std::vector<ReportedTopLevel> now;
    for (HWND handle : s.topLevels) {
        Window* window = Find(handle, false);
        if (window == nullptr || window->destroying || (window->style & WS_VISIBLE) == 0) continue;
        now.push_back({handle, window->rect, window->text, window->owner, (window->style & WS_DISABLED) == 0});
    }
    if (now == s.reportedTopLevels) return;
    s.reportedTopLevels = std::move(now);
    std::vector<host::TopLevelWindow> list;
    list.reserve(s.reportedTopLevels.size());
    for (const ReportedTopLevel& w : s.reportedTopLevels) {
        list.push_back({.handle = w.handle,
                        .x = w.rect.left,
                        .y = w.rect.top,
                        .width = w.rect.right - w.rect.left,
                        .height = w.rect.bottom - w.rect.top,
                        .title = w.title,
                        .owner = w.owner,
                        .enabled = w.enabled});
    }
    host::Current().TopLevelWindowsChanged(list);
}

}  // namespace zarvo::user
