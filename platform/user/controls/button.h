// The button control's behaviour, apart from its window and its look: what kind of button a
// style makes, the state a button keeps, and how each input changes it.
//
// A button is pushed in while the left mouse button, pressed on it, is held with the pointer
// inside it, and while Space is held; it clicks when the mouse button is released inside it or
// Space is released. Losing the focus or being disabled cancels a press without a click.
// An automatic radio button clicks itself when it takes the focus other than by the mouse (the
// dialog manager moves the focus through a group with the arrow keys), unless it is checked.
#pragma once

#include <cstdint>

#include "win/user.h"

namespace zarvo::user {

enum class ButtonKind : uint8_t {
    PushButton,
    DefPushButton,
    CheckBox,
    AutoCheckBox,
    RadioButton,
    AutoRadioButton,
    ThreeState,
    AutoThreeState,
    GroupBox,
};

// The kind of the button style (the kinds the layer does not draw count as push buttons).
ButtonKind KindOf(DWORD style);
bool IsPushButton(ButtonKind kind);
bool IsRadioButton(ButtonKind kind);
bool IsThreeState(ButtonKind kind);

struct ButtonState {
    uint8_t check = 0;    // BST_UNCHECKED, BST_CHECKED or (three-state boxes) BST_INDETERMINATE
    bool pushed = false;  // drawn pushed in
    bool focused = false;
    bool tracking = false;   // pressed by the left mouse button, which it holds the capture for
    bool spaceHeld = false;  // pressed by Space
    HFONT font = 0;          // WM_SETFONT's; 0 draws in the system font
};

enum class ButtonInput : uint8_t {
    PointerDown,       // the left mouse button went down on the button
    PointerInside,     // the pointer moved inside the button while it is pressed
    PointerOutside,    // ... or outside it
    PointerUpInside,   // the left mouse button was released inside the button
    PointerUpOutside,  // ... or outside it
    SpaceDown,
    SpaceUp,
    FocusGained,
    FocusLost,
    Disabled,
};

// What the window does after a step, in this order: take or release the capture, paint the
// button again, click.
struct ButtonOutcome {
    bool capture = false;
    bool release = false;
    bool redraw = false;
    bool click = false;
};

// Changes state by input and says what follows from it. A group box takes no input.
ButtonOutcome StepButton(ButtonState& state, ButtonKind kind, ButtonInput input);

// The check state after a click: automatic check boxes toggle, automatic three-state boxes go
// on from checked to indeterminate to clear, automatic radio buttons are checked; every other
// kind keeps its check state for the program to set.
uint8_t CheckAfterClick(ButtonKind kind, uint8_t check);
// The check state that BM_SETCHECK with value sets: any non-zero value checks a two-state
// button, three-state boxes take 2 for indeterminate; push buttons and group boxes stay clear.
uint8_t CheckFromValue(ButtonKind kind, WPARAM value);

}  // namespace zarvo::user
