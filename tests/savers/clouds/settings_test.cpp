// The Plasma saver's settings table, and its keys read from its section of "control.ini".
#include <string>

#include "plasma_fixture.h"
#include "resources.h"
#include "setting_options_check.h"
#include "setup_dialog_check.h"

namespace {

TEST(PlasmaResources, ThePasswordDialogsBearTheSaversName) { EXPECT_STREQ(passwordCaption, "Zarvo Plasma"); }

TEST(PlasmaSettings, RowsKeysAndOrdersAreThoseOfThePlasmaSetupDialog) {
    std::string problem;
    EXPECT_TRUE(CheckSettingsTable(plasmaSettings, &problem)) << problem;
    EXPECT_STREQ(plasmaSettings.dialogCaption, "Plasma Setup");

    const struct {
        const char* label;
        const char* key;
        UINT defaultValue;
        int16_t minimum;
        int16_t maximum;
    } rows[] = {
        {"Roughness", "Roughness", 50, 1, 100},
        {"Image Duration", "ImageDuration", 30, 1, 600},
        {"Palette Duration", "Duration", 15, 1, 600},
        {"Animation Speed", "Speed", 30, 0, 200},
        {"Update Frequency", nullptr, 30, 1, 1000},  // shown, never stored
    };
    ASSERT_EQ(plasmaSettings.rows.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].label);
        EXPECT_STREQ(plasmaSettings.rows[i].label, rows[i].label);
        EXPECT_STREQ(plasmaSettings.rows[i].key, rows[i].key);
        EXPECT_EQ(plasmaSettings.rows[i].defaultValue, rows[i].defaultValue);
        EXPECT_EQ(plasmaSettings.rows[i].minimum, rows[i].minimum);
        EXPECT_EQ(plasmaSettings.rows[i].maximum, rows[i].maximum);
    }

    const char* const order[] = {"Roughness", "ImageDuration", "Duration", "Speed", "Effect", "PWProtected", "Shifted"};
    const UINT defaults[] = {50, 30, 15, 30, 4, 0, 1};
    ASSERT_EQ(plasmaSettings.loadOrder.size(), std::size(order));
    ASSERT_EQ(plasmaSettings.writeOrder.size(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i) {
        EXPECT_STREQ(plasmaSettings.loadOrder[i].key, order[i]);
        EXPECT_EQ(plasmaSettings.loadOrder[i].defaultValue, defaults[i]) << order[i];
        EXPECT_STREQ(plasmaSettings.writeOrder[i], order[i]);
    }
}

TEST_F(PlasmaTest, SettingsComeFromThePlasmaSectionAndOutOfRangeValuesAreUsedUnchanged) {
    hInstance = zarvo::CreateInstance(cloudsProgram);
    LoadShellStrings();
    ASSERT_STREQ(saverSection, "Screen Saver.Plasma");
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
    ASSERT_TRUE(StartPlasmaImage());
    EXPECT_EQ(roughnessFactor, 0.0f);
    EXPECT_EQ(imageDurationMs, 65535000);
    EXPECT_EQ(plasmaCycler->regenerationPeriodMs, 2000u);
    EXPECT_EQ(stepInterval, 1000u);
    WritePrivateProfileString(saverSection, nullptr, nullptr, iniFileName);
}

TEST(PlasmaOptions, EveryKeyIsAnOptionForThisRunOnly) { ExpectEveryOptionSetsItsSetting(cloudsProgram, plasmaSettings); }

TEST(PlasmaDialogs, TheSetupDialogHasTheseRowsAndOnAFreshSystemWritesEveryKey) {
    ExpectSaverDialogs(cloudsProgram, plasmaSettings);
    ExpectSetupWritesEveryDefault(cloudsProgram, plasmaSettings);
}

}  // namespace
