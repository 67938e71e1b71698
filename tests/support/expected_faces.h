// The text tests' metrics and golden pictures were made with the DejaVu faces (Debian's
// fonts-dejavu-core) as FreeType draws them. Where fontconfig serves another face, those tests
// would fail as if drawing were broken, so they check the faces first and skip, saying which
// face they got. For the gdi and user tests, which see the layer's insides.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gdi/text/faces.h"

namespace test_support {

// For each design whose face is not the expected one, what was asked and what served it;
// empty when every design has its expected face.
inline std::string UnexpectedFaces() {
    struct Expected {
        const char* asked;
        const char* family;
    };
    constexpr Expected kFaces[] = {
        {"MS Sans Serif", "DejaVu Sans"}, {"Courier", "DejaVu Sans Mono"}, {"Times New Roman", "DejaVu Serif"}};
    std::string unexpected;
    for (const Expected& face : kFaces) {
        LOGFONT font{};
        font.lfHeight = -11;
        std::strncpy(font.lfFaceName, face.asked, sizeof font.lfFaceName - 1);
        const std::string& family = zarvo::gdi::text::FaceFor(font).family;
        if (family == face.family) continue;
        if (!unexpected.empty()) unexpected += "; ";
        unexpected += std::string("\"") + face.asked + "\" is served by " +
                      (family.empty() ? std::string("no face") : "\"" + family + "\"") + ", not \"" + face.family +
                      "\"";
    }
    return unexpected;
}

}  // namespace test_support

// Skips the rest of the test (from its body or its fixture's SetUp) unless fontconfig serves
// the faces that the pictures were made with.
#define ZARVO_SKIP_UNLESS_EXPECTED_FACES()                                                   \
    if (const std::string unexpected = test_support::UnexpectedFaces(); !unexpected.empty()) \
    GTEST_SKIP() << "the text pictures and metrics were made with the DejaVu faces (fonts-dejavu-core): " << unexpected
