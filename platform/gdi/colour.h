// The static colours of the system palette and the mapping of colour references to the pixel
// values that each device stores.
#pragma once

#include <cstdint>

#include "gdi/state.h"

namespace zarvo::gdi {

constexpr uint16_t kStaticCount = 20;
constexpr uint8_t kFirstFree = 10;  // free system entries 10..245
constexpr uint16_t kFreeCount = 236;

// The system index of static colour k (0..19): 0..9, then 246..255.
constexpr uint8_t StaticIndex(uint16_t k) { return static_cast<uint8_t>(k < 10 ? k : 236 + k); }
constexpr bool IsStaticIndex(uint16_t index) { return index < 10 || index >= 246; }
// The colour of a static system index (black for a free one).
PALETTEENTRY StaticColour(uint8_t index);

constexpr uint32_t PackRgb(BYTE r, BYTE g, BYTE b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b;
}
constexpr uint32_t PackEntry(const PALETTEENTRY& e) { return PackRgb(e.peRed, e.peGreen, e.peBlue); }

// The nearest (least squared distance, lowest index on a tie) of the 20 static colours, of the
// 16 VGA colours, or of the statics and the screen's realised entries.
uint8_t NearestStatic(BYTE r, BYTE g, BYTE b);
uint8_t NearestVga(BYTE r, BYTE g, BYTE b);
uint8_t NearestRealised(const Screen& screen, BYTE r, BYTE g, BYTE b);

// What colour shows on this device when dc draws with colour: a system index on the palette and
// 16-colour devices, 0x00RRGGBB on the true-colour device.
uint32_t DevicePixel(const DcObject& dc, COLORREF colour);
// The logical entry k of palette (entry 0 for k beyond its end).
PALETTEENTRY LogicalEntry(const PaletteObject& palette, uint16_t k);

}  // namespace zarvo::gdi
