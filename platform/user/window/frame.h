// The frame of a window: the non-client area between its window rectangle and its client
// area, as its style asks for it, in the classic look. From the outside in:
//   modal frame (WS_EX_DLGMODALFRAME, or WS_DLGFRAME without WS_BORDER) or sizing frame
//       (WS_THICKFRAME): a 1-pixel line and a 3-pixel band, in the caption's colour for the
//       modal frame, in the border's for the sizing frame;
//   border (WS_BORDER, which WS_CAPTION includes): a 1-pixel line;
//   caption (WS_CAPTION): an 18-pixel bar with a 1-pixel line under it; with WS_SYSMENU the
//       system-menu box, 18 pixels square, at its left, with a 1-pixel line at its right.
#pragma once

#include <cstdint>

#include "user/window/window.h"

namespace zarvo::user {

constexpr int16_t kBorderWidth = 1;
constexpr int16_t kFrameWidth = 4;   // the modal or sizing frame, its line included
constexpr int16_t kCaptionBar = 18;  // the caption bar, without the line under it
constexpr int16_t kSysMenuBox = 18;  // the system-menu box, without the line at its right

struct FrameInsets {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
};

enum class OuterFrame : uint8_t { None, Modal, Sizing };

OuterFrame OuterFrameOf(DWORD style, DWORD exStyle);
bool HasCaption(DWORD style);
// How far the client area lies inside the window rectangle.
FrameInsets FrameOf(DWORD style, DWORD exStyle);
FrameInsets FrameOf(const Window& window);
bool HasFrame(const Window& window);

// The caption bar and the system-menu box (empty without WS_SYSMENU) in window coordinates,
// without their lines; false for a window without a caption.
bool CaptionParts(const Window& window, RECT& bar, RECT& sysMenu);
// What part of the window the screen point is over: HTCLIENT, HTCAPTION, HTSYSMENU, HTBORDER
// (any other part of the frame) or HTNOWHERE (outside the window).
int16_t HitTest(const Window& window, POINT point);

// The system metrics of the screen's furniture (frames, captions, icons), 0 for any other.
int16_t FrameMetric(int16_t index);

}  // namespace zarvo::user
