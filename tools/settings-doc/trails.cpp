// The settings document of the Cyclics saver.
#include "trails.h"
#include "resources.h"
#include "settings_doc.h"

namespace {

// Supplies this saver's table, resources and summary to PrintSettingsDocument; the summary is
// printed only in the xml format, inside the description.
constexpr char kSummary[] =
    "A ring of points moving along nested sine and cosine curves, each leaving "
    "a coloured trail that an invisible twin erases a set number of steps "
    "later.";

}  // namespace

int main(int argc, char** argv) { return PrintSettingsDocument(argc, argv, kCyclicSettings, trailsProgram, kSummary); }
