// USER: window classes and windows, the message queue and loop, timers, the message-filter hook,
// the cursor, focus and activation, dialogs, message boxes and help.
//
// One thread. GetMessage returns posted messages first, then input from the host, then a
// WM_TIMER for a due timer (synthesised only when nothing else is queued, at most one pending
// per timer); when nothing is due it sleeps on the host until input arrives or the next timer
// is due. Timers fire no more often than the timer resolution, 55 ms unless ZARVO_TIMER_MS says
// otherwise.
#pragma once

#include "win/types.h"

// --- Messages ---------------------------------------------------------------------------------

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
constexpr UINT WM_NCMBUTTONUP = 0x00A8;
constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_USER = 0x0400;

// WM_SYSCOMMAND codes.
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_NEXTWINDOW = 0xF040;
constexpr WPARAM SC_PREVWINDOW = 0xF050;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_MOUSEMENU = 0xF090;  // the system menu, opened by the pointer on its box
constexpr WPARAM SC_KEYMENU = 0xF100;    // the system menu, opened by Alt+Space (lParam the key)
constexpr WPARAM SC_TASKLIST = 0xF130;
constexpr WPARAM SC_SCREENSAVE = 0xF140;
constexpr WPARAM SC_HOTKEY = 0xF150;

// WM_ACTIVATE states.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// Key state bits of mouse messages' wParam.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// --- Virtual keys -----------------------------------------------------------------------------

constexpr WPARAM VK_LBUTTON = 0x01;
constexpr WPARAM VK_RBUTTON = 0x02;
constexpr WPARAM VK_MBUTTON = 0x04;
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
constexpr WPARAM VK_MENU = 0x12;
constexpr WPARAM VK_CAPITAL = 0x14;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_NEXT = 0x22;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_F1 = 0x70;
constexpr WPARAM VK_F4 = 0x73;
constexpr WPARAM VK_F10 = 0x79;
constexpr WPARAM VK_NUMLOCK = 0x90;
constexpr WPARAM VK_SCROLL = 0x91;
// Letters and digits are their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).

// --- Classes and windows ----------------------------------------------------------------------

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_SAVEBITS = 0x0800;

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;  // on a top-level window, where WS_TABSTOP means nothing
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;  // on a top-level window, where WS_GROUP means nothing
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD DS_MODALFRAME = 0x00000080;

constexpr int16_t GWL_WNDPROC = -4;
constexpr int16_t GWW_HINSTANCE = -6;
constexpr int16_t GWW_HWNDPARENT = -8;
constexpr int16_t GWW_ID = -12;
constexpr int16_t GWL_STYLE = -16;
constexpr int16_t GWL_EXSTYLE = -20;

constexpr int16_t SW_HIDE = 0;
constexpr int16_t SW_SHOWNORMAL = 1;
constexpr int16_t SW_SHOW = 5;
constexpr int16_t SW_SHOWNA = 8;  // shown as it is, without taking the activation

constexpr int16_t SM_CXSCREEN = 0;
constexpr int16_t SM_CYSCREEN = 1;
constexpr int16_t SM_CYCAPTION = 4;
constexpr int16_t SM_CXBORDER = 5;
constexpr int16_t SM_CYBORDER = 6;
constexpr int16_t SM_CXDLGFRAME = 7;
constexpr int16_t SM_CYDLGFRAME = 8;
constexpr int16_t SM_CXICON = 11;
constexpr int16_t SM_CYICON = 12;
constexpr int16_t SM_CXCURSOR = 13;
constexpr int16_t SM_CYCURSOR = 14;
constexpr int16_t SM_CXFRAME = 32;
constexpr int16_t SM_CYFRAME = 33;
constexpr int16_t SM_CXSIZE = 30;
constexpr int16_t SM_CYSIZE = 31;
constexpr int16_t SM_PENWINDOWS = 41;

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int16_t cbClsExtra;
    int16_t cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// What WM_NCCREATE and WM_CREATE carry in lParam.
struct CREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int16_t cy;
    int16_t cx;
    int16_t y;
    int16_t x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

// WM_NCHITTEST's answers (WM_SETCURSOR carries one in the low word of lParam, the
// WM_NC*BUTTON* messages in wParam).
constexpr int16_t HTERROR = -2;
constexpr int16_t HTTRANSPARENT = -1;
constexpr int16_t HTNOWHERE = 0;
constexpr int16_t HTCLIENT = 1;
constexpr int16_t HTCAPTION = 2;
constexpr int16_t HTSYSMENU = 3;
constexpr int16_t HTBORDER = 18;

// Returns the class atom, 0 when the class exists already for this instance or cannot be made.
ATOM RegisterClass(const WNDCLASS* wndClass);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
// Sends WM_NCCREATE and WM_CREATE; a WM_CREATE result of -1 destroys the window and returns 0.
// A window created WS_VISIBLE is shown at once, which sends its first WM_ERASEBKGND.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int16_t x, int16_t y,
                    int16_t width, int16_t height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int16_t x, int16_t y, int16_t width, int16_t height,
                  HWND parent, HMENU menu, HINSTANCE instance, void* param);
// Sends WM_DESTROY to the window and then to its children, then WM_NCDESTROY; kills its timers.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL ShowWindow(HWND window, int16_t command);
BOOL IsWindowVisible(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL MoveWindow(HWND window, int16_t x, int16_t y, int16_t width, int16_t height, BOOL repaint);
// The client area, at 0, 0; the window rectangle (frame included) in screen coordinates.
void GetClientRect(HWND window, LPRECT rect);
void GetWindowRect(HWND window, LPRECT rect);
// Grows a client rectangle into the window rectangle that a window of that style needs: its
// border, caption and frame (WS_BORDER, WS_CAPTION, WS_DLGFRAME, WS_THICKFRAME; with
// AdjustWindowRectEx also WS_EX_DLGMODALFRAME). The layer has no menu bars: menu is ignored.
// A dialog's DS_MODALFRAME becomes WS_EX_DLGMODALFRAME when the dialog is made: for other
// windows that bit of the style is their class's own.
void AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
void AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
// A point of the window's client area on the screen, and back.
void ClientToScreen(HWND window, LPPOINT point);
void ScreenToClient(HWND window, LPPOINT point);
// True when the point lies in the rectangle, its right and bottom edges excluded.
BOOL PtInRect(const RECT* rect, POINT point);
// GWW_HINSTANCE, GWW_HWNDPARENT (the parent of a child, the owner of a top-level window),
// GWW_ID, GWL_STYLE, GWL_EXSTYLE, or the window's extra bytes at a non-negative offset; 0 for
// anything else (GWL_WNDPROC among them: a procedure address does not fit a LONG here).
WORD GetWindowWord(HWND window, int16_t index);
LONG GetWindowLong(HWND window, int16_t index);
LONG SetWindowLong(HWND window, int16_t index, LONG value);
void SetWindowText(HWND window, LPCSTR text);
int16_t GetWindowText(HWND window, LPSTR buffer, int16_t size);
HWND GetParent(HWND window);
HWND GetDesktopWindow();
int16_t GetSystemMetrics(int16_t index);

// --- Painting ---------------------------------------------------------------------------------

// What BeginPaint hands the painting code: the DC, whether the background still needs erasing
// (WM_ERASEBKGND returned 0), and the bounds of the area to paint, in client coordinates.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// Adds rect (the whole client area for NULL) to the window's update region; with erase the
// background is erased before the paint.
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// Takes rect (the whole client area for NULL) out of the window's update region.
void ValidateRect(HWND window, const RECT* rect);
// The bounds of the update region in client coordinates (empty when there is none); FALSE when
// the region is empty. With erase a pending WM_ERASEBKGND is sent first.
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
// A DC that draws only in the update region, which is then validated; a pending WM_ERASEBKGND
// is sent first. EndPaint releases the DC.
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);
// Sends WM_PAINT at once when the window's update region is not empty.
void UpdateWindow(HWND window);

// --- The queue --------------------------------------------------------------------------------

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// FALSE for WM_QUIT, TRUE for any other message.
BOOL GetMessage(LPMSG msg, HWND window, UINT first, UINT last);
// Turns a WM_KEYDOWN (WM_SYSKEYDOWN) that carries a character into a posted WM_CHAR (WM_SYSCHAR).
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int16_t exitCode);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(FARPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A message number 0xC000..0xFFFF for name (the same number for the same name, without regard
// to case); 0 on failure.
UINT RegisterWindowMessage(LPCSTR name);

// --- Timers -----------------------------------------------------------------------------------

// With a window: returns non-zero on success (also for identifier 0); a second SetTimer with the
// same window and identifier replaces the first. Without a window: returns a new identifier.
// The interval is at least the timer resolution; the next WM_TIMER is due one interval after the
// last one was taken from the queue (wParam the identifier, lParam the TIMERPROC or 0).
// For identifier 0 the result is a stand-in: the highest value that no other timer of the
// window uses as its identifier (0xFFFF unless taken), and the same again when the timer is
// replaced; KillTimer(window, result) kills that timer, as KillTimer(window, 0) does. WM_TIMER
// still carries identifier 0. 0 when the timer cannot be made.
UINT SetTimer(HWND window, UINT id, UINT elapseMs, TIMERPROC proc);
// Kills the window's timer with that identifier, else its identifier-0 timer whose stand-in
// the value is; FALSE when there is none.
BOOL KillTimer(HWND window, UINT id);

// --- Hooks ------------------------------------------------------------------------------------

constexpr int16_t WH_MSGFILTER = -1;
constexpr int16_t MSGF_DIALOGBOX = 0;
constexpr int16_t MSGF_MESSAGEBOX = 1;
constexpr int16_t MSGF_MENU = 2;

// Installs hook at the head of the chain and returns the previous head (the value that the hook
// passes to DefHookProc).
FARPROC SetWindowsHook(int16_t kind, FARPROC hook);
BOOL UnhookWindowsHook(int16_t kind, FARPROC hook);
// Calls the next hook of the chain whose head is *next; 0 when there is none.
LRESULT DefHookProc(int16_t code, WPARAM wParam, LPARAM lParam, FARPROC* next);
// Runs the WH_MSGFILTER chain with msg; TRUE when a hook consumed it.
BOOL CallMsgFilter(LPMSG msg, int16_t code);

// --- Cursor, focus and activation -------------------------------------------------------------

void GetCursorPos(LPPOINT point);
void SetCursorPos(int16_t x, int16_t y);
HCURSOR SetCursor(HCURSOR cursor);
int16_t ShowCursor(BOOL show);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
// Draws a 32 x 32 icon with its top-left corner at x, y of dc.
BOOL DrawIcon(HDC dc, int16_t x, int16_t y, HICON icon);
inline LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline LPCSTR IDI_HAND = MAKEINTRESOURCE(32513);
inline LPCSTR IDI_QUESTION = MAKEINTRESOURCE(32514);
inline LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCE(32515);
inline LPCSTR IDI_ASTERISK = MAKEINTRESOURCE(32516);
inline LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);

HWND SetFocus(HWND window);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);

// --- Capture, key state, caret ----------------------------------------------------------------

// Every pointer message goes to window, wherever the pointer is, until ReleaseCapture (or the
// window is hidden or destroyed, or the program loses the focus). Returns the window that had
// the capture before.
HWND SetCapture(HWND window);
void ReleaseCapture();
HWND GetCapture();
// The state of a key as of the latest input message taken from the queue: negative while it
// is down, the low bit toggled by every press (meaningful for VK_CAPITAL, VK_NUMLOCK,
// VK_SCROLL). VK_LBUTTON, VK_RBUTTON and VK_MBUTTON are the mouse buttons.
int16_t GetKeyState(int16_t vk);
// The state of a key now: negative while it is down, the low bit set when it was pressed since
// the previous GetAsyncKeyState of that key.
int16_t GetAsyncKeyState(int16_t vk);

// One caret for the program: a width x height rectangle (bitmap 1: a grey one) in window's
// client area, inverted on and off every blink time. It starts hidden: ShowCaret undoes one
// HideCaret (or the creation), and the caret blinks while nothing keeps it hidden.
void CreateCaret(HWND window, HBITMAP bitmap, int16_t width, int16_t height);
void DestroyCaret();
void HideCaret(HWND window);
void ShowCaret(HWND window);
void SetCaretPos(int16_t x, int16_t y);
void GetCaretPos(LPPOINT point);
void SetCaretBlinkTime(UINT ms);
UINT GetCaretBlinkTime();

// --- Drawing that USER provides ---------------------------------------------------------------

// Inverts the rectangle's pixels (right and bottom edges excluded).
void InvertRect(HDC dc, const RECT* rect);
// The dotted outline of the rectangle, drawn by inverting pixels: drawing it again removes it.
void DrawFocusRect(HDC dc, const RECT* rect);

constexpr int16_t COLOR_SCROLLBAR = 0;
constexpr int16_t COLOR_BACKGROUND = 1;
constexpr int16_t COLOR_ACTIVECAPTION = 2;
constexpr int16_t COLOR_INACTIVECAPTION = 3;
constexpr int16_t COLOR_MENU = 4;
constexpr int16_t COLOR_WINDOW = 5;
constexpr int16_t COLOR_WINDOWFRAME = 6;
constexpr int16_t COLOR_MENUTEXT = 7;
constexpr int16_t COLOR_WINDOWTEXT = 8;
constexpr int16_t COLOR_CAPTIONTEXT = 9;
constexpr int16_t COLOR_ACTIVEBORDER = 10;
constexpr int16_t COLOR_INACTIVEBORDER = 11;
constexpr int16_t COLOR_APPWORKSPACE = 12;
constexpr int16_t COLOR_HIGHLIGHT = 13;
constexpr int16_t COLOR_HIGHLIGHTTEXT = 14;
constexpr int16_t COLOR_BTNFACE = 15;
constexpr int16_t COLOR_BTNSHADOW = 16;
constexpr int16_t COLOR_GRAYTEXT = 17;
constexpr int16_t COLOR_BTNTEXT = 18;
constexpr int16_t COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int16_t COLOR_BTNHIGHLIGHT = 20;
// The colour of a part of the screen in the classic scheme; 0 (black) for an unknown index.
COLORREF GetSysColor(int16_t index);

// Sounds an alert (-1 or one of the MB_ICON* types): the layer sounds nothing, but keeps what
// it was asked for.
void MessageBeep(UINT type);

// --- Buttons and statics ----------------------------------------------------------------------
// The layer's own window classes "BUTTON" and "STATIC" (found by any program, in any letter
// case). A button tells its parent of a click with WM_COMMAND (wParam its id, lParam
// MAKELONG(button, BN_CLICKED)); both ask the parent for their background with WM_CTLCOLOR
// (wParam the DC, lParam MAKELONG(control, CTLCOLOR_*)), whose answer is a brush.

// Button kinds, the low four bits of a button's style.
constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_CHECKBOX = 0x02;
constexpr DWORD BS_AUTOCHECKBOX = 0x03;
constexpr DWORD BS_RADIOBUTTON = 0x04;
constexpr DWORD BS_3STATE = 0x05;
constexpr DWORD BS_AUTO3STATE = 0x06;
constexpr DWORD BS_GROUPBOX = 0x07;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
constexpr DWORD BS_LEFTTEXT = 0x20;  // the text on the left of a check box's box or a radio's circle

constexpr UINT BM_GETSTATE = WM_USER + 2;
constexpr UINT BM_SETSTATE = WM_USER + 3;
constexpr UINT BM_SETSTYLE = WM_USER + 4;
// BM_GETCHECK's and BM_GETSTATE's check state, and BM_GETSTATE's other bits.
constexpr UINT BST_UNCHECKED = 0x0000;
constexpr UINT BST_CHECKED = 0x0001;
constexpr UINT BST_INDETERMINATE = 0x0002;  // three-state boxes only
constexpr UINT BST_PUSHED = 0x0004;
constexpr UINT BST_FOCUS = 0x0008;

constexpr WORD BN_CLICKED = 0;

// Static kinds, the low four bits of a static's style; SS_NOPREFIX shows "&" as it is.
constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_BLACKRECT = 0x04;
constexpr DWORD SS_GRAYRECT = 0x05;
constexpr DWORD SS_WHITERECT = 0x06;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_GRAYFRAME = 0x08;
constexpr DWORD SS_WHITEFRAME = 0x09;
constexpr DWORD SS_SIMPLE = 0x0B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
constexpr DWORD SS_NOPREFIX = 0x80;

constexpr UINT STM_GETICON = WM_USER + 1;

// --- Dialogs, message boxes, help -------------------------------------------------------------
// Modal dialogs built from the templates each program registers with its resources
// (zarvo::DialogTemplate in zarvo/platform.h).

constexpr WPARAM IDOK = 1;
constexpr WPARAM IDCANCEL = 2;

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr UINT STM_SETICON = WM_USER + 0;
constexpr UINT EM_LIMITTEXT = WM_USER + 21;
constexpr UINT BM_GETCHECK = WM_USER + 0;
constexpr UINT BM_SETCHECK = WM_USER + 1;

constexpr int16_t SB_CTL = 2;
constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_ENDSCROLL = 8;

constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BYCOMMAND = 0x0000;

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;

// --- Edits and scroll bars --------------------------------------------------------------------
// The "EDIT" (single line) and "SCROLLBAR" control classes, which the layer registers itself.
// Both tell their parent what they draw with by WM_CTLCOLOR (wParam the DC, lParam
// MAKELONG(control, CTLCOLOR_EDIT or CTLCOLOR_SCROLLBAR), the answer a brush; 0 takes the
// classic colours). An edit notifies its parent by WM_COMMAND (wParam its id, lParam
// MAKELONG(control, EN_ code)); a scroll bar by WM_HSCROLL or WM_VSCROLL (wParam the SB_ code,
// lParam MAKELONG(thumb position, control)).

constexpr UINT WM_VSCROLL = 0x0115;

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_READONLY = 0x0800;

// EM_GETSEL returns MAKELONG(start, end); EM_SETSEL takes lParam MAKELONG(start, end), where
// (0, -1) selects everything and a start of -1 takes the selection away, and wParam TRUE to
// leave the view where it is. EM_LIMITTEXT's 0 lifts the limit to 32766 (30000 at creation);
// text set by WM_SETTEXT is never cut to it.
constexpr UINT EM_GETSEL = WM_USER + 0;
constexpr UINT EM_SETSEL = WM_USER + 1;
constexpr UINT EM_GETMODIFY = WM_USER + 8;
constexpr UINT EM_SETMODIFY = WM_USER + 9;
constexpr UINT EM_REPLACESEL = WM_USER + 18;

constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_ERRSPACE = 0x0500;
constexpr WORD EN_MAXTEXT = 0x0501;

constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

// --- The dialog manager -----------------------------------------------------------------------

namespace zarvo {
struct DialogTemplate;
}

constexpr UINT WM_CTLCOLOR = 0x0019;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_GETDLGCODE = 0x0087;

// Dialog styles.
constexpr DWORD DS_ABSALIGN = 0x0001;  // the template's position is on the screen, not in the owner
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_LOCALEDIT = 0x0020;
constexpr DWORD DS_SETFONT = 0x0040;  // the template names the dialog's font
constexpr DWORD DS_NOIDLEMSG = 0x0100;

// What a control answers to WM_GETDLGCODE: the keys it keeps and the kind it is.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// The high word of WM_CTLCOLOR's lParam: the kind of control that asks for its brush.
constexpr WORD CTLCOLOR_MSGBOX = 0;
constexpr WORD CTLCOLOR_EDIT = 1;
constexpr WORD CTLCOLOR_LISTBOX = 2;
constexpr WORD CTLCOLOR_BTN = 3;
constexpr WORD CTLCOLOR_DLG = 4;
constexpr WORD CTLCOLOR_SCROLLBAR = 5;
constexpr WORD CTLCOLOR_STATIC = 6;

// DM_GETDEFID's answer carries this in its high word when there is a default button.
constexpr WORD DC_HASDEFID = 0x534B;

// Runs the dialog template of instance (by number or name) modally: the owner is disabled while
// it runs, every other window's messages and timers go on, and the result is EndDialog's value,
// -1 when the dialog cannot be made. DialogBoxParam hands param to WM_INITDIALOG's lParam.
int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC dialogProc);
int16_t DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC dialogProc, LPARAM param);
// The same with a template made by the program itself (a message box's, for one).
int16_t DialogBoxIndirect(HINSTANCE instance, const zarvo::DialogTemplate* dialogTemplate, HWND owner,
                          FARPROC dialogProc);
int16_t DialogBoxIndirectParam(HINSTANCE instance, const zarvo::DialogTemplate* dialogTemplate, HWND owner,
                               FARPROC dialogProc, LPARAM param);
// Ends the modal loop of dialog with result once the procedure returns; the dialog is hidden
// at once and destroyed when its loop ends.
BOOL EndDialog(HWND dialog, int16_t result);
// The default procedure of dialogs: the dialog procedure's answers, the default button, the
// focus kept across activation, WM_CTLCOLOR, the close command as IDCANCEL.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Handles msg when it is keyboard input meant for dialog or its controls (Tab, arrows, Enter,
// Esc, mnemonics), or any message of the dialog's windows, which it dispatches; FALSE when the
// message belongs elsewhere.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
HWND GetDlgItem(HWND dialog, int16_t id);
int16_t GetDlgCtrlID(HWND control);
LRESULT SendDlgItemMessage(HWND dialog, int16_t id, UINT message, WPARAM wParam, LPARAM lParam);
void SetDlgItemInt(HWND dialog, int16_t id, UINT value, BOOL isSigned);
// The item's text read as a decimal number (blanks before it allowed, a sign when isSigned);
// 0 with *translated FALSE when it is none or does not fit 16 bits.
UINT GetDlgItemInt(HWND dialog, int16_t id, BOOL* translated, BOOL isSigned);
void SetDlgItemText(HWND dialog, int16_t id, LPCSTR text);
int16_t GetDlgItemText(HWND dialog, int16_t id, LPSTR buffer, int16_t size);
BOOL CheckDlgButton(HWND dialog, int16_t id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int16_t id);
// Checks the button checkId and clears the others of firstId..lastId.
BOOL CheckRadioButton(HWND dialog, int16_t firstId, int16_t lastId, int16_t checkId);
// The next (previous) visible, enabled control with WS_TABSTOP after control, wrapping around;
// from control 0 the first (last) one.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (previous) visible, enabled control of control's group (WS_GROUP starts one),
// wrapping around within the group.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units to pixels by dialog's base units.
void MapDialogRect(HWND dialog, LPRECT rect);
// The base units of the system font: width in the low word, height in the high word.
LONG GetDialogBaseUnits();
int16_t SetScrollPos(HWND window, int16_t bar, int16_t pos, BOOL redraw);
int16_t GetScrollPos(HWND window, int16_t bar);
void SetScrollRange(HWND window, int16_t bar, int16_t minimum, int16_t maximum, BOOL redraw);
void GetScrollRange(HWND window, int16_t bar, int16_t* minimum, int16_t* maximum);
HMENU GetSystemMenu(HWND window, BOOL revert);
BOOL EnableMenuItem(HMENU menu, UINT id, UINT flags);

// --- Message boxes and help -------------------------------------------------------------------
// MB_OK, MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK, HELP_CONTEXT and
// HELP_QUIT are above.

// The buttons of a message box (the low four bits of its type), ...
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
// ... its icon, which also chooses its beep, ...
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONMASK = 0x00F0;
// ... which button is the default, ...
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
// ... and what it keeps from use while it is up: its owner, or every other window too.
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_MODEMASK = 0x3000;

// What MessageBox returns beside IDOK and IDCANCEL: the button chosen.
constexpr WPARAM IDABORT = 3;
constexpr WPARAM IDRETRY = 4;
constexpr WPARAM IDIGNORE = 5;
constexpr WPARAM IDYES = 6;
constexpr WPARAM IDNO = 7;

// Shows text in a modal box with caption ("Error" for NULL), the icon and the buttons that type
// asks for, centred on the screen, the text wrapped so that the box fits the screen, and beeps
// by the icon (MessageBeep). Returns the identifier of the button chosen (IDOK, IDCANCEL, IDYES,
// ...); Esc chooses Cancel where there is one and OK in a box of OK alone. 0 when the box cannot
// be made.
int16_t MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = HELP_INDEX;

// HELP_CONTEXT: shows topic data of the help file in the help viewer (its first topic when the
// file has none of that number); HELP_INDEX: its first topic; HELP_QUIT: closes the viewer.
// A name without '/' is looked for beside the program, then in the installed data folder
// (share/zarvo beside the program's bin/, then the one of the build's configured prefix). FALSE when the file cannot be found or read, or is no help file.
BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data);
