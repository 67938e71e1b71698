// The "BUTTON" class: push buttons, check boxes, radio buttons and group boxes. The window
// procedure turns messages into the inputs of the button's state machine and carries out what
// each step asks for; the look is the painter's (button_painter.cpp).
#include "user/controls/button.h"

#include <algorithm>
#include <vector>

#include "user/controls/button_painter.h"
#include "user/controls/control.h"
#include "user/controls/controls.h"
#include "win/gdi.h"

namespace zarvo::user {

// The low four bits of the style pick the kind and the other bits are masked off: 0x50010009 &
// 0x0F is 9, an automatic radio button. A number with no case here falls back to a push button.
ButtonKind KindOf(DWORD style) {
    switch (style & 0x0F) {
        case BS_DEFPUSHBUTTON: return ButtonKind::DefPushButton;
        case BS_CHECKBOX: return ButtonKind::CheckBox;
        case BS_AUTOCHECKBOX: return ButtonKind::AutoCheckBox;
        case BS_RADIOBUTTON: return ButtonKind::RadioButton;
        case BS_3STATE: return ButtonKind::ThreeState;
        case BS_AUTO3STATE: return ButtonKind::AutoThreeState;
        case BS_GROUPBOX: return ButtonKind::GroupBox;
        case BS_AUTORADIOBUTTON: return ButtonKind::AutoRadioButton;
        default: return ButtonKind::PushButton;
    }
}

bool IsPushButton(ButtonKind kind) { return kind == ButtonKind::PushButton || kind == ButtonKind::DefPushButton; }

bool IsRadioButton(ButtonKind kind) { return kind == ButtonKind::RadioButton || kind == ButtonKind::AutoRadioButton; }

bool IsThreeState(ButtonKind kind) { return kind == ButtonKind::ThreeState || kind == ButtonKind::AutoThreeState; }

// Works on the state alone and touches no window: the caller stores the state and carries out the
// outcome. A press has two independent holds, tracking for the mouse and spaceHeld for the key,
// and the button clicks only when the last of them ends.
ButtonOutcome StepButton(ButtonState& state, ButtonKind kind, ButtonInput input) {
    ButtonOutcome out;
    if (kind == ButtonKind::GroupBox) return out;
    // Shows the button pushed in or not, painting it again when that changes.
    auto push = [&](bool pushed) {
        // The "or" keeps a redraw asked for earlier in the same step: FocusLost sets it for the
        // focus before cancel gets here.
        out.redraw = out.redraw || state.pushed != pushed;
        state.pushed = pushed;
    };
    // Ends a press without a click.
    auto cancel = [&] {
        // Read before tracking is cleared, so that the capture is given up only when the mouse had
        // the press.
        out.release = state.tracking;
        state.tracking = false;
        state.spaceHeld = false;
        push(false);
    };
    switch (input) {
        case ButtonInput::PointerDown:
            state.tracking = true;
            out.capture = true;
            push(true);
            break;
        case ButtonInput::PointerInside:
        case ButtonInput::PointerOutside:
            // With Space held as well, the button stays pushed in even when the pointer leaves it.
            if (state.tracking) push(input == ButtonInput::PointerInside || state.spaceHeld);
            break;
        case ButtonInput::PointerUpInside:
        case ButtonInput::PointerUpOutside:
            // The window procedure passes on each release, also one whose press began elsewhere or
            // was cancelled; such a release does nothing.
            if (!state.tracking) break;
            state.tracking = false;
            out.release = true;
            push(state.spaceHeld);
            // If Space is still held, the click is left to SpaceUp. Space down, mouse down, mouse
            // up, Space up gives one click, at the last step.
            out.click = input == ButtonInput::PointerUpInside && !state.spaceHeld;
            break;
        case ButtonInput::SpaceDown:
            if (state.spaceHeld || state.tracking) break;  // a key's repeats, or the mouse has it
            state.spaceHeld = true;
            push(true);
            break;
        case ButtonInput::SpaceUp:
            // Space may have gone down in another window, or the press may have been cancelled
            // since; its release then means nothing.
            if (!state.spaceHeld) break;
            state.spaceHeld = false;
            push(state.tracking);
            // While the mouse still holds the button, the click is left to PointerUpInside.
            out.click = !state.tracking;
            break;
        case ButtonInput::FocusGained:
            out.redraw = !state.focused;
            state.focused = true;
            // From the keyboard: an automatic radio button checks itself. A press of the mouse
            // clicks it at the release instead.
            out.click = kind == ButtonKind::AutoRadioButton && !state.tracking && state.check == BST_UNCHECKED;
            break;
        case ButtonInput::FocusLost:
            out.redraw = state.focused;
            state.focused = false;
            cancel();
            break;
        // The focus flag stays as it is; only a press in progress ends.
        case ButtonInput::Disabled: cancel(); break;
    }
    return out;
}

// An unchanged result tells Click that there is nothing to set. A three-state box goes 0, 1, 2, 0;
// an automatic check box clears from any non-zero state.
uint8_t CheckAfterClick(ButtonKind kind, uint8_t check) {
    switch (kind) {
        case ButtonKind::AutoCheckBox: return check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
        case ButtonKind::AutoThreeState:
            return check == BST_UNCHECKED ? BST_CHECKED : check == BST_CHECKED ? BST_INDETERMINATE : BST_UNCHECKED;
        case ButtonKind::AutoRadioButton: return BST_CHECKED;
        default: return check;
    }
}

// For example, 5 gives BST_INDETERMINATE for a three-state box, BST_CHECKED for a check box and
// BST_UNCHECKED for a push button.
uint8_t CheckFromValue(ButtonKind kind, WPARAM value) {
    if (IsPushButton(kind) || kind == ButtonKind::GroupBox) return BST_UNCHECKED;
    if (value == BST_UNCHECKED) return BST_UNCHECKED;
    return IsThreeState(kind) && value != BST_CHECKED ? BST_INDETERMINATE : BST_CHECKED;
}

namespace {

// Besides the dialog manager, Click relies on this answer: it finds the other radio buttons of a
// group by DLGC_RADIOBUTTON, so both radio kinds must report it.
LRESULT DialogCode(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::PushButton: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case ButtonKind::DefPushButton: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case ButtonKind::RadioButton:
        case ButtonKind::AutoRadioButton: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case ButtonKind::GroupBox: return DLGC_STATIC;
        default: return DLGC_BUTTON;
    }
}

// Read from the style at each call and not kept in ButtonState, because BM_SETSTYLE can change the
// kind of a live button.
ButtonKind KindOfWindow(HWND handle) { return KindOf(StyleOf(handle)); }

// The controls of the button's group, in the order they were made (each new child goes on top
// of its siblings, so the parent's list runs the other way): from the last control at or
// before the button that has WS_GROUP, up to the next one that has it.
std::vector<HWND> GroupOf(HWND handle) {
    const Window* window = Find(handle, false);
    const Window* parent = window != nullptr ? Find(window->parent, false) : nullptr;
    // Without a parent there are no siblings to look through, so the button is a group of its own.
    if (parent == nullptr) return {handle};
    std::vector<HWND> order(parent->children.rbegin(), parent->children.rend());
    const auto at = std::find(order.begin(), order.end(), handle);
    auto starts = [](HWND h) { return (StyleOf(h) & WS_GROUP) != 0; };
    // With A, B, C, D made in that order and WS_GROUP on A and D, C walks back to A and the group
    // is A, B, C. A button that has WS_GROUP itself stays put and starts its group.
    auto first = at;
    while (first != order.begin() && !starts(*first)) --first;
    // The search begins after the button, or its own WS_GROUP would end the group before it.
    auto last = std::find_if(at + 1, order.end(), starts);
    // A copy of the handles, without the one at last, so callers can send messages while they go
    // through it.
    return {first, last};
}

// Serves both BM_SETCHECK and Click. It changes the check of this button only; clearing the others
// of the group is Click's work.
void SetCheck(HWND handle, WPARAM value) {
    ButtonState state = LoadState<ButtonState>(handle);
    const ButtonKind kind = KindOfWindow(handle);
    const uint8_t check = CheckFromValue(kind, value);
    // A group's checked radio button is the one that Tab stops at; a group with none checked
    // keeps the stop it has, so that Tab still reaches it.
    if (IsRadioButton(kind)) {
        const std::vector<HWND> group = GroupOf(handle);
        const bool otherChecked = std::any_of(group.begin(), group.end(), [handle](HWND other) {
            return other != handle && IsRadioButton(KindOfWindow(other)) &&
                   LoadState<ButtonState>(other).check != BST_UNCHECKED;
        });
        auto setTabStop = [](HWND button, bool on) {
            const DWORD style = StyleOf(button);
            const DWORD tabbed = on ? style | WS_TABSTOP : style & ~WS_TABSTOP;
            // Written only when the bit really changes, so buttons that are already right are left
            // alone.
            if (tabbed != style) SetWindowLong(button, GWL_STYLE, static_cast<LONG>(tabbed));
        };
        if (check != BST_UNCHECKED) {
            for (HWND other : group) {
                if (other != handle && IsRadioButton(KindOfWindow(other))) setTabStop(other, false);
            }
            setTabStop(handle, true);
        } else if (otherChecked) {
            // This is how the old button loses its stop after a click: Click checks the new one
            // first, then clears the others, each of which finds another checked.
            setTabStop(handle, false);
        }
    }
    // Comes after the tab stops on purpose: setting a check that is already there still puts the
    // group's stops right, but needs no painting.
    if (check == state.check) return;
    state.check = check;
    StoreState(handle, state);
    Redraw(handle);
}

// A click: an automatic button changes its check (a radio button clearing the others of its
// group), then the parent hears of it, which may destroy the button.
void Click(HWND handle) {
    const ButtonKind kind = KindOfWindow(handle);
    const uint8_t check = LoadState<ButtonState>(handle).check;
    if (kind == ButtonKind::AutoRadioButton) {
        // Must come before the others are cleared, since SetCheck takes the tab stop from a
        // cleared button only when another one is checked.
        SetCheck(handle, BST_CHECKED);
        for (HWND other : GroupOf(handle)) {
            // Asked by message and not by style, so a sibling of another window class that reports
            // itself as a radio button is cleared too.
            if (other != handle && (SendMessage(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0) {
                SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
            }
        }
    } else if (CheckAfterClick(kind, check) != check) {
        SetCheck(handle, CheckAfterClick(kind, check));
    }
    // Last, because the handle may be gone afterwards, and so that the parent already finds the
    // new check state.
    NotifyParent(handle, BN_CLICKED);
}

void Apply(HWND handle, ButtonInput input) {
    ButtonState state = LoadState<ButtonState>(handle);
    const ButtonOutcome out = StepButton(state, KindOfWindow(handle), input);
    // Stored before anything below runs: Click loads and stores the state again through SetCheck,
    // and storing this copy later would undo the new check.
    StoreState(handle, state);
    if (out.capture) SetCapture(handle);
    // Another window may have taken the capture meanwhile, and it must not lose it here.
    if (out.release && GetCapture() == handle) ReleaseCapture();
    if (out.redraw) Redraw(handle);
    // Nothing may use the handle after this, as the parent can destroy the button during the
    // click.
    if (out.click) Click(handle);
}

bool Inside(HWND handle, LPARAM lParam) {
    RECT client;
    GetClientRect(handle, &client);
    const auto packed = static_cast<uint32_t>(lParam);
    // The coordinates are signed 16-bit halves, x low and y high. With the capture held the
    // pointer can be left of or above the button: a low word of 0xFFFB is -5, not 65531. PtInRect
    // counts the right and bottom edges as outside.
    return PtInRect(&client, {static_cast<int16_t>(LOWORD(packed)), static_cast<int16_t>(HIWORD(packed))}) != 0;
}

void Paint(HWND handle) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    if (dc == 0) return;
    const std::string text = TextOf(handle);
    const DWORD style = StyleOf(handle);
    ButtonLook look;
    look.kind = KindOf(style);
    look.state = LoadState<ButtonState>(handle);
    look.enabled = (style & WS_DISABLED) == 0;
    look.leftText = (style & BS_LEFTTEXT) != 0;
    look.text = text;
    GetClientRect(handle, &look.client);
    // Keeps the font that was selected before, to put it back after painting; 0 means none was
    // selected and nothing needs restoring.
    HGDIOBJ font = look.state.font != 0 ? SelectObject(dc, look.state.font) : 0;
    look.background = ControlBrush(handle, dc, CTLCOLOR_BTN);
    PaintButton(dc, look);
    if (font != 0) SelectObject(dc, font);
    EndPaint(handle, &paint);
}

// Mouse, keyboard, focus and disabling go through Apply and the state machine; the BM_ and font
// messages read or change the stored state directly.
LRESULT ButtonProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE: return DialogCode(KindOfWindow(handle));
        case WM_NCHITTEST:
            // A group box lets the pointer through to what it frames.
            if (KindOfWindow(handle) == ButtonKind::GroupBox) return HTTRANSPARENT;
            return DefWindowProc(handle, message, wParam, lParam);
        case BM_GETCHECK: return LoadState<ButtonState>(handle).check;
        case BM_SETCHECK: SetCheck(handle, wParam); return 0;
        case BM_GETSTATE: {
            const ButtonState state = LoadState<ButtonState>(handle);
            // The check takes the lowest bits and the flags lie above it: checked with the focus
            // is 1 | 8 = 9.
            return state.check | (state.pushed ? BST_PUSHED : 0) | (state.focused ? BST_FOCUS : 0);
        }
        case BM_SETSTATE: {
            ButtonState state = LoadState<ButtonState>(handle);
            if (KindOfWindow(handle) == ButtonKind::GroupBox || state.pushed == (wParam != 0)) return 0;
            // Changes the look only: neither hold is set, so no click follows from it.
            state.pushed = wParam != 0;
            StoreState(handle, state);
            Redraw(handle);
            return 0;
        }
        case BM_SETSTYLE: {
            // The dialog manager moves the default button's frame this way as the focus moves.
            const DWORD style = (StyleOf(handle) & 0xFFFF0000u) | wParam;
            // Only the low word comes from wParam. The high word, with WS_GROUP, WS_TABSTOP and
            // WS_DISABLED, is kept, so 0x50010000 with BS_DEFPUSHBUTTON becomes 0x50010001.
            SetWindowLong(handle, GWL_STYLE, static_cast<LONG>(style));
            if (LOWORD(static_cast<uint32_t>(lParam)) != 0) Redraw(handle);
            return 0;
        }
        case WM_SETFONT: {
            ButtonState state = LoadState<ButtonState>(handle);
            // Only the handle is kept and nothing here deletes it; the font has to outlive its use
            // by the button.
            state.font = wParam;
            StoreState(handle, state);
            if (LOWORD(static_cast<uint32_t>(lParam)) != 0) Redraw(handle);
            return 0;
        }
        case WM_GETFONT: return LoadState<ButtonState>(handle).font;
        case WM_SETTEXT: {
            // The default procedure takes the new text first, so that the redraw shows it.
            const LRESULT result = DefWindowProc(handle, message, wParam, lParam);
            Redraw(handle);
            return result;
        }
        case WM_ENABLE:
            if (wParam == 0) Apply(handle, ButtonInput::Disabled);
            // Needed in both directions, since the look depends on WS_DISABLED while the step asks
            // for a redraw only if the button was pushed in.
            Redraw(handle);
            return 0;
        case WM_SETFOCUS: Apply(handle, ButtonInput::FocusGained); return 0;
        case WM_KILLFOCUS: Apply(handle, ButtonInput::FocusLost); return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (wParam != VK_SPACE) return DefWindowProc(handle, message, wParam, lParam);
            Apply(handle, message == WM_KEYDOWN ? ButtonInput::SpaceDown : ButtonInput::SpaceUp);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // The state machine would ignore the press anyway, but the focus must not move to a
            // group box.
            if (KindOfWindow(handle) == ButtonKind::GroupBox) return 0;
            // Before SetFocus, so that FocusGained finds tracking set. The other way round, an
            // unchecked automatic radio button would click at the press and again at the release.
            Apply(handle, ButtonInput::PointerDown);
            if (GetFocus() != handle) SetFocus(handle);
            return 0;
        case WM_MOUSEMOVE:
            // Spares loading and storing the state for each move of a pointer that merely passes
            // over.
            if (LoadState<ButtonState>(handle).tracking) {
                Apply(handle, Inside(handle, lParam) ? ButtonInput::PointerInside : ButtonInput::PointerOutside);
            }
            return 0;
        case WM_LBUTTONUP:
            Apply(handle, Inside(handle, lParam) ? ButtonInput::PointerUpInside : ButtonInput::PointerUpOutside);
            return 0;
        case WM_ERASEBKGND: return 1;  // the paint covers every pixel the button owns
        case WM_PAINT: Paint(handle); return 0;
        default: return DefWindowProc(handle, message, wParam, lParam);
    }
}

}  // namespace

// Has to run before the first "BUTTON" window is created.
void RegisterButtonClass() {
    WNDCLASS wc{};
    // A change of width or height repaints the whole button, not just the newly uncovered strip.
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ButtonProc;
    // Room in each window for its own ButtonState; the size follows when a field is added.
    wc.cbWndExtra = sizeof(ButtonState);
    wc.hInstance = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = "BUTTON";
    RegisterClass(&wc);
}

}  // namespace zarvo::user
