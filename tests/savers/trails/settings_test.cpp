// The Cyclics settings: the table the setup dialog and the loader share, the defaults of a fresh
// system, and the limits on hand-edited values.
#include <string>
#include <string_view>

#include "trails_fixture.h"
#include "settings_rows.h"
#include "setting_options_check.h"
#include "setup_dialog_check.h"

namespace trails_test {
namespace {

TEST(CyclicSettingsTable, MatchesTheSetupDialogRowsAndTheStoredKeys) {
    std::string problem;
    EXPECT_TRUE(CheckSettingsTable(kCyclicSettings, &problem)) << problem;
    EXPECT_STREQ(kCyclicSettings.dialogCaption, "Cyclic Setup");

    const SliderRow rows[] = {
        {"Number of Cyclics", "Cyclics", 4, 1, 99, 1010, 104, &storedCyclics},
        {"Spasticity", "Spasticity", 25, 1, 50, 1007, 102, &storedSpasticity},
        {"Trail Length", "TailLength", 100, 1, 100, 1008, 103, &storedTailLength},
        {"Size of Cyclics", "PenWidth", 100, 0, 200, 1009, 1005, &storedPenWidth},
        {"Palette Duration", "Tweak", 15, 1, 1000, 1011, 1006, &storedTweak},
    };
    ASSERT_NO_FATAL_FAILURE(ExpectSettingsRows(kCyclicSettings, rows));

    const std::string_view loadOrder[] = {"Cyclics", "Spasticity", "TailLength", "PenWidth",
                                          "Tweak",   "Effect",     "PWProtected", "Shifted"};
    const std::string_view writeOrder[] = {"Cyclics", "Spasticity", "TailLength", "PenWidth",
                                           "Effect",  "Tweak",      "PWProtected", "Shifted"};
    ASSERT_EQ(kCyclicSettings.loadOrder.size(), std::size(loadOrder));
    ASSERT_EQ(kCyclicSettings.writeOrder.size(), std::size(writeOrder));
    for (size_t k = 0; k < std::size(loadOrder); ++k) {
        EXPECT_EQ(kCyclicSettings.loadOrder[k].key, loadOrder[k]);
        EXPECT_EQ(kCyclicSettings.writeOrder[k], writeOrder[k]);
    }
}

class CyclicSettingsLoad : public TrailsTest {
protected:
    void SetUp() override {
        TrailsTest::SetUp();
        LoadShellStrings();
    }
};

TEST_F(CyclicSettingsLoad, AFreshSystemGivesEveryDefault) {
    storedCyclics = storedSpasticity = storedTailLength = storedPenWidth = storedTweak = 7;
    saverEffect = saverShifted = saverPWProtected = 7;
    LoadSaverSettings();
    EXPECT_EQ(storedCyclics, 4);
    EXPECT_EQ(storedSpasticity, 25);
    EXPECT_EQ(storedTailLength, 100);
    EXPECT_EQ(storedPenWidth, 100);
    EXPECT_EQ(storedTweak, 15);
    EXPECT_EQ(saverEffect, 4);
    EXPECT_EQ(saverPWProtected, 0);
    EXPECT_EQ(saverShifted, 1);
}

// Every value is read as stored, so that the setup dialog shows it; the start limits the values
// without a meaning and keeps those that mean something beyond the slider range (a calmer
// Spasticity 0, a one-step trail, wide pens, any palette duration).
TEST_F(CyclicSettingsLoad, HandEditedValuesAreReadAsStoredAndLimitedWhereUsed) {
    UseHost({.width = 160, .height = 120});
    LoadShellStrings();
    StartSaver();
    struct Case {
        const char* key;
        UINT stored;
        UINT* word;
        int16_t* used;
        int16_t expected;
    };
    const Case cases[] = {
        {"Cyclics", 0, &storedCyclics, &pointCount, 1},           // no point at all: one point
        {"Cyclics", 100, &storedCyclics, &pointCount, 100},       // fits the 100 points of a curve
        {"Cyclics", 101, &storedCyclics, &pointCount, 100},
        {"Cyclics", 65535, &storedCyclics, &pointCount, 100},
        {"Spasticity", 0, &storedSpasticity, &calmness, 51},
        {"Spasticity", 51, &storedSpasticity, &calmness, 1},      // calmness 0 would divide by zero
        {"Spasticity", 60000, &storedSpasticity, &calmness, 1},
        {"TailLength", 0, &storedTailLength, &tailSteps, 0},      // the eraser one step behind
        {"TailLength", 101, &storedTailLength, &tailSteps, 300},  // never erase, as 100 does
        {"TailLength", 21846, &storedTailLength, &tailSteps, 300},  // tripled in 16 bits this would be 2
        {"PenWidth", 201, &storedPenWidth, &penWidth, 201},
        {"PenWidth", 32767, &storedPenWidth, &penWidth, 32767},
        {"PenWidth", 32768, &storedPenWidth, &penWidth, 32767},   // no 16-bit signed width
        {"PenWidth", 0, &storedPenWidth, &pulseWidth, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        WritePrivateProfileString(kSection, nullptr, nullptr, kIniFile);
        Store(c.key, c.stored);
        LoadSaverSettings();
        EXPECT_EQ(*c.word, c.stored);
        SaverStart();
        EXPECT_EQ(*c.used, c.expected);
    }
    for (UINT tweak : {0u, 65535u}) {  // 65535000 ms fits 32 bits
        Store("Tweak", tweak);
        LoadSaverSettings();
        EXPECT_EQ(storedTweak, tweak);
        SaverStart();
        ASSERT_NE(saverCycler, nullptr);
        EXPECT_EQ(saverCycler->regenerationPeriodMs, tweak * 1000u);
    }
}

// The most extreme hand-edited file still starts and runs inside the fixed arrays.
TEST_F(CyclicSettingsLoad, TheLargestStoredValuesStartAndStep) {
    UseHost({.width = 160, .height = 120});
    LoadShellStrings();
    for (const char* key : {"Cyclics", "Spasticity", "TailLength", "PenWidth", "Tweak", "Effect"}) Store(key, 65535);
    StartSaver();
    EXPECT_EQ(pointCount, 100);
    EXPECT_EQ(calmness, 1);
    EXPECT_EQ(tailSteps, 300);
    EXPECT_EQ(penWidth, 32767);
    Steps(10);
    EXPECT_EQ(eraseDelay, 10);
}

TEST(CyclicOptions, EveryKeyIsAnOptionForThisRunOnly) { ExpectEveryOptionSetsItsSetting(trailsProgram, kCyclicSettings); }

TEST(CyclicDialogs, TheSetupDialogHasTheseRowsAndOnAFreshSystemWritesEveryKey) {
    ExpectSaverDialogs(trailsProgram, kCyclicSettings);
    ExpectSetupWritesEveryDefault(trailsProgram, kCyclicSettings);
}

}  // namespace
}  // namespace trails_test
