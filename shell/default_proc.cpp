// The saver window's default message handling: what ends the saver (keys, clicks, a mouse
// movement of more than 3 pixels, deactivation far from the reference position), the password
// check before it closes, the hidden cursor, and the system commands it refuses.
#include "shell/shell.h"

int16_t cursorLatched = 0;
POINT latchedCursor = {0, 0};
int16_t closeInProgress = 0;

namespace {

// A movement of more than this many pixels (horizontal plus vertical) from the reference is
// taken for the user's.
constexpr int16_t kMovementTolerance = 3;
constexpr WPARAM kSystemCommandMask = 0xFFF0;

int16_t Distance16(int16_t a, int16_t b) {
    const auto difference = static_cast<int16_t>(a - b);
    return static_cast<int16_t>(difference < 0 ? -difference : difference);
}

LRESULT CloseAttempt(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Input that arrives while the prompt is up, or after WM_CLOSE was posted, is swallowed.
    if (closeInProgress) return 0;
    closeInProgress = 1;
    if (CheckSaverPassword(saverWindow)) {
        PostMessage(hwnd, WM_CLOSE, 0, 0);
    } else {
        closeInProgress = 0;
        SetFocus(hwnd);
        if (message == WM_MOUSEMOVE) cursorLatched = 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The message's own coordinates are not used: the cursor position is read afresh.
LRESULT MovementTest(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    POINT p;
    GetCursorPos(&p);
    if (!cursorLatched) {
        latchedCursor = p;
        cursorLatched = 1;
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    const auto moved = static_cast<int16_t>(Distance16(p.x, latchedCursor.x) + Distance16(p.y, latchedCursor.y));
    if (moved <= kMovementTolerance) return DefWindowProc(hwnd, message, wParam, lParam);
    return CloseAttempt(hwnd, message, wParam, lParam);
}

// Moves the cursor a pixel diagonally and back up, so that the click shows no trace of the
// cursor; at the bottom-right edge, where it cannot move, it goes left instead.
void NudgeCursor() {
    POINT p;
    GetCursorPos(&p);
    ++p.x;
    ++p.y;
    SetCursorPos(p.x, p.y);
    POINT q;
    GetCursorPos(&q);
    if (q.x != p.x && q.y != p.y) p.x = static_cast<int16_t>(p.x - 2);
    p.y = static_cast<int16_t>(p.y - 2);
    SetCursorPos(p.x, p.y);
}

}  // namespace

LRESULT DefaultSaverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY: PostQuitMessage(0); break;
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
            if (wParam == 0) return MovementTest(hwnd, message, wParam, lParam);
            break;
        case WM_SETCURSOR: SetCursor(0); break;
        case WM_NCACTIVATE:
            // Staying active keeps other windows from coming up over the saver; only the prompt
            // of a close attempt may take the activation.
            if (wParam == 0 && !closeInProgress) return 0;
            break;
        case WM_SYSCOMMAND:
            // The low four bits of a system command are the system's own; a Close with any of
            // them set must not reach DefWindowProc either, or it would close the saver without
            // the password check.
            if ((wParam & kSystemCommandMask) == SC_SCREENSAVE || (wParam & kSystemCommandMask) == SC_CLOSE) return 0;
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: return CloseAttempt(hwnd, message, wParam, lParam);
        case WM_MOUSEMOVE: return MovementTest(hwnd, message, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: NudgeCursor(); return CloseAttempt(hwnd, message, wParam, lParam);
        default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL CheckSaverPassword(HWND window) {
    const HINSTANCE instance = GetWindowWord(window, GWW_HINSTANCE);
    if (ReadSaverSetting(protectedKeyName, 0) == 0) return TRUE;
    FARPROC prompt = MakeProcInstance(ToFarProc(DLGGETPASSWORD), instance);
    if (prompt == nullptr) return FALSE;
    const int16_t result = DialogBox(instance, MAKEINTRESOURCE(kPasswordDialogId), window, prompt);
    FreeProcInstance(prompt);
    return result == 1;
}
