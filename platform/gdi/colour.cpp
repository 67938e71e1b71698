// Colour references to device pixels: nearest-colour searches and logical-palette look-ups.
#include "gdi/colour.h"

namespace zarvo::gdi {

namespace {

// Turns a colour reference into the value a device stores, by searching a fixed set of static
// colours or by going through a logical palette. DevicePixel first settles the red, green and blue
// from the reference's top byte, then lets the screen's device kind choose between packed RGB and
// a system index. A row's position in this table is the static number that StaticIndex converts to
// a system index, so the order of the rows must not change.
constexpr PALETTEENTRY kStatics[kStaticCount] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
};

int32_t Distance(const PALETTEENTRY& e, BYTE r, BYTE g, BYTE b) {
    int32_t dr = e.peRed - r, dg = e.peGreen - g, db = e.peBlue - b;
    // At most 3 * 255 * 255 = 195075, so the sum fits easily and the INT32_MAX that the searches
    // start from always loses to the first candidate.
    return dr * dr + dg * dg + db * db;
}

// Static colour k of the VGA's sixteen: the first eight statics and the last eight.
constexpr bool IsVga(uint16_t k) { return k < 8 || k >= 12; }

}  // namespace

PALETTEENTRY StaticColour(uint8_t index) {
    if (index < 10) return kStatics[index];
    // The upper statics sit at 246..255 in the system palette but at 10..19 here: 246 - 236 = 10.
    if (index >= 246) return kStatics[index - 236];
    return {0, 0, 0, 0};
}

uint8_t NearestStatic(BYTE r, BYTE g, BYTE b) {
    uint16_t best = 0;
    int32_t bestDistance = INT32_MAX;
    for (uint16_t k = 0; k < kStaticCount; ++k) {
        int32_t d = Distance(kStatics[k], r, g, b);
        if (d < bestDistance) bestDistance = d, best = k;
    }
    return StaticIndex(best);
}

uint8_t NearestVga(BYTE r, BYTE g, BYTE b) {
    uint16_t best = 0;
    int32_t bestDistance = INT32_MAX;
    for (uint16_t k = 0; k < kStaticCount; ++k) {
        if (!IsVga(k)) continue;
        int32_t d = Distance(kStatics[k], r, g, b);
        if (d < bestDistance) bestDistance = d, best = k;
    }
    return StaticIndex(best);
}

uint8_t NearestRealised(const Screen& screen, BYTE r, BYTE g, BYTE b) {
    uint8_t best = NearestStatic(r, g, b);
    // Measured against the screen's own entry rather than kStatics, so that it compares fairly
    // with the realised entries below.
    int32_t bestDistance = Distance(screen.system[best], r, g, b);
    for (uint16_t i = 0; i < screen.realisedCount && bestDistance > 0; ++i) {
        // Realised entries follow the first ten statics, so realisedCount must stay within
        // kFreeCount: i = 235 gives 245, the last free index.
        auto index = static_cast<uint8_t>(kFirstFree + i);
        int32_t d = Distance(screen.system[index], r, g, b);
        if (d < bestDistance) bestDistance = d, best = index;
    }
    return best;
}

PALETTEENTRY LogicalEntry(const PaletteObject& palette, uint16_t k) {
    if (palette.entries.empty()) return {0, 0, 0, 0};
    return k < palette.entries.size() ? palette.entries[k] : palette.entries[0];
}

uint32_t DevicePixel(const DcObject& dc, COLORREF colour) {
    const Screen& screen = ScreenAsQueued();
    const uint32_t kind = colour >> 24;
    const auto k = static_cast<uint16_t>(colour & 0xFFFF);
    const PaletteObject* palette = FindPalette(dc.palette);
    BYTE r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    if (kind == 1) {
        PALETTEENTRY e = palette != nullptr ? LogicalEntry(*palette, k) : PALETTEENTRY{0, 0, 0, 0};
        r = e.peRed, g = e.peGreen, b = e.peBlue;
    }
    // These two devices need only the RGB value; the palette's mapping and the realised entries
    // matter on the 8-bit device alone.
    switch (screen.device) {
        case DeviceKind::TrueColour24: return PackRgb(r, g, b);
        case DeviceKind::Vga4: return NearestVga(r, g, b);
        case DeviceKind::Palette8: break;
    }
    if (kind == 1) {
        // The mapping gives the system index directly, with entry 0 standing in for k beyond its
        // end; without a mapping, the entry's colour is matched to the statics.
        if (palette != nullptr && !palette->mapping.empty()) {
            return k < palette->mapping.size() ? palette->mapping[k] : palette->mapping[0];
        }
        return NearestStatic(r, g, b);
    }
    if (kind == 2) return NearestRealised(screen, r, g, b);
    return NearestStatic(r, g, b);
}

}  // namespace zarvo::gdi
