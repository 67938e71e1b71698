// The settings document of the Pattern saver.
#include "moire.h"
#include "resources.h"
#include "settings_doc.h"

namespace {

// Hands the saver's settings table, its program resources and a one-sentence summary to
// PrintSettingsDocument, whose result becomes the exit code.
constexpr char kSummary[] =
    "Interference patterns built from two averaged wave profiles and one of "
    "twenty combination formulas, drawn in 16-pixel, 8-pixel and "
    "full-resolution passes.";

}  // namespace

int main(int argc, char** argv) { return PrintSettingsDocument(argc, argv, kPatternSettings, moireProgram, kSummary); }
