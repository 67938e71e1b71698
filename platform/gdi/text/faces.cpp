// Finding faces with fontconfig, sizing them and rendering their glyphs with FreeType.
#include "gdi/text/faces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>

#include "kernel/ansi.h"

namespace zarvo::gdi::text {

// A face file opened by FreeType; faces of every size share it and set their size before use.
struct Outlines {
    FT_Face face = nullptr;
};

namespace {

// Character height of the 8-point size at 96 dots per inch, what lfHeight 0 asks for.
constexpr int32_t kDefaultCharacterHeight = 11;
// Larger sizes are drawn at this em: a glyph then still fits in a megabyte.
constexpr int32_t kMaxEm = 1000;

struct NamedDesign {
    std::string_view name;
    Design design;
};

constexpr NamedDesign kNames[] = {
    {"MS Sans Serif", Design::Sans},    {"Helv", Design::Sans},
    {"System", Design::Sans},           {"Arial", Design::Sans},
    {"Helvetica", Design::Sans},        {"Courier", Design::Fixed},
    {"Courier New", Design::Fixed},     {"Terminal", Design::Fixed},
    {"Fixedsys", Design::Fixed},        {"Tms Rmn", Design::Serif},
    {"Times New Roman", Design::Serif}, {"MS Serif", Design::Serif},
};

const char* FamilyOf(Design design) {
    switch (design) {
        case Design::Serif: return "DejaVu Serif";
        case Design::Fixed: return "DejaVu Sans Mono";
        case Design::Sans: break;
    }
    return "DejaVu Sans";
}

// Code page 1252's characters 0x80..0x9F; 0 where it has none.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

FT_ULong UnicodeOf(uint8_t c) { return c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : c; }

struct FaceFile {
    std::string path;
    int index = 0;
    std::string family;
};

// The process's FreeType library and every face and size opened so far; freed at exit.
struct Library {
    FT_Library freetype = nullptr;
    bool tried = false;
    std::map<std::string, FaceFile> files;                    // by family, weight and slant asked for
    std::map<std::string, FT_Face> faces;                     // by path and index
    std::map<std::string, std::unique_ptr<SizedFace>> sized;  // by path, index and em
    std::vector<std::unique_ptr<Outlines>> outlines;

    ~Library() {
        for (auto& [key, face] : faces) {
            if (face != nullptr) FT_Done_Face(face);
        }
        if (freetype != nullptr) FT_Done_FreeType(freetype);
        if (!files.empty()) FcFini();  // fontconfig's configuration and caches, which it keeps otherwise
    }
};

Library& TheLibrary() {
    static Library library;
    if (!library.tried) {
        library.tried = true;
        if (FT_Init_FreeType(&library.freetype) != 0) {
            library.freetype = nullptr;
        } else {
            // The same hinting whatever FREETYPE_PROPERTIES says, so that every run draws the same.
            FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
            FT_Property_Set(library.freetype, "truetype", "interpreter-version", &interpreter);
        }
    }
    return library;
}

// The file fontconfig chooses for family at that weight and slant; an empty path when it has none.
const FaceFile& FindFile(Library& library, const char* family, bool bold, bool italic) {
    std::string key = std::string(family) + (bold ? "/bold" : "/regular") + (italic ? "/italic" : "/roman");
    auto found = library.files.find(key);
    if (found != library.files.end()) return found->second;
    FaceFile file;
    if (FcPattern* pattern = FcPatternCreate()) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* path = nullptr;
            FcChar8* name = nullptr;
            int index = 0;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
                file.path = reinterpret_cast<const char*>(path);
                if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) file.index = index;
                if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch) {
                    file.family = reinterpret_cast<const char*>(name);
                }
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    return library.files.emplace(key, std::move(file)).first->second;
}

FT_Face OpenFace(Library& library, const FaceFile& file) {
    if (library.freetype == nullptr || file.path.empty()) return nullptr;
    std::string key = file.path + '\n' + std::to_string(file.index);
    auto found = library.faces.find(key);
    if (found != library.faces.end()) return found->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library.freetype, file.path.c_str(), file.index, &face) != 0 || !FT_IS_SCALABLE(face)) {
        if (face != nullptr) FT_Done_Face(face);
        face = nullptr;
    }
    library.faces.emplace(key, face);
    return face;
}

// The rows above and below the baseline of face drawn at em pixels (FreeType's rounded metrics).
struct CellRows {
    int32_t ascent, descent;
};
CellRows RowsAt(FT_Face face, int32_t em) {
    if (face == nullptr) return {em, (em + 3) / 4};
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em));
    return {static_cast<int32_t>(face->size->metrics.ascender >> 6),
            static_cast<int32_t>(-(face->size->metrics.descender >> 6))};
}

// The em that draws lfHeight. The free faces' letters are about a tenth larger than the
// originals' at the same em, so a character height h is drawn at an em of 10/11 h: 8-point
// "MS Sans Serif" (h = 11) at 10 pixels, whose cell of 13 rows and 52-letter average of 6
// pixels are the original's. A cell height is served by the largest em whose cell fits in it.
int32_t EmFor(FT_Face face, int16_t lfHeight) {
    if (lfHeight > 0) {
        auto cell = [&](int32_t em) {
            const CellRows rows = RowsAt(face, em);
            return rows.ascent + rows.descent;
        };
        // From the em that the face's own proportions suggest, to the largest that fits.
        const int32_t span = face != nullptr ? face->ascender - face->descender : 0;
        int32_t em = span > 0 ? int32_t{lfHeight} * face->units_per_EM / span : lfHeight * 4 / 5;
        em = std::clamp<int32_t>(em, 1, kMaxEm);
        while (em > 1 && cell(em) > lfHeight) --em;
        while (em < kMaxEm && cell(em + 1) <= lfHeight) ++em;
        return em;
    }
    const int32_t height = lfHeight == 0 ? kDefaultCharacterHeight : -int32_t{lfHeight};
    return std::clamp<int32_t>((height * 10 + 5) / 11, 1, kMaxEm);
}

void Measure(SizedFace& sized, FT_Face face) {
    for (uint16_t c = 0; c < 256; ++c) {
        FT_UInt glyph = FT_Get_Char_Index(face, UnicodeOf(static_cast<uint8_t>(c)));
        if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_MONO) == 0) {
            sized.advance[c] = static_cast<int16_t>((face->glyph->advance.x + 32) >> 6);
        }
    }
    int16_t widest = 0;
    for (uint16_t c = 0x20; c < 256; ++c) widest = std::max(widest, sized.advance[c]);
    sized.maxCharWidth = widest;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->xAvgCharWidth > 0) {
        sized.aveCharWidth = static_cast<int16_t>((int32_t{os2->xAvgCharWidth} * sized.em + face->units_per_EM / 2) /
                                                  face->units_per_EM);
    } else {
        sized.aveCharWidth = sized.advance['x'];
    }
    const auto lineRows = static_cast<int16_t>(face->size->metrics.height >> 6);
    sized.externalLeading = static_cast<int16_t>(std::max(0, lineRows - sized.Height()));
}

}  // namespace

Design DesignFor(const char* faceName, BYTE pitchAndFamily) {
    std::string_view name = faceName == nullptr ? std::string_view() : std::string_view(faceName);
    if (name.empty()) return Design::Sans;
    for (const NamedDesign& known : kNames) {
        if (kernel::AnsiCompareNoCase(name.data(), name.size(), known.name.data(), known.name.size()) == 0) {
            return known.design;
        }
    }
    if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN) return Design::Fixed;
    if ((pitchAndFamily & 0xF0) == FF_ROMAN) return Design::Serif;
    return Design::Sans;
}

const SizedFace& FaceFor(const LOGFONT& font) {
    Library& library = TheLibrary();
    char name[LF_FACESIZE + 1] = {};
    std::copy_n(font.lfFaceName, LF_FACESIZE, name);  // the name need not end within the field
    const Design design = DesignFor(name, font.lfPitchAndFamily);
    const bool bold = font.lfWeight >= 600;
    const FaceFile& file = FindFile(library, FamilyOf(design), bold, font.lfItalic != 0);
    FT_Face face = OpenFace(library, file);
    const int32_t em = EmFor(face, font.lfHeight);

    std::string key = file.path + '\n' + std::to_string(file.index) + '\n' + std::to_string(em) +
                      (face == nullptr ? "\n" + std::to_string(static_cast<int>(design)) + (bold ? "b" : "") : "");
    auto found = library.sized.find(key);
    if (found != library.sized.end()) return *found->second;

    auto sized = std::make_unique<SizedFace>();
    sized->design = design;
    sized->em = static_cast<int16_t>(em);
    if (face == nullptr) {
        // No face: text keeps its place and size and shows nothing.
        sized->bold = bold;
        CellRows rows = RowsAt(nullptr, em);
        sized->ascent = static_cast<int16_t>(rows.ascent);
        sized->descent = static_cast<int16_t>(rows.descent);
        sized->aveCharWidth = static_cast<int16_t>(std::max(1, em / 2));
        sized->maxCharWidth = sized->aveCharWidth;
        sized->advance.fill(sized->aveCharWidth);
    } else {
        auto outlines = std::make_unique<Outlines>();
        outlines->face = face;
        CellRows rows = RowsAt(face, em);
        sized->family = file.family;
        sized->bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        sized->ascent = static_cast<int16_t>(rows.ascent);
        sized->descent = static_cast<int16_t>(rows.descent);
        Measure(*sized, face);
        sized->outlines = outlines.get();
        library.outlines.push_back(std::move(outlines));
    }
    return *library.sized.emplace(key, std::move(sized)).first->second;
}

const GlyphBits& SizedFace::Glyph(uint8_t c) const {
    GlyphBits& bits = glyphs[c];
    if (rendered[c] || outlines == nullptr) return bits;
    rendered[c] = true;
    FT_Face face = outlines->face;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em));
    FT_UInt glyph = FT_Get_Char_Index(face, UnicodeOf(c));
    if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_MONO) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) {
        return bits;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return bits;
    bits.left = static_cast<int16_t>(face->glyph->bitmap_left);
    bits.top = static_cast<int16_t>(face->glyph->bitmap_top);
    bits.width = static_cast<uint16_t>(bitmap.width);
    bits.rows = static_cast<uint16_t>(bitmap.rows);
    bits.ink.assign(size_t{bits.width} * bits.rows, 0);
    for (uint32_t row = 0; row < bitmap.rows; ++row) {
        const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        for (uint32_t x = 0; x < bitmap.width; ++x) {
            bits.ink[size_t{row} * bits.width + x] = static_cast<uint8_t>((line[x / 8] >> (7 - x % 8)) & 1);
        }
    }
    return bits;
}

}  // namespace zarvo::gdi::text
