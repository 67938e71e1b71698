// Font objects: the LOGFONT a program asked for, and the face at one size that serves it.
#pragma once

#include <cstdint>

#include "gdi/state.h"
#include "gdi/text/faces.h"

namespace zarvo::gdi::text {

struct FontObject {
    LOGFONT request{};
    const SizedFace* face = nullptr;  // found on first use
    bool stock = false;
    uint32_t selections = 0;

    const SizedFace& Face() {
        if (face == nullptr) face = &FaceFor(request);
        return *face;
    }
};

FontObject* FindFont(HFONT font);
// The font selected into dc (the system font when none was); nullptr only when the handle
// table is full.
FontObject* FontOf(const DcObject& dc);
TEXTMETRIC MetricsOf(FontObject& font);

}  // namespace zarvo::gdi::text
