// The pointer's shape and visibility, and the stock cursor and icons.
#pragma once

#include <cstdint>
#include <vector>

#include "core/handles.h"
#include "host/host.h"
#include "win/user.h"

namespace zarvo::user {

struct CursorState {
    HCURSOR cursor = 0;
    bool cursorChosen = false;  // until SetCursor, the arrow
    int16_t cursorCount = 0;
    bool hostCursorShown = true;
    host::PointerShape hostShape = host::PointerShape::Arrow;
    HCURSOR arrowCursor = 0;
    HCURSOR ibeamCursor = 0;
    std::vector<HICON> stockIcons;  // IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK
};

CursorState& Cursor();

void ResetCursor();
// The handle in slot, made on first use: a stock cursor or icon, which has nothing behind it.
HANDLE StockHandle(HANDLE& slot, core::HandleKind kind);

}  // namespace zarvo::user
