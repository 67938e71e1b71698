// The Pattern saver's resources, and the start limiting the values read from "control.ini".
#include <cstdlib>
#include <filesystem>
#include <string>

#include "moire_fixture.h"
#include "resources.h"
#include "private_profile_folder.h"

namespace {

TEST(PatternResources, NameTheProgramItsSectionAndItsCaptions) {
    EXPECT_STREQ(moireProgram.programName, "moire");
    EXPECT_STREQ(moireProgram.moduleDescription, "SCRNSAVE : Zarvo Patterns");
    EXPECT_STREQ(passwordCaption, "Zarvo Patterns");
    ASSERT_EQ(moireProgram.stringTables.size(), 2u);
    // The data pointers are compared, so a separate table with equal strings would fail: the
    // program has to list the shell's own table first.
    EXPECT_EQ(moireProgram.stringTables[0].data(), shellStrings.data());
    ASSERT_EQ(moireProgram.stringTables[1].size(), 1u);
    EXPECT_EQ(moireProgram.stringTables[1][0].id, 1007u);
    EXPECT_STREQ(moireProgram.stringTables[1][0].text, "Screen Saver.Pattern");
    EXPECT_EQ(moireProgram.winMain, WinMain);
    bool exportsWindowProc = false;
    for (const zarvo::ExportedProc& exported : moireProgram.exports) {
        // Building a std::string compares the characters of the name, not two pointers. If no
        // export has this name the flag stays false, so a missing entry fails like a wrong
        // procedure.
        if (std::string(exported.name) == "SCREENSAVERPROC")
            exportsWindowProc = exported.proc == ToFarProc(SCREENSAVERPROC);
    }
    EXPECT_TRUE(exportsWindowProc);
}

// Values come from "Screen Saver.Pattern" and are kept as stored, also outside the sliders'
// ranges; a missing key gives its default.
TEST_F(MoireTest, SettingsComeFromThePatternSectionAndAreKeptAsStored) {
    const PrivateProfileFolder windir("moire-settings");
    hInstance = zarvo::CreateInstance(moireProgram);
    // The section name is string 1007 of the program's tables, so the strings are loaded before
    // any setting is read.
    LoadShellStrings();
    EXPECT_STREQ(saverSection, "Screen Saver.Pattern");

    // The fixture has already stored the defaults, so a load that wrote nothing would pass
    // unnoticed; 12345 makes the load prove that it assigns them.
    for (const StoredKey& key : StoredKeys(kPatternSettings)) *key.value = 12345;
    LoadSaverSettings();
    for (const StoredKey& key : StoredKeys(kPatternSettings)) EXPECT_EQ(*key.value, key.defaultValue) << key.key;

    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Pattern", "Type", "500", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Pattern", "Waves", "0", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Pattern", "Tweak", "7", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Screen Saver.Pattern", "Rate", "100", "control.ini"));
    LoadSaverSettings();
    EXPECT_EQ(patternConfig.type, 500u);
    EXPECT_EQ(patternConfig.waves, 0u);
    EXPECT_EQ(storedTweak, 7u);
    EXPECT_EQ(patternConfig.rate, 100u);
    // "Delay" was not among the keys written, so it still falls back to its default.
    EXPECT_EQ(patternConfig.delay, 30u);

    ASSERT_TRUE(SaverStart());
    // The stored values are limited or converted here: Rate 100 gives interval 1, Waves 0 counts
    // as 1, Type 500 draws a type from 0 to 18, and Tweak 7 becomes 7 * 1000 ms.
    EXPECT_EQ(patternImage.stepInterval, 1);
    EXPECT_EQ(patternImage.waveCount, 1u);
    EXPECT_LE(patternImage.patternType, 18u);
    EXPECT_EQ(patternCycler->regenerationPeriodMs, 7000u);
}

}  // namespace
