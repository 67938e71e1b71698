// The screen-saver shell that every deliverable shares: the entry point and run modes, the
// full-screen saver window and its default message handling, the lifecycle skeleton that each
// saver's SCREENSAVERPROC is built on, and the password store.
//
// A saver supplies, by these names, the hooks that the skeleton calls (link-time hooks, one set
// per program): LoadSaverSettings, SaverStart, SaverStep, SaverStop; and its window procedure:
//     LRESULT SCREENSAVERPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
//         return SaverSkeletonProc(hwnd, message, wParam, lParam);
//     }
// plus its string 1007 (in its own string table) and passwordCaption.
#pragma once

#include <span>

#include "win/windows.h"
#include "zarvo/platform.h"

// --- Program entry and the saver window --------------------------------------------------------

extern HINSTANCE hInstance;
extern char saverSection[40];  // string 1007, the saver's own section of "control.ini"
extern UINT helpMessage;       // RegisterWindowMessage(saverSection); 0 when that failed
extern FARPROC helpHookInstance;
extern FARPROC previousHook;
extern HWND saverWindow;

int16_t WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int16_t cmdShow);
// Non-zero when the saver window exists.
BOOL InitSaverWindow(HINSTANCE instance, HINSTANCE prevInstance);
// Runs the setup dialog (template 2003); 0 when its procedure instance cannot be made, else 1.
int16_t RunSetupDialog(HINSTANCE instance, BOOL owned);

// --- Default message handling -----------------------------------------------------------------

extern int16_t cursorLatched;
extern POINT latchedCursor;
extern int16_t closeInProgress;

LRESULT DefaultSaverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Non-zero when the saver may close: not protected, or the password prompt accepted.
BOOL CheckSaverPassword(HWND window);

// --- The lifecycle skeleton -------------------------------------------------------------------

extern HWND drawWindow;
extern HDC saverDC;
extern int16_t clientWidth;
extern int16_t clientHeight;
extern UINT frameTimer;

// The shell strings, string-table entries 1000 to 1009 (1007 is saverSection above).
extern char protectedKeyName[22];   // 1000 "PWProtected"
extern char iniFileName[13];        // 1001 "control.ini"
extern char passwordSection[22];    // 1002 "ScreenSaver"
extern char passwordKeyName[16];    // 1003 "Password"
extern char mismatchText[255];      // 1004
extern char changeCaption[30];      // 1005 "Change Password"
extern char wrongOldText[255];      // 1006
extern char noHelpMemoryText[255];  // 1008
extern char helpFileName[13];       // 1009 "control.hlp"

// The shell's string table (1000 to 1006, 1008, 1009); each program adds its own 1007.
extern const std::span<const zarvo::StringResource> shellStrings;

// The skeleton of every SCREENSAVERPROC: refuses to start in the no-start corner, runs the start
// sequence on every WM_ERASEBKGND, five SaverStep calls per WM_TIMER, SaverStop at WM_DESTROY,
// and DefaultSaverProc for everything else.
LRESULT SaverSkeletonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Seeds the generator from the tick count and sets drawWindow, saverDC, clientWidth,
// clientHeight. A repeated start releases the device context of the previous one first.
void PrepareSaverDevice(HWND hwnd);
// Fills the client area with black.
void ClearSaverScreen();
// Loads strings 1000..1009 in the order 1000..1006, 1009, 1008, 1007.
void LoadShellStrings();
// Non-zero when the cursor lies in the 30 x 30 bottom-right corner of the screen.
BOOL CursorInNoStartCorner();

// --- Supplied by each saver -------------------------------------------------------------------

LRESULT SCREENSAVERPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void LoadSaverSettings();
int16_t SaverStart();
int16_t SaverStep();
int16_t SaverStop();
extern const char passwordCaption[];  // caption of the password prompt and notice

// --- Password store ---------------------------------------------------------------------------

// Turns a zero-terminated text of at most 20 bytes into its stored form, in place.
void EncodePassword(LPSTR text);
// b XOR (k mod 256) when that is an allowed byte, else b.
BYTE EncodeStep(BYTE b, uint16_t k);
