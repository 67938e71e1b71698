// The screen-saver shell that every deliverable shares: the entry point and run modes, the
// full-screen saver window and its default message handling, the lifecycle skeleton that each
// saver's SCREENSAVERPROC is built on, the password store and its dialogs, and the help key.
//
// A saver supplies, by these names, the hooks that the skeleton calls (link-time hooks, one set
// per program): LoadSaverSettings, SaverStart, SaverStep, SaverStop; and its window procedure:
//     LRESULT SCREENSAVERPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
//         return SaverSkeletonProc(hwnd, message, wParam, lParam);
//     }
// plus its string 1007 (in its own string table), passwordCaption and SCREENSAVERCONFIGUREDIALOG.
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

// What a command line asks for: the whole text compared without regard to case with "/s", "-s",
// "s" (run), then "/c", "-c", "c" (setup owned by the active window); anything else is setup
// without owner.
enum class SaverMode : uint8_t { Run, SetupOwned, SetupUnowned };
SaverMode SaverModeOfCommandLine(LPCSTR cmdLine);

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

// Shown when the change-password dialog cannot write the new password.
constexpr UINT kWriteFailedTextId = 1010;

// The shell's string table (1000 to 1006, 1008 to 1010); each program adds its own 1007.
extern const std::span<const zarvo::StringResource> shellStrings;
// The procedures every program exports by name (its window procedure, the setup dialog, the
// password dialogs and the help hook): each program's resources name this list.
extern const std::span<const zarvo::ExportedProc> shellExports;

// The skeleton of every SCREENSAVERPROC: refuses to start in the no-start corner, runs the start
// sequence on every WM_ERASEBKGND, five SaverStep calls per WM_TIMER, SaverStop at WM_DESTROY,
// and DefaultSaverProc for everything else.
LRESULT SaverSkeletonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Seeds the generator from the tick count and sets drawWindow, saverDC, clientWidth,
// clientHeight. A repeated start for the same window keeps the device context it holds.
void PrepareSaverDevice(HWND hwnd);
// Fills the client area with black.
void ClearSaverScreen();
// Loads strings 1000..1009 in the order 1000..1006, 1009, 1008, 1007.
void LoadShellStrings();
// Non-zero when the cursor lies in the 30 x 30 bottom-right corner of the screen.
BOOL CursorInNoStartCorner();

// --- The saver's settings, as this run sees them ------------------------------------------------

// Sets key of the saver's own section to value for this run only (a command-line option): what
// ReadSaverSetting gives from now on instead of the file. Nothing is written. Keys compare
// without regard to case; FALSE when the table of overrides is full.
BOOL OverrideSaverSetting(LPCSTR key, UINT value);
// The saver's setting key: the value OverrideSaverSetting gave, else
// GetPrivateProfileInt(saverSection, key, defaultValue, iniFileName).
UINT ReadSaverSetting(LPCSTR key, UINT defaultValue);
// Forgets every override.
void ClearSaverSettingOverrides();

// --- Help key ---------------------------------------------------------------------------------

// The WH_MSGFILTER hook of every program: F1 in a dialog posts helpMessage to the dialog's
// top-level window and is consumed; everything else goes on down the chain.
LRESULT HELPMESSAGEFILTERHOOKFUNCTION(int16_t code, WPARAM wParam, LPARAM lParam);

// --- Tick counts --------------------------------------------------------------------------------

// Deadlines are tick counts set a bounded time (at most minutes) ahead of GetTickCount. The
// 32-bit count wraps every 49.7 days; comparing the signed difference keeps a deadline set just
// before the wrap from being taken for one long passed (which would restart a picture, or
// regenerate a palette, at every step until the count caught up).
constexpr bool TickPassed(DWORD now, DWORD deadline) { return static_cast<int32_t>(now - deadline) > 0; }
constexpr bool TickBefore(DWORD now, DWORD deadline) { return static_cast<int32_t>(now - deadline) < 0; }

// --- Supplied by each saver -------------------------------------------------------------------

LRESULT SCREENSAVERPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void LoadSaverSettings();
int16_t SaverStart();
int16_t SaverStep();
int16_t SaverStop();
extern const char passwordCaption[];  // caption of the password prompt and notice
// The setup dialog's procedure (template 2003): SetupDialogProc of the common setup dialog over
// the saver's table.
BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// --- Password store ---------------------------------------------------------------------------

constexpr int16_t kPasswordBufferSize = 21;   // a typed password: 20 characters and the terminating zero
constexpr int16_t kStoredPasswordSize = 128;  // a stored value: a hash, or an old encoded password

// Turns a zero-terminated text of at most 20 bytes into its old stored form, in place.
void EncodePassword(LPSTR text);
// b XOR (k mod 256) when that is an allowed byte, else b.
BYTE EncodeStep(BYTE b, uint16_t k);
// Reads the stored password into a buffer of kStoredPasswordSize bytes; empty when there is none.
void ReadStoredPassword(LPSTR buffer);
// Non-zero when entry, as typed, matches the stored value: a hash of the upper-cased entry, or
// an old encoded value equal to the entry's encoding without regard to case.
BOOL PasswordMatches(LPCSTR storedValue, LPCSTR entry);
// Stores entry as the password, hashed (an empty entry: no password). FALSE when it could not
// be hashed or written.
BOOL StorePassword(LPCSTR entry);

// --- Password dialogs -------------------------------------------------------------------------
// The prompt (template 2001), the incorrect-password notice (110) and the change-password
// dialog (2000). Each runs through its own procedure instance.

constexpr int16_t kPasswordDialogId = 2001;
constexpr int16_t kInvalidPasswordDialogId = 110;
constexpr int16_t kChangePasswordDialogId = 2000;
constexpr int16_t kSetupDialogId = 2003;
constexpr DWORD kPasswordHelpContext = 9000;

// Their templates, which every program lists among its resources.
extern const zarvo::DialogTemplate passwordPromptTemplate;   // 2001
extern const zarvo::DialogTemplate invalidPasswordTemplate;  // 110
extern const zarvo::DialogTemplate changePasswordTemplate;   // 2000

extern int16_t noticeShown;                       // the prompt is showing the notice
extern int16_t noticeEnded;                       // the notice has had its command and is ending
extern BOOL helpShown;                            // result of the last WinHelp call of the change-password help
extern char storedPassword[kStoredPasswordSize];  // the stored value as read when the change-password dialog opened

// The change-password dialog's controls, taken at WM_INITDIALOG.
struct ChangePasswordControls {
    HWND oldEdit;
    HWND newEdit;
    HWND retypeEdit;
    HWND okButton;
    HWND oldLabel;
    HWND newLabel;
    HWND retypeLabel;
};
extern ChangePasswordControls changePasswordControls;

// Ends with 1 when the entry matches the stored password, with 0 otherwise.
BOOL DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Ends with 1.
BOOL DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Ends with 1 after writing a new password, with 0 on Cancel.
BOOL DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// --- Tests ------------------------------------------------------------------------------------

// Every program-wide variable of the shell back to its value at program start, for tests that
// run WinMain several times in one process.
void ResetShellState();
