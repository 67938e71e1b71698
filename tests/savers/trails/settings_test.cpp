// The Cyclics settings as the saver uses them: the limits on hand-edited values. The table itself
// is checked with the other savers' in tests/common.
#include <string>

#include "trails_fixture.h"

namespace trails_test {
namespace {

class CyclicSettingsLoad : public TrailsTest {
protected:
    void SetUp() override {
        TrailsTest::SetUp();
        LoadShellStrings();
    }
};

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
        {"Cyclics", 0, &storedCyclics, &pointCount, 1},      // no point at all: one point
        {"Cyclics", 100, &storedCyclics, &pointCount, 100},  // fits the 100 points of a curve
        {"Cyclics", 101, &storedCyclics, &pointCount, 100},
        {"Cyclics", 65535, &storedCyclics, &pointCount, 100},
        {"Spasticity", 0, &storedSpasticity, &calmness, 51},
        {"Spasticity", 51, &storedSpasticity, &calmness, 1},  // calmness 0 would divide by zero
        {"Spasticity", 60000, &storedSpasticity, &calmness, 1},
        {"TailLength", 0, &storedTailLength, &tailSteps, 0},        // the eraser one step behind
        {"TailLength", 101, &storedTailLength, &tailSteps, 300},    // never erase, as 100 does
        {"TailLength", 21846, &storedTailLength, &tailSteps, 300},  // tripled in 16 bits this would be 2
        {"PenWidth", 201, &storedPenWidth, &penWidth, 201},
        {"PenWidth", 32767, &storedPenWidth, &penWidth, 32767},
        {"PenWidth", 32768, &storedPenWidth, &penWidth, 32767},  // no 16-bit signed width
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

}  // namespace
}  // namespace trails_test
