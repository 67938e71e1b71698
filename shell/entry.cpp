// The program entry of every deliverable: Pen Windows registration, the help-key hook, the
// command line, and then either the full-screen saver window with its message loop (run mode)
// or the saver's setup dialog (setup mode).
#include "shell/shell.h"

HINSTANCE hInstance = 0;
char saverSection[40] = "";
UINT helpMessage = 0;
FARPROC helpHookInstance = nullptr;
FARPROC previousHook = nullptr;
HWND saverWindow = 0;

namespace {

// RegisterPenApp(flags, register) of Pen Windows; flag 1 asks for the default pen behaviour.
using RegisterPenAppProc = void (*)(WORD flags, BOOL doRegister);
constexpr WORD kPenDefaultBehaviour = 1;

constexpr char kSaverClassName[] = "WindowsScreenSaverClass";
constexpr WORD kClassIconId = 100;

int16_t RunSaverLoop() {
    MSG msg{};
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int16_t>(msg.wParam);
}

}  // namespace

BOOL InitSaverWindow(HINSTANCE instance, HINSTANCE prevInstance) {
    if (prevInstance != 0) return FALSE;

    WNDCLASS wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = SCREENSAVERPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(kClassIconId));
    wc.hCursor = 0;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = kSaverClassName;
    if (RegisterClass(&wc) == 0) return FALSE;

    saverWindow = CreateWindowEx(WS_EX_TOPMOST, kSaverClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0, instance, nullptr);
    return saverWindow != 0;
}

int16_t RunSetupDialog(HINSTANCE instance, BOOL owned) {
    FARPROC dialogProc = MakeProcInstance(ToFarProc(SCREENSAVERCONFIGUREDIALOG), instance);
    if (dialogProc == nullptr) return 0;
    const HWND owner = owned ? GetActiveWindow() : 0;
    DialogBox(instance, MAKEINTRESOURCE(kSetupDialogId), owner, dialogProc);
    FreeProcInstance(dialogProc);
    return 1;
}

int16_t WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int16_t cmdShow) {
    (void)cmdShow;
    hInstance = instance;

    const auto penModule = static_cast<HMODULE>(GetSystemMetrics(SM_PENWINDOWS));
    const auto registerPenApp = FromFarProc<RegisterPenAppProc>(GetProcAddress(penModule, "RegisterPenApp"));
    if (registerPenApp != nullptr) registerPenApp(kPenDefaultBehaviour, TRUE);

    LoadString(instance, 1007, saverSection, sizeof saverSection);

    // The hook is installed only when its procedure instance exists: a hook chain must never
    // hold a null procedure.
    helpMessage = RegisterWindowMessage(saverSection);
    if (helpMessage != 0) {
        helpHookInstance = MakeProcInstance(ToFarProc(HELPMESSAGEFILTERHOOKFUNCTION), instance);
        if (helpHookInstance != nullptr) previousHook = SetWindowsHook(WH_MSGFILTER, helpHookInstance);
    }

    int16_t exitCode = 0;
    const SaverMode mode = SaverModeOfCommandLine(cmdLine);
    if (mode == SaverMode::Run) {
        // The close attempt reads the shell strings (the password's section, key and file); they
        // are loaded here so that they are there before the window can see any input.
        LoadShellStrings();
        if (InitSaverWindow(instance, prevInstance)) exitCode = RunSaverLoop();
    } else {
        exitCode = RunSetupDialog(instance, mode == SaverMode::SetupOwned);
    }

    if (registerPenApp != nullptr) registerPenApp(kPenDefaultBehaviour, FALSE);

    if (helpMessage != 0 && helpHookInstance != nullptr) {
        UnhookWindowsHook(WH_MSGFILTER, helpHookInstance);
        FreeProcInstance(helpHookInstance);
    }
    return exitCode;
}
