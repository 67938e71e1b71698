// The Polygon saver's settings as the saver uses them, read from "control.ini".
#include <cstdlib>
#include <filesystem>
#include <string>

#include "resources.h"
#include "shapes_fixture.h"
#include "private_profile_folder.h"

namespace {

// Follows the settings from the profile file into the saver's globals and on into the palette
// cycler that SaverStart makes. The section and file names are loaded first, then the values are
// written under them and read back by LoadSaverSettings. The last test skips the file and sets the
// global directly.
TEST(PolygonResources, ThePasswordDialogsBearTheSaversName) { EXPECT_STREQ(passwordCaption, "Zarvo Polygons"); }

TEST_F(ShapesTest, SettingsComeFromThePolygonSectionAndAreUsedUnchanged) {
    const PrivateProfileFolder windir("shapes-settings");
    hInstance = zarvo::CreateInstance(shapesProgram);
    LoadShellStrings();
    EXPECT_STREQ(saverSection, "Screen Saver.Polygon");
    EXPECT_STREQ(iniFileName, "control.ini");

    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Polygon", "Type", "9", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Polygon", "Vertices", "100", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Polygon", "Speed", "65535", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Polygon", "Shifted", "1", "control.ini"));
    LoadSaverSettings();
    EXPECT_EQ(storedType, 9u);
    EXPECT_EQ(storedVertices, 100u);
    EXPECT_EQ(storedSpeed, 65535u);
    EXPECT_EQ(saverShifted, 1u);
    // Change was not written, so this is its default.
    EXPECT_EQ(storedChange, 18u);

    SaverStart();
    ASSERT_NE(polygonCycler, nullptr);
    EXPECT_EQ(polygonCycler->shifted, 1);
    EXPECT_EQ(polygonCycler->regenerationPeriodMs, 3000u);
}

TEST_F(ShapesTest, ThePaletteDurationIsTweakSeconds) {
    // The largest value gives 65535 * 1000 = 65535000 ms, so Tweak counts as unsigned, unlike a
    // Speed of 65535, which reads as -1.
    for (UINT tweak : {1u, 3u, 1000u, 65535u}) {
        storedTweak = tweak;
        SaverStart();
        ASSERT_NE(polygonCycler, nullptr);
        EXPECT_EQ(polygonCycler->regenerationPeriodMs, tweak * 1000u);
    }
}

}  // namespace
