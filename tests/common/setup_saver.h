// The saver that the common tests run the setup dialog of: five rows shaped like a saver's, the
// common keys, its own write order, and a program whose resources hold template 2003 made from
// the rows beside the shell's password dialogs.
#pragma once

#include "common/setup_dialog.h"
#include "zarvo/platform.h"

namespace setup_test {

inline constexpr char kSection[] = "Screen Saver.Test";

extern UINT rowValues[5];
// Count 1..99 (4), Speed 1..50 (25), Length 1..100 (100), Width 0..200 (0), Tweak 1..1000 (15);
// written in the order Count, Speed, Length, Width, Effect, Tweak, PWProtected, Shifted.
extern const SaverSettingsTable settings;
extern const zarvo::DialogTemplate setupDialog;

const zarvo::ProgramResources& Program();

}  // namespace setup_test
