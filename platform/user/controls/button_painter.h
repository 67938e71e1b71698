// The classic look of buttons: bevelled push buttons with a black frame (a heavier one for the
// default button), check boxes with an X, round radio buttons with a dot, group boxes with their
// text set into the frame's top line. Drawn from the button's state alone, through a DC whose
// font and text colour are the button's.
#pragma once

#include <string_view>

#include "user/controls/button.h"
#include "win/user.h"

namespace zarvo::user {

struct ButtonLook {
    ButtonKind kind = ButtonKind::PushButton;
    ButtonState state;  // its check, pushed and focused
    bool enabled = true;
    bool leftText = false;  // BS_LEFTTEXT: the text before the box or circle
    std::string_view text;  // "&" underlines the next character
    RECT client = {};
    HBRUSH background = 0;  // what the parent answered WM_CTLCOLOR with
};

// The size of a check box's box and of a radio button's circle, in pixels.
constexpr int16_t kCheckMarkSize = 12;

void PaintButton(HDC dc, const ButtonLook& look);

}  // namespace zarvo::user
