// Logical palettes: creation, selection, realisation into the free system entries, animation.
#include <algorithm>

#include "gdi/colour.h"
#include "gdi/gdi.h"
#include "gdi/state.h"
#include "kernel/fault_plan.h"

using namespace zarvo::gdi;

HPALETTE CreatePalette(const LOGPALETTE* logical) {
    // At most 256 entries are accepted, so every index of a logical palette fits in a byte.
    if (logical == nullptr || logical->palNumEntries == 0 || logical->palNumEntries > 256) return 0;
    if (zarvo::kernel::Injected(zarvo::kernel::FaultPoint::CreatePalette)) return 0;
    PaletteObject palette;
    // The entries are copied, so the caller's LOGPALETTE is not needed after the call.
    palette.entries.assign(logical->palPalEntry, logical->palPalEntry + logical->palNumEntries);
    return AddPalette(std::move(palette));
}

// Only the DC's handle and the selection counts change here; the system colours stay until
// RealizePalette. An unknown DC or palette returns 0 and leaves both as they were.
HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL forceBackground) {
    (void)forceBackground;
    DcObject* dc = FindDc(handle);
    PaletteObject* selected = FindPalette(palette);
    if (dc == nullptr || selected == nullptr) return 0;
    HPALETTE previous = dc->palette;
    if (PaletteObject* old = FindPalette(previous)) --old->selections;
    ++selected->selections;
    dc->palette = palette;
    return previous;
}

UINT RealizePalette(HDC handle) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr) return 0;
    PaletteObject* palette = FindPalette(dc->palette);
    if (palette == nullptr) return 0;
    EnsureScreen();
    Screen& screen = ScreenAsQueued();
    if (screen.device != DeviceKind::Palette8) return 0;
    if (palette->stock) {
        // The default palette holds only the static colours: the free entries are let go.
        if (screen.realised != 0 || screen.realisedCount != 0) ResetSystemPalette(screen);
        return 0;
    }
    const auto size = static_cast<uint16_t>(palette->entries.size());
    const uint16_t placed = std::min(size, kFreeCount);
    // All free entries are blanked first, so a palette shorter than the last one leaves none of
    // the old colours behind it.
    for (uint16_t i = kFirstFree; i < kFirstFree + kFreeCount; ++i) screen.system[i] = {0, 0, 0, 0};
    palette->mapping.assign(size, 0);
    // Logical entry k goes to system entry kFirstFree + k, in order and without merging equal
    // colours. AnimatePalette depends on this fixed offset to find an entry again.
    for (uint16_t k = 0; k < placed; ++k) {
        const PALETTEENTRY& e = palette->entries[k];
        screen.system[kFirstFree + k] = {e.peRed, e.peGreen, e.peBlue, 0};
        palette->mapping[k] = static_cast<uint8_t>(kFirstFree + k);
    }
    // Set before the nearest-colour search below, which is handed a screen that already holds the
    // new colours, handle and count.
    screen.realised = dc->palette;
    screen.realisedCount = placed;
    // Entries that find no free system entry show the nearest colour there is.
    for (uint16_t k = placed; k < size; ++k) {
        const PALETTEENTRY& e = palette->entries[k];
        palette->mapping[k] = NearestRealised(screen, e.peRed, e.peGreen, e.peBlue);
    }
    // PresentIfDirty skips a screen that is not dirty, so without this the new colours could wait
    // for some later drawing.
    screen.dirty = true;
    return placed;
}

// Rewrites the colours of a logical palette in place, keeping each entry's peFlags. System entries
// follow at once only for PC_RESERVED entries of the palette now realised; other changes reach the
// screen at the next RealizePalette.
void AnimatePalette(HPALETTE handle, UINT start, UINT count, const PALETTEENTRY* entries) {
    PaletteObject* palette = FindPalette(handle);
    if (palette == nullptr || palette->stock || entries == nullptr) return;
    const size_t size = palette->entries.size();
    if (start >= size) return;
    // The sum is made in size_t so that it cannot wrap in a narrower UINT, then cut to the
    // palette's end. With 10 entries, start 8 and count 5, end is 10 and two entries change, the
    // first from entries[0].
    const size_t end = std::min<size_t>(size, static_cast<size_t>(start) + count);
    Screen& screen = ScreenAsQueued();
    const bool shown = screen.realised == handle && screen.device == DeviceKind::Palette8;
    for (size_t k = start; k < end; ++k) {
        PALETTEENTRY& e = palette->entries[k];
        const PALETTEENTRY& n = entries[k - start];
        e.peRed = n.peRed, e.peGreen = n.peGreen, e.peBlue = n.peBlue;
        // The mapping is empty until the palette is first realised, hence the size test before it
        // is read.
        if (shown && (e.peFlags & PC_RESERVED) != 0 && k < palette->mapping.size() &&
            palette->mapping[k] == kFirstFree + k) {
            screen.system[kFirstFree + k] = {n.peRed, n.peGreen, n.peBlue, 0};
            screen.dirty = true;
        }
    }
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries) {
    PaletteObject* palette = FindPalette(handle);
    if (palette == nullptr) return 0;
    const size_t size = palette->entries.size();
    // A null buffer asks for the palette's size, whatever start and count say.
    if (entries == nullptr) return static_cast<UINT>(size);
    if (start >= size) return 0;
    const size_t end = std::min<size_t>(size, static_cast<size_t>(start) + count);
    std::copy(palette->entries.begin() + start, palette->entries.begin() + static_cast<ptrdiff_t>(end), entries);
    return static_cast<UINT>(end - start);
}

UINT GetSystemPaletteEntries(HDC handle, UINT start, UINT count, PALETTEENTRY* entries) {
    // The DC only has to exist: the colours come from the one system palette, not from the palette
    // selected into it.
    if (FindDc(handle) == nullptr) return 0;
    EnsureScreen();
    const Screen& screen = ScreenAsQueued();
    if (screen.device != DeviceKind::Palette8) return 0;
    if (entries == nullptr) return 256;
    if (start >= 256) return 0;
    // A range past the end is shortened: start 250 with count 10 copies entries 250 to 255 and
    // returns 6.
    const size_t end = std::min<size_t>(256, static_cast<size_t>(start) + count);
    std::copy(screen.system.begin() + start, screen.system.begin() + static_cast<ptrdiff_t>(end), entries);
    return static_cast<UINT>(end - start);
}

// The result only tells whether the handle is a live palette or brush; pens and fonts give FALSE.
BOOL UnrealizeObject(HGDIOBJ object) {
    // Every RealizePalette maps a palette afresh, so there is nothing to forget.
    return FindPalette(object) != nullptr || FindBrush(object) != nullptr ? TRUE : FALSE;
}
