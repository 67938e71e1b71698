// The answers the lower parts of the layer get from the higher ones. A part asks only the parts
// below it by name; where it needs one above it (GDI the windows, the queue the host's input,
// the class look-up the dialog and control classes), it declares what it asks and this file,
// at the top, installs the answers before main runs.
//
// Nothing calls into this file, so an archive would leave it out: every program and test that
// links the layer is told that zarvo_layer_wiring is needed (platform/CMakeLists.txt), which
// keeps it in.
#include "gdi/window_layout.h"
#include "user/controls/controls.h"
#include "user/dialog/dialog.h"
#include "user/input/input.h"
#include "user/input/key_state.h"
#include "user/loop/queue.h"
#include "user/window/window.h"

namespace zarvo::user {

namespace {

void RegisterLayerClasses() {
    RegisterDialogClass();
    RegisterControlClasses();
}

bool Wire() {
    gdi::SetWindowLayout({
        .drawArea = &WindowDrawArea,
        .clientRectOnScreen = &ClientRectOnScreen,
        .setupModeRect = &SetupModeRect,
        .visibleTopLevels = &VisibleTopLevels,
    });
    SetInputSource({
        .pollHostEvent = &PollHostEvent,
        .characterOfKey = &CharacterOfKey,
        .inputTaken = &NoteInputTaken,
    });
    SetSystemClassRegistration(&RegisterLayerClasses);
    return true;
}

[[maybe_unused]] const bool kWired = Wire();

}  // namespace

}  // namespace zarvo::user

extern "C" void zarvo_layer_wiring() {}
