// The settings store on "control.ini", and the consistency check of a saver's table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/settings.h"
#include "host/headless/headless_host.h"
#include "shell/shell.h"
#include "win/windows.h"
#include "zarvo/platform.h"

namespace {

// These words and the shell's saver variables are global and outlive a test, so a test that
// depends on their values has to load or set them first.
UINT rowValues[5];

// A table shaped like a saver's: five rows, the common keys, its own load and write orders.
struct TestTable {
    std::vector<SliderRow> rows = {
        {"Number", "Count", 4, 1, 99, 1010, 104, &rowValues[0]},
        {"Speed", "Speed", 25, 1, 50, 1007, 102, &rowValues[1]},
        {"Length", "Length", 100, 1, 100, 1008, 103, &rowValues[2]},
        {"Width", "Width", 0, 0, 200, 1009, 1005, &rowValues[3]},
        {"Palette Duration", "Tweak", 15, 1, 1000, 1011, 1006, &rowValues[4]},
    };
    // Tests below change this list by position: 4 is Tweak, 5 Effect, 6 PWProtected and 7 Shifted.
    // In writeOrder, Effect is 4 and Tweak 5. Reordering either list means adjusting those
    // indices.
    std::vector<StoredKey> loadOrder = {
        {"Count", 4, &rowValues[0]},  {"Speed", 25, &rowValues[1]},    {"Length", 100, &rowValues[2]},
        {"Width", 0, &rowValues[3]},  {"Tweak", 15, &rowValues[4]},    {"Effect", 4, &saverEffect},
        {"PWProtected", 0, &saverPWProtected}, {"Shifted", 1, &saverShifted},
    };
    std::vector<const char*> writeOrder = {"Count", "Speed", "Length", "Width", "Effect", "Tweak", "PWProtected", "Shifted"};

    // Built anew on each call, so a test edits the vectors first and then asks for the table.
    SaverSettingsTable Table() const { return {rows, loadOrder, writeOrder, "Test Setup"}; }
};

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        zarvo::host::InstallHeadless({});
        zarvo::ResetPlatform();
        lstrcpy(saverSection, "Screen Saver.Test");
        lstrcpy(iniFileName, "control.ini");
        lstrcpy(protectedKeyName, "PWProtected");
        // A private-profile directory of its own, so that every case starts without a file.
        std::string pattern = (std::filesystem::temp_directory_path() / "zarvo-common-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs the string's own
        // buffer. A failure here is fatal and keeps the test body from running.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        setenv("ZARVO_WINDIR", directory.c_str(), 1);
        path = directory + "/control.ini";
    }

    void TearDown() override {
        // With an error code the removal reports failure without throwing, so cleaning up cannot
        // fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
        zarvo::ResetPlatform();
    }

    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // anything reads it.
    void WriteFile(const std::string& text) { std::ofstream(path) << text; }

    std::string ReadFile() const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string directory;
    std::string path;
};

TEST_F(SettingsStore, AFreshSystemGivesEveryDefault) {
    TestTable t;
    // 77 is the default of no key, so a word that loading leaves out would show up.
    saverEffect = saverShifted = saverPWProtected = 77;
    for (UINT& v : rowValues) v = 77;
    LoadSettingsTable(t.Table());
    for (const StoredKey& key : t.loadOrder) EXPECT_EQ(*key.value, key.defaultValue) << key.key;
}

TEST_F(SettingsStore, StoredValuesAreReadUnchangedAlsoOutsideTheSliderRange) {
    // 500 and 65535 lie outside the sliders' ranges and must come through without clamping. The
    // lower-case "effect" must still be found, since profile keys ignore case.
    WriteFile("[Screen Saver.Test]\nCount=500\nTweak=65535\neffect=9\nPWProtected=1\nShifted=0\n");
    TestTable t;
    LoadSettingsTable(t.Table());
    EXPECT_EQ(rowValues[0], 500);
    EXPECT_EQ(rowValues[1], 25) << "missing key: the default";
    EXPECT_EQ(rowValues[4], 65535);
    EXPECT_EQ(saverEffect, 9);
    EXPECT_EQ(saverPWProtected, 1);
    EXPECT_EQ(saverShifted, 0);
}

TEST_F(SettingsStore, WriteSaverSettingStoresUnsignedDecimalText) {
    // 65535 is the telling value: as a signed 16-bit number it would be written as -1.
    for (UINT value : {UINT(0), UINT(4), UINT(1000), UINT(65535)}) {
        WriteSaverSetting(saverSection, "Tweak", value);
        char text[40] = {};
        GetPrivateProfileString(saverSection, "Tweak", "", text, sizeof text, iniFileName);
        EXPECT_EQ(std::string(text), std::to_string(value));
    }
}

TEST_F(SettingsStore, WritingTheTableStoresEveryKeyInWriteOrder) {
    TestTable t;
    // With no file yet this sets every word to its default, so only the two values changed next
    // differ in the expected lines.
    LoadSettingsTable(t.Table());
    rowValues[0] = 9;
    saverPWProtected = 1;
    WriteSettingsTable(t.Table());
    std::vector<std::string> lines;
    std::istringstream text(ReadFile());
    for (std::string line; std::getline(text, line);) {
        // Drops the section header and blank lines, leaving the keys in file order.
        if (line.find('=') != std::string::npos) lines.push_back(line);
    }
    const std::vector<std::string> expected = {"Count=9", "Speed=25",      "Length=100",    "Width=0",
                                               "Effect=4", "Tweak=15",     "PWProtected=1", "Shifted=1"};
    EXPECT_EQ(lines, expected);
}

TEST_F(SettingsStore, ThePasswordOptionGoesUnderTheShellsKeyText) {
    // The shell's string 1000 decides the spelling in the file; the table's key only names it.
    lstrcpy(protectedKeyName, "PwProtected");
    TestTable t;
    saverPWProtected = 1;
    WriteSettingsTable(t.Table());
    // The line breaks on both sides make the whole line match, spelling included.
    EXPECT_NE(ReadFile().find("\nPwProtected=1\n"), std::string::npos) << ReadFile();
}

// These checks look only at the table, so they use no fixture, host or file.
TEST(CheckSettingsTable, AcceptsAConsistentTableAndAKeylessRow) {
    TestTable t;
    // Starts with text in it, because a successful check has to clear the description.
    std::string problem = "stale";
    EXPECT_TRUE(CheckSettingsTable(t.Table(), &problem)) << problem;
    EXPECT_EQ(problem, "");
    // A row that is shown but not stored (no key), as in a saver with an unused slider.
    t.rows[4].key = nullptr;
    // A key that no row shows any more has to leave both lists as well; Tweak sits at 4 in one and
    // at 5 in the other.
    t.loadOrder.erase(t.loadOrder.begin() + 4);
    t.writeOrder.erase(t.writeOrder.begin() + 5);
    EXPECT_TRUE(CheckSettingsTable(t.Table(), &problem)) << problem;
}

// Each case makes one change to a consistent table, so the description can only be about that
// change. Key names are compared without regard to case: adding "speed" counts as reading "Speed"
// twice.
TEST(CheckSettingsTable, NamesTheFirstInconsistency) {
    const struct {
        const char* name;
        std::function<void(TestTable&)> breakIt;
        const char* problem;  // a part of the description
    } cases[] = {
        {"default above the range", [](TestTable& t) { t.rows[2].defaultValue = 101; }, "row 3 (Length) has default 101 outside 1..100"},
        {"slider id of another row", [](TestTable& t) { t.rows[1].sliderId = 1008; }, "row 2 (Speed) has slider 1008"},
        {"four rows", [](TestTable& t) { t.rows.pop_back(); }, "4 rows"},
        {"row key never read", [](TestTable& t) { t.rows[0].key = "Counts"; }, "\"Counts\" is read 0 times"},
        {"row and load defaults differ", [](TestTable& t) { t.loadOrder[1].defaultValue = 30; }, "read with default 30"},
        {"key read twice", [](TestTable& t) { t.loadOrder.push_back({"speed", 25, &rowValues[1]}); }, "is read 2 times"},
        {"key never written", [](TestTable& t) { t.writeOrder.pop_back(); }, "\"Shifted\" is written 0 times"},
        {"key written twice", [](TestTable& t) { t.writeOrder.push_back("Tweak"); }, "\"Tweak\" is written 2 times"},
        {"key written, never read", [](TestTable& t) { t.writeOrder.push_back("Delay"); }, "\"Delay\" is written but never read"},
        {"two keys, one word", [](TestTable& t) { t.loadOrder[7].value = &saverEffect; }, "into the same word"},
        {"no Effect key", [](TestTable& t) {
             // Removed from both lists, so that the only thing wrong is the absence of Effect and
             // not a key written but never read.
             t.loadOrder.erase(t.loadOrder.begin() + 5);
             t.writeOrder.erase(t.writeOrder.begin() + 4);
         }, "\"Effect\" is not read"},
        {"password key misspelled", [](TestTable& t) {
             // Both lists get the same wrong spelling, so they still agree with each other and
             // only the required spelling is violated.
             t.loadOrder[6].key = "PwProtected";
             t.writeOrder[6] = "PwProtected";
         }, "spelled \"PwProtected\""},
        {"Shifted default 2", [](TestTable& t) { t.loadOrder[7].defaultValue = 2; }, "\"Shifted\" has default 2"},
        {"Effect into a row's word", [](TestTable& t) { t.loadOrder[5].value = &rowValues[3]; }, "same word"},
    };
    for (const auto& c : cases) {
        // A fresh table for each case keeps one change from leaking into the next.
        TestTable t;
        c.breakIt(t);
        std::string problem;
        EXPECT_FALSE(CheckSettingsTable(t.Table(), &problem)) << c.name;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
}

}  // namespace
