// Pens, brushes, stock objects, selection and deletion.
#include "gdi/colour.h"
#include "gdi/gdi.h"
#include "gdi/state.h"
#include "gdi/text/text.h"

using namespace zarvo::gdi;
using zarvo::core::HandleKind;

// A style other than PS_NULL ends up as PS_SOLID, and a width of -1 is stored as 65535.
HPEN CreatePen(int16_t style, int16_t width, COLORREF colour) {
    if (style != PS_SOLID && style != PS_NULL) style = PS_SOLID;
    PenObject pen;
    pen.style = style;
    // The width is read as an unsigned 16-bit count, so every value is a usable width.
    pen.width = static_cast<uint16_t>(width);
    pen.colour = colour;
    return AddPen(pen);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    BrushObject brush;
    brush.colour = colour;
    return AddBrush(brush);
}

HGDIOBJ GetStockObject(int16_t index) {
    // A zero from StockFont means the index names no font, so the lookup goes on to the other
    // stock objects.
    if (HFONT font = zarvo::gdi::text::StockFont(index)) return font;
    return StockObject(index);
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DcObject* dc = FindDc(handle);
    if (dc == nullptr) return 0;
    if (PenObject* pen = FindPen(object)) {
        HPEN previous = dc->pen;
        // The old pen is released before the new one is counted, so selecting the pen already held
        // leaves its count unchanged. DeleteObject refuses a pen while this count is above zero.
        if (PenObject* old = FindPen(previous)) --old->selections;
        ++pen->selections;
        dc->pen = object;
        return previous;
    }
    if (BrushObject* brush = FindBrush(object)) {
        HBRUSH previous = dc->brush;
        if (BrushObject* old = FindBrush(previous)) --old->selections;
        ++brush->selections;
        dc->brush = object;
        return previous;
    }
    // Palettes are not selected here: their handles fall through to 0, and SelectPalette takes
    // them instead.
    if (zarvo::gdi::text::IsFont(object)) return zarvo::gdi::text::SelectFont(*dc, object);
    return 0;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (PenObject* pen = FindPen(object)) {
        if (pen->stock || pen->selections > 0) return FALSE;
        RemovePen(object);
        return TRUE;
    }
    if (BrushObject* brush = FindBrush(object)) {
        if (brush->stock || brush->selections > 0) return FALSE;
        RemoveBrush(object);
        return TRUE;
    }
    if (PaletteObject* palette = FindPalette(object)) {
        // SelectPalette keeps this count, so a palette that a DC still holds cannot be removed
        // under it.
        if (palette->stock || palette->selections > 0) return FALSE;
        Screen& screen = ScreenAsQueued();
        // The system entries keep their colours until another palette is realised.
        if (screen.realised == object) screen.realised = 0;
        RemovePalette(object);
        return TRUE;
    }
    if (zarvo::gdi::text::IsFont(object)) return zarvo::gdi::text::DeleteFont(object) ? TRUE : FALSE;
    return FALSE;
}
