// Font objects and stock fonts, their selection and deletion, and the calls that measure text.
#include "gdi/text/fonts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "core/reset_steps.h"
#include "gdi/gdi.h"
#include "gdi/text/text.h"

namespace zarvo::gdi::text {

namespace {

using core::HandleKind;

// A stock font made on first request and reused. The slot owns the object until ResetFonts deletes
// it; the handle may stop naming it sooner, so users of the slot compare what the handle finds
// with the object.
struct StockSlot {
    HFONT handle = 0;
    FontObject* object = nullptr;
};

struct Registry {
    // Handles of the fonts made by AddFont alone. Stock fonts stay out, so LiveFonts doesn't count
    // them and the first loop of ResetFonts doesn't delete them.
    std::unordered_set<uint16_t> fonts;
    std::array<StockSlot, DEVICE_DEFAULT_FONT - ANSI_VAR_FONT + 1> stock{};
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

LOGFONT MakeRequest(int16_t height, int16_t weight, BYTE pitchAndFamily, const char* faceName) {
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfPitchAndFamily = pitchAndFamily;
    // Copies at most LF_FACESIZE - 1 characters into a zeroed field, so the name always ends
    // within it.
    if (faceName != nullptr) std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    return font;
}

// The system font is the bold sans of a 16-row cell; the display's device font is the same.
LOGFONT StockRequest(int16_t index) {
    // A negative height is a character height and a positive one a cell height: -11 gives an em of
    // (11 * 10 + 5) / 11 = 10 pixels, while 16 below takes the largest em whose cell fits in 16
    // rows.
    if (index == ANSI_VAR_FONT) return MakeRequest(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    return MakeRequest(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
}

HFONT AddFont(const LOGFONT& request) {
    auto* font = new FontObject;
    font->request = request;
    HFONT handle = core::Handles().Add(HandleKind::Font, font);
    // No handle was given, so nothing else refers to the object and it is freed here.
    if (handle == 0) {
        delete font;
        return 0;
    }
    TheRegistry().fonts.insert(handle);
    return handle;
}

}  // namespace

FontObject* FindFont(HFONT font) { return core::Handles().Get<FontObject>(font, HandleKind::Font); }

bool IsFont(HGDIOBJ object) { return FindFont(object) != nullptr; }

HFONT StockFont(int16_t index) {
    // The stock array starts at ANSI_VAR_FONT (12) and ends at DEVICE_DEFAULT_FONT (14): index 14
    // uses slot 2, and index 11 gets 0.
    if (index < ANSI_VAR_FONT || index > DEVICE_DEFAULT_FONT) return 0;
    StockSlot& slot = TheRegistry().stock[static_cast<size_t>(index - ANSI_VAR_FONT)];
    if (slot.object != nullptr && FindFont(slot.handle) == slot.object) return slot.handle;
    if (slot.object == nullptr) {
        slot.object = new FontObject;
        slot.object->request = StockRequest(index);
        slot.object->stock = true;
    }
    // Reached for a new object and for one whose handle no longer finds it. The latter keeps its
    // face and selection count under a new handle. If the table is full the handle is 0, and the
    // next call tries again.
    slot.handle = core::Handles().Add(HandleKind::Font, slot.object);
    return slot.handle;
}

FontObject* FontOf(const DcObject& dc) {
    if (FontObject* font = FindFont(dc.font)) return font;
    return FindFont(StockFont(SYSTEM_FONT));
}

// Returns the font that was selected before, or 0 with the DC unchanged when handle is no font. A
// DC without a font reports the system font, though that default was never counted as a selection.
// Reselecting the same font lowers and raises its count, leaving it as it was.
HFONT SelectFont(DcObject& dc, HFONT handle) {
    FontObject* font = FindFont(handle);
    if (font == nullptr) return 0;
    HFONT previous = dc.font != 0 ? dc.font : StockFont(SYSTEM_FONT);
    if (FontObject* old = FindFont(dc.font)) --old->selections;
    ++font->selections;
    dc.font = handle;
    return previous;
}

bool DeleteFont(HFONT handle) {
    FontObject* font = FindFont(handle);
    // The selection count keeps a font alive while a DC holds it; the caller has to select another
    // font first.
    if (font == nullptr || font->stock || font->selections > 0) return false;
    core::Handles().Remove(handle);
    TheRegistry().fonts.erase(handle);
    delete font;
    return true;
}

void ReleaseFont(DcObject& dc) {
    if (FontObject* font = FindFont(dc.font)) --font->selections;
    // Cleared so that a second release can't lower the count again.
    dc.font = 0;
}

// Deletes fonts even while they are selected. A DC still holding such a handle falls back to the
// system font through FontOf, as long as the handle finds no font.
void ResetFonts() {
    Registry& registry = TheRegistry();
    for (uint16_t handle : registry.fonts) {
        if (FontObject* font = FindFont(handle)) {
            core::Handles().Remove(handle);
            delete font;
        }
    }
    registry.fonts.clear();
    for (StockSlot& slot : registry.stock) {
        // The handle is removed only if it still names this object, since the number may by now
        // belong to another one.
        if (slot.object != nullptr && FindFont(slot.handle) == slot.object) core::Handles().Remove(slot.handle);
        delete slot.object;
        slot = {};
    }
}

const core::ResetStep kFontsReset(core::ResetLayer::Gdi, ResetFonts);

TEXTMETRIC MetricsOf(FontObject& font) {
    const SizedFace& face = font.Face();
    TEXTMETRIC metrics{};
    metrics.tmHeight = face.Height();
    metrics.tmAscent = face.ascent;
    metrics.tmDescent = face.descent;
    // The rows of the cell beyond the em: a 13-row cell at em 10 has 3.
    metrics.tmInternalLeading = static_cast<int16_t>(std::max(0, face.Height() - face.em));
    metrics.tmExternalLeading = face.externalLeading;
    metrics.tmAveCharWidth = face.aveCharWidth;
    metrics.tmMaxCharWidth = face.maxCharWidth;
    // Weight comes from the face that was found, whereas italic, underline and strikeout repeat
    // the request.
    metrics.tmWeight = face.bold ? FW_BOLD : FW_NORMAL;
    metrics.tmItalic = font.request.lfItalic != 0 ? 1 : 0;
    metrics.tmUnderlined = font.request.lfUnderline != 0 ? 1 : 0;
    metrics.tmStruckOut = font.request.lfStrikeOut != 0 ? 1 : 0;
    metrics.tmFirstChar = 0x20;
    metrics.tmLastChar = 0xFF;
    metrics.tmDefaultChar = 0x1F;
    metrics.tmBreakChar = 0x20;
    switch (face.design) {
        // Despite its name, TMPF_FIXED_PITCH set means variable pitch, so the fixed design leaves
        // it out.
        case Design::Sans: metrics.tmPitchAndFamily = FF_SWISS | TMPF_FIXED_PITCH; break;
        case Design::Serif: metrics.tmPitchAndFamily = FF_ROMAN | TMPF_FIXED_PITCH; break;
        case Design::Fixed: metrics.tmPitchAndFamily = FF_MODERN; break;
    }
    metrics.tmCharSet = ANSI_CHARSET;
    metrics.tmDigitizedAspectX = 96;
    metrics.tmDigitizedAspectY = 96;
    return metrics;
}

}  // namespace zarvo::gdi::text

uint32_t zarvo::gdi::LiveFonts() { return static_cast<uint32_t>(text::TheRegistry().fonts.size()); }

using namespace zarvo::gdi;
using namespace zarvo::gdi::text;

HFONT CreateFont(int16_t height, int16_t width, int16_t escapement, int16_t orientation, int16_t weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outputPrecision, BYTE clipPrecision, BYTE quality,
                 BYTE pitchAndFamily, LPCSTR faceName) {
    LOGFONT font = MakeRequest(height, weight, pitchAndFamily, faceName);
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strikeOut;
    font.lfCharSet = charSet;
    font.lfOutPrecision = outputPrecision;
    font.lfClipPrecision = clipPrecision;
    font.lfQuality = quality;
    return AddFont(font);
}

HFONT CreateFontIndirect(const LOGFONT* font) {
    if (font == nullptr) return 0;
    LOGFONT request = *font;
    // Ends the name in the copy, because GetTextFace runs strlen on it.
    request.lfFaceName[LF_FACESIZE - 1] = '\0';
    return AddFont(request);
}

BOOL GetTextMetrics(HDC handle, LPTEXTMETRIC metrics) {
    DcObject* dc = FindDc(handle);
    FontObject* font = dc != nullptr ? FontOf(*dc) : nullptr;
    if (font == nullptr || metrics == nullptr) return FALSE;
    *metrics = MetricsOf(*font);
    return TRUE;
}

DWORD GetTextExtent(HDC handle, LPCSTR text, int16_t count) {
    DcObject* dc = FindDc(handle);
    FontObject* font = dc != nullptr ? FontOf(*dc) : nullptr;
    if (font == nullptr || (text == nullptr && count > 0)) return 0;
    const SizedFace& face = font->Face();
    int32_t width = 0;
    // The cast keeps characters from 0x80 up from becoming negative indices. A count of zero or
    // less adds nothing, and the result then holds just the height.
    for (int16_t i = 0; i < count; ++i) width += face.advance[static_cast<uint8_t>(text[i])];
    // Width goes in the low word, capped at 65535 so that it can't wrap, and height in the high
    // word.
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(std::min<int32_t>(width, 0xFFFF)), static_cast<WORD>(face.Height())));
}

int16_t GetTextFace(HDC handle, int16_t size, LPSTR name) {
    DcObject* dc = FindDc(handle);
    FontObject* font = dc != nullptr ? FontOf(*dc) : nullptr;
    if (font == nullptr || name == nullptr || size <= 0) return 0;
    // Gives the name asked for, not the family that serves it. With size 4, "Arial" becomes "Ari"
    // and the result is 3, the terminator not being counted.
    const size_t length = std::min(std::strlen(font->request.lfFaceName), static_cast<size_t>(size - 1));
    std::memcpy(name, font->request.lfFaceName, length);
    name[length] = '\0';
    return static_cast<int16_t>(length);
}
