// The classic look of statics: text laid out by DrawText on the parent's background (grey when
// disabled), an icon, or a rectangle or frame in one of the system colours.
#pragma once

#include <string_view>

#include "win/user.h"

namespace zarvo::user {

struct StaticLook {
    DWORD style = SS_LEFT;
    bool enabled = true;
    std::string_view text;
    HICON icon = 0;
    RECT client = {};
    int16_t textRight = 0;  // where a text's lines end; 0: at the client area's right
    HBRUSH background = 0;  // what the parent answered WM_CTLCOLOR with
};

// The DrawText format of a text static's style: SS_LEFT, SS_CENTER and SS_RIGHT wrap their
// words, SS_LEFTNOWORDWRAP and SS_SIMPLE keep to their lines; SS_NOPREFIX shows "&" as it is.
UINT StaticTextFormat(DWORD style);

void PaintStatic(HDC dc, const StaticLook& look);

}  // namespace zarvo::user
