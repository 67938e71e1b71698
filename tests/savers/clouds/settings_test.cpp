// The Plasma saver's settings as the saver uses them, read from its section of "control.ini".
#include <string>

#include "plasma_fixture.h"
#include "resources.h"

namespace {

TEST(PlasmaResources, ThePasswordDialogsBearTheSaversName) { EXPECT_STREQ(passwordCaption, "Zarvo Plasma"); }

TEST_F(PlasmaTest, SettingsComeFromThePlasmaSectionAndOutOfRangeValuesAreUsedUnchanged) {
    hInstance = zarvo::CreateInstance(cloudsProgram);
    LoadShellStrings();
    ASSERT_STREQ(saverSection, "Screen Saver.Plasma");
    // A null key deletes the whole section, so the load below finds no stored values and the
    // expectations that follow check the defaults.
    WritePrivateProfileString(saverSection, nullptr, nullptr, iniFileName);
    LoadSaverSettings();
    EXPECT_EQ(roughness, 50u);
    EXPECT_EQ(imageDuration, 30u);
    EXPECT_EQ(paletteDuration, 15u);
    EXPECT_EQ(animationSpeed, 30u);
    EXPECT_EQ(saverEffect, 4u);
    EXPECT_EQ(saverPWProtected, 0u);
    EXPECT_EQ(saverShifted, 1u);

    WriteSaverSetting(saverSection, "Roughness", 0);
    WriteSaverSetting(saverSection, "ImageDuration", 65535);
    WriteSaverSetting(saverSection, "Duration", 2);
    WriteSaverSetting(saverSection, "Speed", 1000);
    WriteSaverSetting(saverSection, "Update", 7);  // no such setting: never read
    LoadSaverSettings();
    EXPECT_EQ(updateFrequency, 30u);
    // Asserted rather than expected, because the checks below dereference plasmaCycler and must
    // not run after a failed start.
    ASSERT_TRUE(StartPlasmaImage());
    EXPECT_EQ(roughnessFactor, 0.0f);
    // Seconds become milliseconds: 65535 x 1000 = 65535000, which needs more than 16 bits. The
    // Duration of 2 likewise becomes 2000 below.
    EXPECT_EQ(imageDurationMs, 65535000);
    EXPECT_EQ(plasmaCycler->regenerationPeriodMs, 2000u);
    EXPECT_EQ(stepInterval, 1000u);
    // Deletes the section again so that these extreme values don't reach a later reader of the
    // same file.
    WritePrivateProfileString(saverSection, nullptr, nullptr, iniFileName);
}

}  // namespace
