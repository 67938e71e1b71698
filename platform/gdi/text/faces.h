// Faces at one size: the free scalable face that serves a LOGFONT, found through fontconfig,
// and its characters rasterised by FreeType without grey levels (1-bit coverage), so that text
// is crisp on the palette device and every host draws the same pixels.
//
// A SizedFace is made once per face file and pixel size and lives until the process ends; its
// glyphs are rendered on first use and kept. Characters are the bytes of the ANSI code page 1252.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "win/gdi.h"

namespace zarvo::gdi::text {

// One character's picture: rows x width pixels, 1 where ink is, placed with its left column
// left pixels right of the pen and its top row top pixels above the baseline.
struct GlyphBits {
    int16_t left = 0;
    int16_t top = 0;
    uint16_t width = 0;
    uint16_t rows = 0;
    std::vector<uint8_t> ink;  // rows * width bytes, 0 or 1
};

struct Outlines;

// Which kind of face serves a request.
enum class Design : uint8_t { Sans, Serif, Fixed };

struct SizedFace {
    std::string family;  // the family fontconfig found; empty when no face could be opened
    Design design = Design::Sans;
    bool bold = false;
    int16_t em = 0;       // pixels per em the outlines are drawn at
    int16_t ascent = 0;   // rows above the baseline in a character cell
    int16_t descent = 0;  // rows below it
    int16_t externalLeading = 0;
    int16_t aveCharWidth = 0;
    int16_t maxCharWidth = 0;
    std::array<int16_t, 256> advance{};  // pen movement of each character, in pixels

    int16_t Height() const { return static_cast<int16_t>(ascent + descent); }
    // The picture of character c, rendered on first use.
    const GlyphBits& Glyph(uint8_t c) const;

    // Private to faces.cpp: where the outlines come from (null without a face) and the glyphs
    // rendered so far.
    const Outlines* outlines = nullptr;
    mutable std::array<bool, 256> rendered{};
    mutable std::array<GlyphBits, 256> glyphs;
};

// The face that serves font at the size it asks for. Never fails: without any installed face the
// result has the asked-for metrics and glyphs without ink.
const SizedFace& FaceFor(const LOGFONT& font);

// The design that serves a face name (compared without regard to case) and pitch-and-family byte.
Design DesignFor(const char* faceName, BYTE pitchAndFamily);

}  // namespace zarvo::gdi::text
