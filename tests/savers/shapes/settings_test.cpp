// The Polygon saver's settings table: its rows as the setup dialog shows them, its keys with this
// saver's defaults in their read and write orders, and reading them from "control.ini".
#include <cstdlib>
#include <filesystem>
#include <string>

#include "resources.h"
#include "shapes_fixture.h"
#include "private_profile_folder.h"
#include "settings_rows.h"
#include "setting_options_check.h"
#include "setup_dialog_check.h"

namespace {

TEST(PolygonResources, ThePasswordDialogsBearTheSaversName) { EXPECT_STREQ(passwordCaption, "Zarvo Polygons"); }

TEST(PolygonSettings, RowsCarryTheirLabelsKeysDefaultsRangesAndControls) {
    const SliderRow expected[] = {
        {"Vertices", "Vertices", 3, 2, 99, 1010, 104, &storedVertices},
        {"Color Smoothness", "Change", 18, 1, 50, 1007, 102, &storedChange},
        {"Speed", "Speed", 4, 1, 30, 1008, 103, &storedSpeed},
        {"Mirroring/Border", "Type", 2, 0, 3, 1009, 1005, &storedType},
        {"Palette Duration", "Tweak", 3, 1, 1000, 1011, 1006, &storedTweak},
    };
    ASSERT_NO_FATAL_FAILURE(ExpectSettingsRows(kPolygonSettings, expected));
    EXPECT_STREQ(kPolygonSettings.dialogCaption, "Polygon Setup");
    std::string problem;
    EXPECT_TRUE(CheckSettingsTable(kPolygonSettings, &problem)) << problem;
}

TEST(PolygonSettings, KeysAreReadAndWrittenInOneOrderWithThisSaversDefaults) {
    const StoredKey expected[] = {
        {"Vertices", 3, &storedVertices}, {"Change", 18, &storedChange},
        {"Speed", 4, &storedSpeed},       {"Type", 2, &storedType},
        {"Effect", 4, &saverEffect},      {"Tweak", 3, &storedTweak},
        {"PWProtected", 0, &saverPWProtected}, {"Shifted", 0, &saverShifted},
    };
    ASSERT_EQ(kPolygonSettings.loadOrder.size(), std::size(expected));
    ASSERT_EQ(kPolygonSettings.writeOrder.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_STREQ(kPolygonSettings.loadOrder[i].key, expected[i].key);
        EXPECT_EQ(kPolygonSettings.loadOrder[i].defaultValue, expected[i].defaultValue);
        EXPECT_EQ(kPolygonSettings.loadOrder[i].value, expected[i].value);
        EXPECT_STREQ(kPolygonSettings.writeOrder[i], expected[i].key);
    }
    // Each row is stored under its key, with the row's default and into the row's word.
    for (const SliderRow& row : kPolygonSettings.rows) {
        int32_t found = 0;
        for (const StoredKey& key : kPolygonSettings.loadOrder) {
            if (std::string(key.key) != row.key) continue;
            ++found;
            EXPECT_EQ(key.defaultValue, row.defaultValue) << row.key;
            EXPECT_EQ(key.value, row.value) << row.key;
        }
        EXPECT_EQ(found, 1) << row.key;
    }
}

TEST_F(ShapesTest, SettingsComeFromThePolygonSectionAndAreUsedUnchanged) {
    const PrivateProfileFolder windir("shapes-settings");
    hInstance = zarvo::CreateInstance(shapesProgram);
    LoadShellStrings();
    EXPECT_STREQ(saverSection, "Screen Saver.Polygon");
    EXPECT_STREQ(iniFileName, "control.ini");

    for (const StoredKey& key : kPolygonSettings.loadOrder) *key.value = 12345;
    LoadSaverSettings();
    for (const StoredKey& key : kPolygonSettings.loadOrder) EXPECT_EQ(*key.value, key.defaultValue) << key.key;

    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Polygon", "Type", "9", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Polygon", "Vertices", "100", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Polygon", "Speed", "65535", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Polygon", "Shifted", "1", "control.ini"));
    LoadSaverSettings();
    EXPECT_EQ(storedType, 9u);
    EXPECT_EQ(storedVertices, 100u);
    EXPECT_EQ(storedSpeed, 65535u);
    EXPECT_EQ(saverShifted, 1u);
    EXPECT_EQ(storedChange, 18u);

    SaverStart();
    ASSERT_NE(polygonCycler, nullptr);
    EXPECT_EQ(polygonCycler->shifted, 1);
    EXPECT_EQ(polygonCycler->regenerationPeriodMs, 3000u);
}

TEST_F(ShapesTest, ThePaletteDurationIsTweakSeconds) {
    for (UINT tweak : {1u, 3u, 1000u, 65535u}) {
        storedTweak = tweak;
        SaverStart();
        ASSERT_NE(polygonCycler, nullptr);
        EXPECT_EQ(polygonCycler->regenerationPeriodMs, tweak * 1000u);
    }
}

TEST(PolygonOptions, EveryKeyIsAnOptionForThisRunOnly) { ExpectEveryOptionSetsItsSetting(shapesProgram, kPolygonSettings); }

TEST(PolygonDialogs, TheSetupDialogHasTheseRowsAndOnAFreshSystemWritesEveryKey) {
    ExpectSaverDialogs(shapesProgram, kPolygonSettings);
    ExpectSetupWritesEveryDefault(shapesProgram, kPolygonSettings);
}

}  // namespace
