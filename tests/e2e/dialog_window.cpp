// A program of the platform API only, for the dialogs on a real X server.
//
// Without "/s", in setup mode: the dialog "Dialog Test" with a label, an edit, a check box, a
// group of two radio buttons, a scroll bar, and OK and Cancel. When it ends it prints what its
// controls held ("name=TEXT loud=0|1 colour=red|blue scroll=N result=N") and the program ends
// with the dialog's result.
// With "/s", in run mode, a full-screen window and above it what ZARVO_DIALOG_TEST_SHOW says:
//   "over" (the default): the window turns red and blue at every timer tick, and once it
//   animates the dialog "Over The Saver" (a text and OK) comes up;
//   "controls": the window is black under "Dialog Test";
//   "message": the window is black under a message box with the question icon and Yes, No and
//   Cancel.
// Each prints "dialog L T R B", its window rectangle on the screen, once it is up, then
// "result=N" when it ends, and the program ends with 0.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stand_in.h"
#include "win/gdi.h"
#include "win/user.h"
#include "zarvo/platform.h"

namespace {

constexpr int16_t kNameEdit = 101;
constexpr int16_t kLoudCheck = 102;
constexpr int16_t kRedRadio = 103;
constexpr int16_t kBlueRadio = 104;
constexpr int16_t kScroll = 105;

HINSTANCE instance = 0;
HWND saver = 0;
bool red = true;
bool dialogOpened = false;
bool runMode = false;
const char* show = "over";

// Moves the dialog to x, y (unless x is -1) and prints its window rectangle.
void PrintPlace(HWND dialog, int16_t x) {
    RECT rect;
    GetWindowRect(dialog, &rect);
    if (x >= 0) {
        MoveWindow(dialog, x, x, static_cast<int16_t>(rect.right - rect.left),
                   static_cast<int16_t>(rect.bottom - rect.top), FALSE);
        GetWindowRect(dialog, &rect);
    }
    std::printf("dialog %d %d %d %d\n", rect.left, rect.top, rect.right, rect.bottom);
    std::fflush(stdout);
}

const zarvo::DialogItemTemplate kSetupItems[] = {
    {"STATIC", 100, WS_CHILD | WS_VISIBLE | SS_LEFT, 8, 10, 30, 10, "&Name:"},
    {"EDIT", kNameEdit, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 40, 8, 100, 12, ""},
    {"BUTTON", kLoudCheck, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 8, 26, 80, 10, "&Loud"},
    {"BUTTON", 106, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 8, 40, 132, 26, "Colour"},
    {"BUTTON", kRedRadio, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 14, 51, 50, 10, "&Red"},
    {"BUTTON", kBlueRadio, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 74, 51, 50, 10, "&Blue"},
    {"SCROLLBAR", kScroll, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | SBS_HORZ, 8, 72, 132, 10, ""},
    {"BUTTON", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 30, 90, 40, 14, "OK"},
    {"BUTTON", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 80, 90, 40, 14, "Cancel"},
};

BOOL SetupProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            PrintPlace(dialog, runMode ? 100 : -1);
            CheckRadioButton(dialog, kRedRadio, kBlueRadio, kRedRadio);
            SetScrollRange(GetDlgItem(dialog, kScroll), SB_CTL, 0, 10, FALSE);
            SetScrollPos(GetDlgItem(dialog, kScroll), SB_CTL, 3, FALSE);
            return TRUE;
        case WM_HSCROLL: {
            const HWND bar = static_cast<HWND>(HIWORD(static_cast<uint32_t>(lParam)));
            int16_t position = GetScrollPos(bar, SB_CTL);
            if (wParam == SB_LINEUP || wParam == SB_PAGEUP) --position;
            if (wParam == SB_LINEDOWN || wParam == SB_PAGEDOWN) ++position;
            if (wParam == SB_THUMBPOSITION) position = static_cast<int16_t>(LOWORD(static_cast<uint32_t>(lParam)));
            SetScrollPos(bar, SB_CTL, position, TRUE);
            return TRUE;
        }
        case WM_COMMAND:
            if (wParam == IDOK || wParam == IDCANCEL) {
                char name[64];
                GetDlgItemText(dialog, kNameEdit, name, sizeof name);
                std::printf("name=%s loud=%u colour=%s scroll=%d result=%u\n", name,
                            IsDlgButtonChecked(dialog, kLoudCheck),
                            IsDlgButtonChecked(dialog, kBlueRadio) ? "blue" : "red",
                            GetScrollPos(GetDlgItem(dialog, kScroll), SB_CTL), static_cast<unsigned>(wParam));
                std::fflush(stdout);
                EndDialog(dialog, static_cast<int16_t>(wParam));
            }
            return TRUE;
        default: return FALSE;
    }
}

const zarvo::DialogItemTemplate kOverItems[] = {
    {"STATIC", 100, WS_CHILD | WS_VISIBLE | SS_CENTER, 8, 8, 124, 20, "The saver goes on under this dialog."},
    {"BUTTON", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 50, 34, 40, 14, "OK"},
};

BOOL OverProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: PrintPlace(dialog, 250); return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, static_cast<int16_t>(wParam));
            return TRUE;
        default: return FALSE;
    }
}

zarvo::DialogTemplate ControlsTemplate() {
    zarvo::DialogTemplate t = {};
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_ABSALIGN;
    t.x = 40;
    t.y = 40;
    t.cx = 148;
    t.cy = 112;
    t.caption = "Dialog Test";
    t.fontName = "MS Sans Serif";
    t.pointSize = 8;
    t.items = kSetupItems;
    return t;
}

// The message box's place, printed from the first timer tick of its loop.
void PrintActive(HWND, UINT, UINT id, DWORD) {
    KillTimer(0, id);
    PrintPlace(GetActiveWindow(), -1);
}

// What comes up over the full-screen window; ends the program when it is answered.
void ShowOver(HWND window) {
    int16_t result = 0;
    if (std::strcmp(show, "message") == 0) {
        SetTimer(0, 0, 55, PrintActive);
        result = MessageBox(window, "Do you want to keep the new settings of the screen saver?", "Zarvo",
                            MB_ICONQUESTION | MB_YESNOCANCEL);
    } else if (std::strcmp(show, "controls") == 0) {
        const zarvo::DialogTemplate controls = ControlsTemplate();
        result = DialogBoxIndirectParam(instance, &controls, window, ToFarProc(SetupProc), 0);
    } else {
        zarvo::DialogTemplate over = {};
        over.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
        over.cx = 140;
        over.cy = 54;
        over.caption = "Over The Saver";
        over.fontName = "MS Sans Serif";
        over.pointSize = 8;
        over.items = kOverItems;
        result = DialogBoxIndirectParam(instance, &over, window, ToFarProc(OverProc), 0);
    }
    std::printf("result=%d\n", result);
    std::fflush(stdout);
    DestroyWindow(window);
}

LRESULT SaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: stand_in::Fill(wParam, window, RGB(0, 0, 0)); return 1;
        case WM_TIMER:
            if (std::strcmp(show, "over") == 0) {
                HDC dc = GetDC(window);
                stand_in::Fill(dc, window, red ? RGB(255, 0, 0) : RGB(0, 0, 255));
                ReleaseDC(window, dc);
                red = !red;
            }
            if (!dialogOpened) {
                dialogOpened = true;
                ShowOver(window);
            }
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

int16_t RunSaver() {
    runMode = true;
    if (const char* chosen = std::getenv("ZARVO_DIALOG_TEST_SHOW"); chosen != nullptr && *chosen != '\0') show = chosen;
    if (!stand_in::Register(instance, "DialogTestSaver", SaverProc)) return 1;
    saver = stand_in::CoverScreen(instance, "DialogTestSaver");
    if (saver == 0 || SetTimer(saver, 1, 55, nullptr) == 0) return 2;
    return stand_in::RunLoop();
}

int16_t DialogWinMain(HINSTANCE self, HINSTANCE, LPSTR commandLine, int16_t) {
    instance = self;
    if (std::strcmp(commandLine, "/s") == 0) return RunSaver();
    const zarvo::DialogTemplate controls = ControlsTemplate();
    return DialogBoxIndirectParam(instance, &controls, 0, ToFarProc(SetupProc), 0);
}

const zarvo::ProgramResources kProgram = {.programName = "dialogtest",
                                          .moduleDescription = "",
                                          .stringTables = {},
                                          .exports = {},
                                          .dialogs = {},
                                          .winMain = DialogWinMain};

}  // namespace

int main(int argc, char** argv) { return zarvo::RunProgram(argc, argv, kProgram); }
