// DialogBox and its modal loop, and EndDialog.
//
// The loop runs on the program's one thread: it takes every message of the queue, lets the
// message-filter hooks see it (MSGF_DIALOGBOX, a message box's MSGF_MESSAGEBOX), lets the dialog's keyboard interface take what
// is its, and dispatches the rest, so every other window goes on drawing and its timers go on
// firing. Dialogs nest: a dialog opened by a dialog procedure runs its own loop inside.
#include <strings.h>

#include "kernel/fault_plan.h"
#include "kernel/kernel.h"
#include "user/dialog/dialog.h"
#include "user/loop/queue.h"
#include "user/window/window.h"

namespace {

using namespace zarvo::user;

const zarvo::DialogTemplate* FindTemplate(HINSTANCE instance, LPCSTR name) {
    const zarvo::ProgramResources* resources = zarvo::kernel::InstanceResources(instance);
    if (resources == nullptr || name == nullptr) return nullptr;
    for (const zarvo::DialogTemplate* t : resources->dialogs) {
        if (t == nullptr) continue;
        if (IS_INTRESOURCE(name)) {
            if (t->id != 0 && t->id == static_cast<UINT>(reinterpret_cast<uintptr_t>(name))) return t;
        } else if (t->id == 0 && t->name != nullptr && strcasecmp(t->name, name) == 0) {
            return t;
        }
    }
    return nullptr;
}

bool FaultInjected() { return zarvo::kernel::Injected(zarvo::kernel::FaultPoint::DialogBox); }

}  // namespace

namespace zarvo::user {

int16_t RunDialog(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner, FARPROC dialogProc,
                  LPARAM param, int16_t filter) {
    if (owner != 0 && owner == GetDesktopWindow()) owner = 0;  // owned by nothing
    if (owner != 0) {
        if (Find(owner, false) == nullptr) return -1;
        owner = TopLevelOf(owner);
    }
    auto proc = FromFarProc<DLGPROC>(ResolveProc(dialogProc));
    const bool disabledOwner = owner != 0 && IsWindowEnabled(owner);
    if (disabledOwner) {
        // Disabling takes the focus away: a dialog owner keeps where it was, for when it is back.
        if (Dialog* ownerDialog = FindDialog(owner)) SaveFocus(*ownerDialog);
        EnableWindow(owner, FALSE);
    }

    HWND dialog = MakeDialog(instance, dialogTemplate, owner, proc, param);
    if (dialog == 0) {
        if (disabledOwner && Find(owner, false) != nullptr) EnableWindow(owner, TRUE);
        return -1;
    }
    int16_t result = -1;
    if (Dialog* d = FindDialog(dialog); d != nullptr && !d->ended) {
        ShowWindow(dialog, SW_SHOWNORMAL);
    }
    // The pointer shows while a dialog is up, also over a saver that hides it (its disabled
    // window is asked for no shape meanwhile); the shape from before comes back after.
    const HCURSOR previousCursor = SetCursor(LoadCursor(0, IDC_ARROW));
    for (;;) {
        Dialog* d = FindDialog(dialog);
        if (d == nullptr) break;
        if (d->ended) {
            result = d->result;
            break;
        }
        MSG msg;
        if (!GetMessage(&msg, 0, 0, 0)) {
            // The program is quitting: the dialog ends, and the loop outside sees WM_QUIT too.
            PostQuitMessage(static_cast<int16_t>(msg.wParam));
            break;
        }
        if (CallMsgFilter(&msg, filter)) continue;
        if (FindDialog(dialog) != nullptr && IsDialogMessage(dialog, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }

    // The owner is enabled before the dialog hides, so that the activation passes back to it.
    if (disabledOwner && Find(owner, false) != nullptr) EnableWindow(owner, TRUE);
    if (Find(dialog, false) != nullptr) ShowWindow(dialog, SW_HIDE);
    if (owner != 0 && Find(owner, false) != nullptr && IsWindowVisible(owner)) SetActiveWindow(owner);
    if (Find(dialog, false) != nullptr) DestroyWindow(dialog);
    SetCursor(previousCursor);
    return result;
}

}  // namespace zarvo::user

int16_t DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC dialogProc, LPARAM param) {
    if (FaultInjected()) return -1;
    const zarvo::DialogTemplate* dialogTemplate = FindTemplate(instance, templateName);
    if (dialogTemplate == nullptr) return -1;
    return RunDialog(instance, *dialogTemplate, owner, dialogProc, param, MSGF_DIALOGBOX);
}

int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC dialogProc) {
    return DialogBoxParam(instance, templateName, owner, dialogProc, 0);
}

int16_t DialogBoxIndirectParam(HINSTANCE instance, const zarvo::DialogTemplate* dialogTemplate, HWND owner,
                               FARPROC dialogProc, LPARAM param) {
    if (FaultInjected()) return -1;
    if (dialogTemplate == nullptr) return -1;
    return RunDialog(instance, *dialogTemplate, owner, dialogProc, param, MSGF_DIALOGBOX);
}

int16_t DialogBoxIndirect(HINSTANCE instance, const zarvo::DialogTemplate* dialogTemplate, HWND owner,
                          FARPROC dialogProc) {
    return DialogBoxIndirectParam(instance, dialogTemplate, owner, dialogProc, 0);
}

BOOL EndDialog(HWND dialog, int16_t result) {
    Dialog* d = FindDialog(dialog);
    if (d == nullptr) return FALSE;
    d->ended = true;
    d->result = result;
    return TRUE;
}
