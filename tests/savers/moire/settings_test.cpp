// The Pattern saver's settings table, its resources, and reading its section of "control.ini".
#include <cstdlib>
#include <filesystem>
#include <string>

#include "moire_fixture.h"
#include "resources.h"
#include "private_profile_folder.h"
#include "settings_rows.h"
#include "setting_options_check.h"
#include "setup_dialog_check.h"

namespace {

TEST(PatternSettings, RowsKeysAndOrdersAreThoseOfTheSetupDialog) {
    const SliderRow expected[] = {
        {"Number of Waves", "Waves", 2, 2, 30, 1010, 104, &patternConfig.waves},
        {"Animation Rate", "Rate", 38, 1, 100, 1007, 102, &patternConfig.rate},
        {"Pattern Type", "Type", 20, 0, 20, 1008, 103, &patternConfig.type},
        {"Image Duration", "Delay", 30, 0, 1000, 1009, 1005, &patternConfig.delay},
        {"Palette Duration", "Tweak", 20, 1, 1000, 1011, 1006, &storedTweak},
    };
    ASSERT_NO_FATAL_FAILURE(ExpectSettingsRows(kPatternSettings, expected));
    EXPECT_STREQ(kPatternSettings.dialogCaption, "Pattern Setup");

    const char* const readOrder[] = {"Waves", "Rate", "Type", "Delay", "Tweak", "Effect", "PWProtected", "Shifted"};
    const char* const writeOrder[] = {"Waves", "Rate", "Type", "Delay", "Effect", "Tweak", "PWProtected", "Shifted"};
    ASSERT_EQ(kPatternSettings.loadOrder.size(), std::size(readOrder));
    ASSERT_EQ(kPatternSettings.writeOrder.size(), std::size(writeOrder));
    for (size_t i = 0; i < std::size(readOrder); ++i) {
        EXPECT_STREQ(kPatternSettings.loadOrder[i].key, readOrder[i]);
        EXPECT_STREQ(kPatternSettings.writeOrder[i], writeOrder[i]);
    }
    // The common keys' defaults and words, and every row read once with its own default.
    std::string problem;
    EXPECT_TRUE(CheckSettingsTable(kPatternSettings, &problem)) << problem;
    EXPECT_EQ(kPatternSettings.loadOrder[7].defaultValue, 1u);  // Shifted on
    EXPECT_EQ(kPatternSettings.loadOrder[5].defaultValue, 4u);  // Random
}

TEST(PatternResources, NameTheProgramItsSectionAndItsCaptions) {
    EXPECT_STREQ(moireProgram.programName, "moire");
    EXPECT_STREQ(moireProgram.moduleDescription, "SCRNSAVE : Zarvo Patterns");
    EXPECT_STREQ(passwordCaption, "Zarvo Patterns");
    ASSERT_EQ(moireProgram.stringTables.size(), 2u);
    EXPECT_EQ(moireProgram.stringTables[0].data(), shellStrings.data());
    ASSERT_EQ(moireProgram.stringTables[1].size(), 1u);
    EXPECT_EQ(moireProgram.stringTables[1][0].id, 1007u);
    EXPECT_STREQ(moireProgram.stringTables[1][0].text, "Screen Saver.Pattern");
    EXPECT_EQ(moireProgram.winMain, WinMain);
    bool exportsWindowProc = false;
    for (const zarvo::ExportedProc& exported : moireProgram.exports) {
        if (std::string(exported.name) == "SCREENSAVERPROC") exportsWindowProc = exported.proc == ToFarProc(SCREENSAVERPROC);
    }
    EXPECT_TRUE(exportsWindowProc);
}

// Values come from "Screen Saver.Pattern" and are kept as stored, also outside the sliders'
// ranges; a missing key gives its default.
TEST_F(MoireTest, SettingsComeFromThePatternSectionAndAreKeptAsStored) {
    const PrivateProfileFolder windir("moire-settings");
    hInstance = zarvo::CreateInstance(moireProgram);
    LoadShellStrings();
    EXPECT_STREQ(saverSection, "Screen Saver.Pattern");

    for (const StoredKey& key : kPatternSettings.loadOrder) *key.value = 12345;
    LoadSaverSettings();
    for (const StoredKey& key : kPatternSettings.loadOrder) EXPECT_EQ(*key.value, key.defaultValue) << key.key;

    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Pattern", "Type", "500", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Pattern", "Waves", "0", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Pattern", "Tweak", "7", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Pattern", "Rate", "100", "control.ini"));
    LoadSaverSettings();
    EXPECT_EQ(patternConfig.type, 500u);
    EXPECT_EQ(patternConfig.waves, 0u);
    EXPECT_EQ(storedTweak, 7u);
    EXPECT_EQ(patternConfig.rate, 100u);
    EXPECT_EQ(patternConfig.delay, 30u);

    ASSERT_TRUE(SaverStart());
    EXPECT_EQ(patternImage.stepInterval, 1);
    EXPECT_EQ(patternImage.waveCount, 1u);
    EXPECT_LE(patternImage.patternType, 18u);
    EXPECT_EQ(patternCycler->regenerationPeriodMs, 7000u);
}

TEST(PatternOptions, EveryKeyIsAnOptionForThisRunOnly) { ExpectEveryOptionSetsItsSetting(moireProgram, kPatternSettings); }

TEST(PatternDialogs, TheSetupDialogHasTheseRowsAndOnAFreshSystemWritesEveryKey) {
    ExpectSaverDialogs(moireProgram, kPatternSettings);
    ExpectSetupWritesEveryDefault(moireProgram, kPatternSettings);
}

}  // namespace
