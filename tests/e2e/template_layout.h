// Where a dialog template's items are on the screen, from the template itself: the program
// lays the dialog out in base units of the font it got, so the test scales the template's
// dialog units as the client area it sees is to the template's size, and so follows any font.
#pragma once

#include <algorithm>
#include <optional>

#include "zarvo/platform.h"

namespace e2e {

struct Point {
    int x = 0, y = 0;
};

// The middle of the item of that id in a client area of width x height pixels; nothing when
// the template has no such item.
inline std::optional<Point> ItemMiddle(const zarvo::DialogTemplate& dialog, WORD id, int width, int height) {
    const auto item = std::find_if(dialog.items.begin(), dialog.items.end(),
                                   [id](const zarvo::DialogItemTemplate& i) { return i.id == id; });
    if (item == dialog.items.end() || dialog.cx <= 0 || dialog.cy <= 0) return std::nullopt;
    return Point{(2 * item->x + item->cx) * width / (2 * dialog.cx),
                 (2 * item->y + item->cy) * height / (2 * dialog.cy)};
}

}  // namespace e2e
