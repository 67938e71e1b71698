// The object registry, the stock objects and the emulated screen.
#include "gdi/raster.h"
#include "gdi/state.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "core/reset_steps.h"
#include "core/screen_size.h"
#include "gdi/colour.h"
#include "gdi/gdi.h"
#include "gdi/surface.h"
#include "host/host.h"

namespace zarvo::gdi {

namespace {

using core::HandleKind;

// Keeps the objects behind pen, brush, palette and device-context handles, and the one emulated
// screen. An added object is a heap copy owned through the shared handle table, its handle also
// noted in a set per kind, which is what removal and the full reset go by. Stock objects stay out
// of those sets: they are made on first request and kept in arrays by index. Pixel readers go
// through TheScreen, which follows the host's size, draws the queue and composes, while
// ScreenAsQueued hands out the same Screen with none of that done.
struct Registry {
    std::unordered_set<uint16_t> pens, brushes, palettes, dcs;
    std::array<HGDIOBJ, DEFAULT_PALETTE + 1> stock{};
    std::array<void*, DEFAULT_PALETTE + 1> stockObject{};
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Takes ownership of object: when the table gives no handle it is deleted here, so a caller that
// gets 0 has nothing to free.
template <typename T>
uint16_t Register(std::unordered_set<uint16_t>& set, HandleKind kind, T* object) {
    uint16_t handle = core::Handles().Add(kind, object);
    if (handle == 0) {
        delete object;
        return 0;
    }
    set.insert(handle);
    return handle;
}

// Removes handle from the table only while it still names our object: another part may have
// cleared the table and reused the value.
template <typename T>
void Unregister(std::unordered_set<uint16_t>& set, HandleKind kind, uint16_t handle) {
    // Stock handles are not put in the sets, so removing one, or removing a handle twice, ends
    // here without freeing anything.
    if (set.erase(handle) == 0) return;
    T* object = core::Handles().Get<T>(handle, kind);
    if (object != nullptr) {
        core::Handles().Remove(handle);
        delete object;
    }
}

// Decides which type a stock slot's void pointer is cast back to, so it must agree with what
// MakeStock creates for the same index. Negative, unlisted and too large indices give None, which
// also keeps StockObject from reaching outside the arrays.
HandleKind StockKind(int16_t index) {
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return HandleKind::Brush;
    if (index >= WHITE_PEN && index <= NULL_PEN) return HandleKind::Pen;
    if (index == DEFAULT_PALETTE) return HandleKind::Palette;
    return HandleKind::None;
}

void* MakeStock(int16_t index) {
    switch (index) {
        case WHITE_BRUSH: return new BrushObject{false, RGB(255, 255, 255), true, 0};
        case LTGRAY_BRUSH: return new BrushObject{false, RGB(192, 192, 192), true, 0};
        case GRAY_BRUSH: return new BrushObject{false, RGB(128, 128, 128), true, 0};
        case DKGRAY_BRUSH: return new BrushObject{false, RGB(64, 64, 64), true, 0};
        case BLACK_BRUSH: return new BrushObject{false, RGB(0, 0, 0), true, 0};
        case NULL_BRUSH: return new BrushObject{true, 0, true, 0};
        case WHITE_PEN: return new PenObject{PS_SOLID, 1, RGB(255, 255, 255), true, 0};
        case BLACK_PEN: return new PenObject{PS_SOLID, 1, RGB(0, 0, 0), true, 0};
        case NULL_PEN: return new PenObject{PS_NULL, 1, 0, true, 0};
        case DEFAULT_PALETTE: {
            auto* palette = new PaletteObject;
            palette->stock = true;
            for (uint16_t k = 0; k < kStaticCount; ++k) {
                uint8_t index8 = StaticIndex(k);
                palette->entries.push_back(StaticColour(index8));
                // Entry k has its system index from the start, without being realised. SyncScreen
                // clears only the mappings of palettes in the set, so this one survives a change
                // of device.
                palette->mapping.push_back(index8);
            }
            return palette;
        }
        default: return nullptr;
    }
}

// Deleting through a void pointer would be undefined, hence the cast by kind. A slot never used
// holds nullptr, for which delete does nothing.
void DeleteStock(int16_t index, void* object) {
    switch (StockKind(index)) {
        case HandleKind::Brush: delete static_cast<BrushObject*>(object); break;
        case HandleKind::Pen: delete static_cast<PenObject*>(object); break;
        case HandleKind::Palette: delete static_cast<PaletteObject*>(object); break;
        default: break;
    }
}

}  // namespace

Screen& ScreenAsQueued() {
    static Screen screen;
    return screen;
}

Screen& TheScreen() {
    EnsureScreen();
    // After EnsureScreen, which may replace the surfaces, and before composing, which would
    // otherwise miss the strokes still queued.
    DrawQueued();
    Screen& screen = ScreenAsQueued();
    ComposeScreen(screen);
    return screen;
}

void ResetSystemPalette(Screen& screen) {
    screen.system.fill(PALETTEENTRY{0, 0, 0, 0});
    for (uint16_t k = 0; k < kStaticCount; ++k) {
        uint8_t index = StaticIndex(k);
        screen.system[index] = StaticColour(index);
    }
    screen.realised = 0;
    screen.realisedCount = 0;
    screen.dirty = true;
}

void EnsureScreen() {
    if (!host::Installed()) return;
    host::Host& host = host::Current();
    const Screen& screen = ScreenAsQueued();  // SyncScreen draws the queue before it resizes
    host::Size size = host.ScreenSize();
    // Compares the size as the host reported it, not the clamped width and height: a host 40000
    // wide never equals a width held to 16-bit coordinates, and every call would sync again.
    if (!screen.synced || size.width != screen.hostSize.width || size.height != screen.hostSize.height ||
        host.Device() != screen.device) {
        SyncScreen();
    }
}

void SyncScreen() {
    if (!host::Installed()) return;
    host::Host& host = host::Current();
    // Queued drawing was aimed at the surfaces as they stand, through raw pixel pointers, so it
    // has to be drawn before ForgetSurfaces below.
    DrawQueued();
    Screen& screen = ScreenAsQueued();
    screen.hostSize = host.ScreenSize();
    const host::Size size = core::ScreenSize();
    screen.width = size.width;
    screen.height = size.height;
    screen.device = host.Device();
    // The composed pixels are made when someone first reads them.
    screen.pixels8 = {};
    screen.pixels32 = {};
    ResetSystemPalette(screen);
    ForgetSurfaces();
    ForgetFramebuffers();
    // Realisations were made for the old device.
    for (uint16_t handle : TheRegistry().palettes) {
        // An empty mapping marks a palette as not realised. A handle the table no longer knows
        // gives nullptr and is skipped.
        if (PaletteObject* palette = FindPalette(handle)) palette->mapping.clear();
    }
    screen.synced = true;
}

// The lookups ask only the table, not the sets, so they find stock objects as well.
PenObject* FindPen(HPEN pen) { return core::Handles().Get<PenObject>(pen, HandleKind::Pen); }
BrushObject* FindBrush(HBRUSH brush) { return core::Handles().Get<BrushObject>(brush, HandleKind::Brush); }
PaletteObject* FindPalette(HPALETTE palette) {
    return core::Handles().Get<PaletteObject>(palette, HandleKind::Palette);
}
DcObject* FindDc(HDC dc) { return core::Handles().Get<DcObject>(dc, HandleKind::DeviceContext); }

HPEN AddPen(const PenObject& pen) { return Register(TheRegistry().pens, HandleKind::Pen, new PenObject(pen)); }
HBRUSH AddBrush(const BrushObject& brush) {
    return Register(TheRegistry().brushes, HandleKind::Brush, new BrushObject(brush));
}
// The caller's palette is moved from even when no handle is left and 0 comes back.
HPALETTE AddPalette(PaletteObject&& palette) {
    return Register(TheRegistry().palettes, HandleKind::Palette, new PaletteObject(std::move(palette)));
}
HDC AddDc(const DcObject& dc) { return Register(TheRegistry().dcs, HandleKind::DeviceContext, new DcObject(dc)); }

void RemovePen(HPEN pen) { Unregister<PenObject>(TheRegistry().pens, HandleKind::Pen, pen); }
void RemoveBrush(HBRUSH brush) { Unregister<BrushObject>(TheRegistry().brushes, HandleKind::Brush, brush); }
void RemovePalette(HPALETTE palette) {
    Unregister<PaletteObject>(TheRegistry().palettes, HandleKind::Palette, palette);
}
void RemoveDc(HDC dc) { Unregister<DcObject>(TheRegistry().dcs, HandleKind::DeviceContext, dc); }

HGDIOBJ StockObject(int16_t index) {
    HandleKind kind = StockKind(index);
    if (kind == HandleKind::None) return 0;
    Registry& registry = TheRegistry();
    auto slot = static_cast<size_t>(index);
    HGDIOBJ handle = registry.stock[slot];
    // The kind alone is not enough: a reused value may name another pen or brush, so the pointer
    // must be our own object's. The null test keeps a failed lookup from matching an empty slot.
    if (handle != 0 && core::Handles().Get<void>(handle, kind) == registry.stockObject[slot] &&
        registry.stockObject[slot] != nullptr) {
        return handle;
    }
    // First use, or the table was cleared under us: make the object again.
    if (registry.stockObject[slot] == nullptr) registry.stockObject[slot] = MakeStock(index);
    // An object that outlived a cleared table is kept and only gets a new handle. If the table is
    // full the slot stores 0, and the next call tries again with the same object.
    handle = core::Handles().Add(kind, registry.stockObject[slot]);
    registry.stock[slot] = handle;
    return handle;
}

HPALETTE DefaultPalette() { return StockObject(DEFAULT_PALETTE); }

void ResetObjects() {
    Registry& registry = TheRegistry();
    // Each loop runs over a copy, since removing a handle erases it from the set and would
    // invalidate the iterator. Device contexts go first, as they hold the handles of the other
    // kinds.
    for (uint16_t handle : std::vector<uint16_t>(registry.dcs.begin(), registry.dcs.end())) RemoveDc(handle);
    for (uint16_t handle : std::vector<uint16_t>(registry.pens.begin(), registry.pens.end())) RemovePen(handle);
    for (uint16_t handle : std::vector<uint16_t>(registry.brushes.begin(), registry.brushes.end())) {
        RemoveBrush(handle);
    }
    for (uint16_t handle : std::vector<uint16_t>(registry.palettes.begin(), registry.palettes.end())) {
        RemovePalette(handle);
    }
    for (size_t slot = 0; slot < registry.stock.size(); ++slot) {
        auto index = static_cast<int16_t>(slot);
        HGDIOBJ handle = registry.stock[slot];
        if (handle != 0 && core::Handles().Get<void>(handle, StockKind(index)) == registry.stockObject[slot]) {
            core::Handles().Remove(handle);
        }
        // Freed even when the table no longer names it, because the slot, not the table, owns a
        // stock object.
        DeleteStock(index, registry.stockObject[slot]);
        registry.stock[slot] = 0;
        registry.stockObject[slot] = nullptr;
    }
    // Dropped rather than drawn, as the pixels are going away, and before the surfaces it was
    // aimed at are forgotten.
    DiscardQueued();
    ForgetSurfaces();
    ForgetFramebuffers();
    Screen& screen = ScreenAsQueued();
    // Makes the next EnsureScreen sync even when the host's size and device are the same as
    // before.
    screen.synced = false;
    screen.width = screen.height = 0;
    screen.pixels8.clear();
    screen.pixels32.clear();
    ResetSystemPalette(screen);
}

// Its constructor runs at static initialisation and passes ResetObjects on for the Gdi layer, so
// no call from this code is needed.
const core::ResetStep kObjectsReset(core::ResetLayer::Gdi, ResetObjects);

// The counts are the sizes of the sets: stock objects are left out, and a handle lost from the
// table still counts until it is removed or everything is reset.
uint32_t LiveDeviceContexts() { return static_cast<uint32_t>(TheRegistry().dcs.size()); }
uint32_t LivePens() { return static_cast<uint32_t>(TheRegistry().pens.size()); }
uint32_t LiveBrushes() { return static_cast<uint32_t>(TheRegistry().brushes.size()); }
uint32_t LivePalettes() { return static_cast<uint32_t>(TheRegistry().palettes.size()); }

}  // namespace zarvo::gdi
