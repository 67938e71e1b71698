// USER back to the state of a fresh process. Windows are freed without messages: their
// procedures belong to tests that have ended.
#include "core/layer.h"
#include "user/controls/edit.h"
#include "user/controls/scroll_bar.h"
#include "user/dialog/dialog.h"
#include "user/dialog/system_menu.h"
#include "user/input/capture.h"
#include "user/input/caret.h"
#include "user/input/cursor.h"
#include "user/input/focus.h"
#include "user/input/input.h"
#include "user/input/key_state.h"
#include "user/loop/hooks.h"
#include "user/loop/queue.h"
#include "user/loop/registered_messages.h"
#include "user/loop/timers.h"
#include "user/window/window.h"

namespace zarvo::user {

// Puts USER's shared state back to its defaults in one pass. Handles go first, because their
// numbers are read from the window list and the cursor state that the later assignments empty.
// Each subsystem is then cleared, and GDI is told of the change last, when no windows remain.
void Reset() {
    for (auto& window : Windows().windows) core::Handles().Remove(window->handle);
    CursorState& cursor = Cursor();
    // Zero marks a cursor for which there is no handle to remove.
    if (cursor.arrowCursor != 0) core::Handles().Remove(cursor.arrowCursor);
    if (cursor.ibeamCursor != 0) core::Handles().Remove(cursor.ibeamCursor);
    for (HICON icon : cursor.stockIcons) core::Handles().Remove(icon);
    Windows() = {};
    Dialogs() = {};
    ResetSystemMenus();
    ResetEditControls();
    ResetScrollBarControls();
    Queue() = {};
    ResetTimers();
    Hooks() = {};
    RegisteredMessages() = {};
    // The reference still names the shared state, so this clears it for everyone, and only after
    // its handles were removed above.
    cursor = {};
    Focus() = {};
    Input() = {};
    KeyStates() = {};
    Capture() = {};
    Caret() = {};
    MessageBeeps().clear();
    ResetCursor();
    gdi::WindowsChanged();
}

}  // namespace zarvo::user
