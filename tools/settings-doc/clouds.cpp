// The settings document of the Plasma saver.
#include "plasma.h"
#include "resources.h"
#include "settings_doc.h"

namespace {

constexpr char kSummary[] =
    "A plasma picture made by recursive midpoint displacement, computed in "
    "slices and replaced at intervals.";

}  // namespace

int main(int argc, char** argv) { return PrintSettingsDocument(argc, argv, plasmaSettings, cloudsProgram, kSummary); }
