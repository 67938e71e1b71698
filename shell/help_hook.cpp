// The help key: F1 in any of the program's dialogs becomes the program's registered message
// helpMessage, posted to the dialog's top-level window; the dialogs that offer help answer it.
#include "shell/shell.h"

LRESULT HELPMESSAGEFILTERHOOKFUNCTION(int16_t code, WPARAM wParam, LPARAM lParam) {
    if (code < 0) return DefHookProc(code, wParam, lParam, &previousHook);
    // Menus, message boxes and the other filter contexts keep F1 for themselves.
    if (code > MSGF_DIALOGBOX) return 0;

    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_F1) return DefHookProc(code, wParam, lParam, &previousHook);

    // From the control with the focus up to the dialog itself.
    HWND window = msg->hwnd;
    while (GetWindowLong(window, GWL_STYLE) & WS_CHILD) {
        const HWND parent = GetWindowWord(window, GWW_HWNDPARENT);
        if (parent == 0) break;
        window = parent;
    }
    PostMessage(window, helpMessage, 0, 0);
    return 1;
}
