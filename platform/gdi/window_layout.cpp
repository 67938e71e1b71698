// The answers USER installs, and the ones that stand in before it does: no windows.
#include "gdi/window_layout.h"

namespace zarvo::gdi {

namespace {

WindowLayout& Installed() {
    static WindowLayout layout = {
        .drawArea = [](HWND, bool, DrawArea&) { return false; },
        .clientRectOnScreen = [](HWND, RECT&) { return false; },
        .setupModeRect = [](HWND, RECT&) { return false; },
        .visibleTopLevels = [](std::vector<ShownTopLevel>& windows) { windows.clear(); },
    };
    return layout;
}

}  // namespace

void SetWindowLayout(const WindowLayout& layout) { Installed() = layout; }

const WindowLayout& TheWindowLayout() { return Installed(); }

}  // namespace zarvo::gdi
