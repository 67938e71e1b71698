// The "SCROLLBAR" control: a bar with an arrow at each end and a thumb between them, horizontal
// (SBS_HORZ) or vertical (SBS_VERT). It never moves its own thumb: it tells its parent what the
// user asked for (WM_HSCROLL or WM_VSCROLL) and the parent answers with SetScrollPos.
//
// The state machine below is the control without pixels: where its parts lie for a size, which
// part a point is over, and what a press, a move, a release, the repeat timer or a key asks the
// parent, as a list of scroll codes. The window procedure (scroll_bar.cpp) feeds it messages and
// sends the codes; the classic painter (scroll_bar_painter.cpp) draws it.
#pragma once

#include <cstdint>
#include <vector>

#include "win/user.h"

namespace zarvo::user {

enum class ScrollPart : uint8_t { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// Where the parts lie, in pixels along the bar from its top or left edge.
struct ScrollLayout {
    bool vertical = false;
    int32_t length = 0;   // along the bar
    int32_t breadth = 0;  // across it
    int32_t arrow = 0;    // each arrow's length
    int32_t thumbStart = 0;
    int32_t thumbLength = 0;  // 0: no thumb (an empty range, or no room for one)
    int32_t Travel() const { return length - 2 * arrow - thumbLength; }
};

// A message for the parent: the scroll code and, for the thumb's codes, its position.
struct ScrollRequest {
    WPARAM code;
    int16_t pos;
    bool operator==(const ScrollRequest&) const = default;
};

struct ScrollBar {
    bool vertical = false;
    int16_t minimum = 0;
    int16_t maximum = 0;
    int16_t pos = 0;
    ScrollPart pressed = ScrollPart::None;  // what the left button holds
    bool pressedInside = false;             // the pointer is over the pressed arrow or page
    int16_t trackPos = 0;                   // the dragged thumb's position
    int32_t grip = 0;                       // where along the thumb the pointer holds it
    int32_t pointer = 0;                    // the pointer's last point along the bar
    int32_t pointerAcross = 0;
    RECT caret = {};  // the focused bar's blinking thumb, when it has one
};

// The parts of bar at a client area of width x height; a dragged thumb lies at its track
// position.
ScrollLayout LayOut(const ScrollBar& bar, int32_t width, int32_t height);
// The part at the client point (x, y).
ScrollPart PartAt(const ScrollLayout& layout, int32_t x, int32_t y);
// The range's limits as the bar keeps them: pos within minimum..maximum.
int16_t ClampToRange(const ScrollBar& bar, int32_t pos);

// The left button went down at (x, y): an arrow or a page asks at once, the thumb starts a drag.
std::vector<ScrollRequest> PressAt(ScrollBar& bar, const ScrollLayout& layout, int32_t x, int32_t y);
// The pointer moved to (x, y) while the button is down: a dragged thumb follows it
// (SB_THUMBTRACK at each new position).
std::vector<ScrollRequest> DragTo(ScrollBar& bar, const ScrollLayout& layout, int32_t x, int32_t y);
// The repeat timer: a held arrow or page asks again while the pointer stays over it.
std::vector<ScrollRequest> Repeat(ScrollBar& bar, const ScrollLayout& layout);
// The left button went up: a dragged thumb ends at SB_THUMBPOSITION; every action ends with
// SB_ENDSCROLL.
std::vector<ScrollRequest> Release(ScrollBar& bar);
// The scroll code of a key pressed while the bar has the focus; false for other keys.
bool KeyScrollCode(WPARAM vk, WPARAM& code);

// The classic look (scroll_bar_painter.cpp): the shaft in the brush the parent chose, framed
// arrows and thumb in the button colours, a held arrow pushed in and a held page inverted; a
// disabled bar has grey arrows and no thumb.
void PaintScrollBar(HDC dc, const ScrollBar& bar, const ScrollLayout& layout, HBRUSH shaft, bool enabled);

}  // namespace zarvo::user
