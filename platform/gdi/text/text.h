// The text part as the rest of gdi sees it: font objects behind HFONT handles and the stock
// fonts, for GetStockObject, SelectObject, DeleteObject, ReleaseDC and Reset.
#pragma once

#include <cstdint>

#include "gdi/state.h"

namespace zarvo::gdi::text {

// The stock font of GetStockObject's index (made on first use), 0 when index names no font.
HFONT StockFont(int16_t index);
bool IsFont(HGDIOBJ object);
// Selects font into dc; returns the font selected before (the system font at first).
HFONT SelectFont(DcObject& dc, HFONT font);
// Fails for a stock font and for a font still selected into a device context.
bool DeleteFont(HFONT font);
// dc is about to go: its font is no longer selected.
void ReleaseFont(DcObject& dc);
// Frees every font object and stock font.
void ResetFonts();

}  // namespace zarvo::gdi::text
