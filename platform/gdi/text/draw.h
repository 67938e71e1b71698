// Drawing placed lines of characters into a target, shared by the text calls.
#pragma once

#include <cstdint>

#include "gdi/raster.h"
#include "gdi/text/fonts.h"
#include "gdi/text/layout.h"

namespace zarvo::gdi::text {

struct InkStyle {
    bool tabsExpanded = false;  // tabs only move the pen and show nothing
    bool underline = false;     // the whole line
    bool strikeOut = false;
};

// Writes target.pixel where line's glyphs have ink, the cell of the line's first character having
// its left top corner at (left, top) on the screen; each glyph is kept inside the line's cells
// (left..left + width, top..top + cell height), and mnemonic characters are underlined.
void DrawInk(Target target, const SizedFace& face, const PlacedLine& line, int32_t left, int32_t top,
             const InkStyle& style);

// The DC and the target that its text draws into: the one place where text asks for a target.
// dc is null for a handle that is no DC; false when there is nothing to draw on.
bool TextTarget(HDC handle, Target& target, DcObject*& dc);

// The style the font object asks for.
InkStyle StyleOf(const FontObject& font);

// The DC's target with its clip narrowed to rect (screen coordinates, right and bottom excluded).
void NarrowClip(Target& target, int64_t left, int64_t top, int64_t right, int64_t bottom);

}  // namespace zarvo::gdi::text
