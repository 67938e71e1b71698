// GetSystemMenu and EnableMenuItem for the Close command. A window's system menu becomes a
// copy of its own at the first GetSystemMenu(window, FALSE); GetSystemMenu(window, TRUE) throws
// the copy away, so the standard menu, with Close enabled, is back.
#include "user/dialog/system_menu.h"

#include "core/handles.h"
#include "core/reset_steps.h"
#include "user/window/window.h"

namespace zarvo::user {

SystemMenuState& SystemMenus() {
    static SystemMenuState state;
    return state;
}

namespace {

SystemMenu* MenuOfWindow(HWND window) {
    for (auto& menu : SystemMenus().menus) {
        if (menu->window == window) return menu.get();
    }
    return nullptr;
}

}  // namespace

bool IsCloseDisabled(HWND window) {
    const SystemMenu* menu = MenuOfWindow(window);
    return menu != nullptr && menu->closeDisabled;
}

void ForgetSystemMenu(HWND window) {
    auto& menus = SystemMenus().menus;
    for (const auto& menu : menus) {
        if (menu->window == window) core::Handles().Remove(menu->handle);
    }
    std::erase_if(menus, [window](const auto& m) { return m->window == window; });
}

// Frees every menu handle (the layer's reset).
void ResetSystemMenus() {
    for (const auto& menu : SystemMenus().menus) core::Handles().Remove(menu->handle);
    SystemMenus() = {};
}
const core::ResetStep kSystemMenusStep(core::ResetLayer::User, ResetSystemMenus);

}  // namespace zarvo::user

using namespace zarvo::user;

HMENU GetSystemMenu(HWND window, BOOL revert) {
    Window* w = Find(window, false);
    if (w == nullptr) return 0;
    if (revert) {
        ForgetSystemMenu(window);
        return 0;
    }
    if (SystemMenu* menu = MenuOfWindow(window)) return menu->handle;
    if ((w->style & WS_SYSMENU) == 0) return 0;
    auto menu = std::make_unique<SystemMenu>();
    menu->window = window;
    menu->handle = zarvo::core::Handles().Add(zarvo::core::HandleKind::Menu, menu.get());
    if (menu->handle == 0) return 0;
    HMENU handle = menu->handle;
    SystemMenus().menus.push_back(std::move(menu));
    return handle;
}

// Only the Close command exists in a system menu of this layer; the result is the command's
// previous state (MF_ENABLED or MF_GRAYED), -1 for a command or menu that does not exist.
BOOL EnableMenuItem(HMENU handle, UINT id, UINT flags) {
    auto* menu = zarvo::core::Handles().Get<SystemMenu>(handle, zarvo::core::HandleKind::Menu);
    if (menu == nullptr || (flags & 0x0400) != 0 || (id & 0xFFF0) != SC_CLOSE) return -1;  // MF_BYPOSITION
    const BOOL previous = menu->closeDisabled ? static_cast<BOOL>(MF_GRAYED) : static_cast<BOOL>(MF_ENABLED);
    menu->closeDisabled = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    return previous;
}
