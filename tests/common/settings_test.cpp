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

// The table rows point at these words, so every test here shares them. Nothing resets them between
// tests; a test that reads one loads the table or sets the word first.
UINT rowValues[5];

using enum SettingSlot;

// A table shaped like a saver's: five rows, the common keys, its own load and write orders.
struct TestTable {
    // The fields are label, key, default, minimum, maximum and the word that takes the value. The
    // last row's label differs from its key: the file holds "Tweak", not "Palette Duration".
    std::vector<SliderRow> rows = {
        {"Number", "Count", 4, 1, 99, &rowValues[0]},
        {"Speed", "Speed", 25, 1, 50, &rowValues[1]},
        {"Length", "Length", 100, 1, 100, &rowValues[2]},
        {"Width", "Width", 0, 0, 200, &rowValues[3]},
        {"Palette Duration", "Tweak", 15, 1, 1000, &rowValues[4]},
    };
    // Tests below erase entries by position: here index 4 is Row5 and index 5 is Effect.
    std::vector<SettingSlot> loadOrder = {Row1, Row2, Row3, Row4, Row5, Effect, Protected, Shifted};
    // Effect and Row5 trade places compared with loadOrder, so index 5 is Row5 here. The
    // difference also lets a test tell the write order from the load order.
    std::vector<SettingSlot> writeOrder = {Row1, Row2, Row3, Row4, Effect, Row5, Protected, Shifted};
    UINT shiftedDefault = 1;

    // Built from the members as they stand at the call, so the tests change the members first and
    // then call this.
    SaverSettingsTable Table() const { return {rows, loadOrder, writeOrder, shiftedDefault, "Test Setup"}; }
};

class SettingsStore : public ::testing::Test {
protected:
    // Sets by hand the shell globals that name the section, the file and the password key, then
    // points the private-profile folder at a new directory before a test body touches the file.
    void SetUp() override {
        zarvo::host::InstallHeadless({});
        zarvo::ResetPlatform();
        lstrcpy(saverSection, "Screen Saver.Test");
        lstrcpy(iniFileName, "control.ini");
        lstrcpy(protectedKeyName, "PWProtected");
        // A private-profile directory of its own, so that every case starts without a file.
        std::string pattern = (std::filesystem::temp_directory_path() / "zarvo-common-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and
        // pattern holds the real name only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        setenv("ZARVO_WINDIR", directory.c_str(), 1);
        path = directory + "/control.ini";
    }

    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::filesystem::remove_all(directory, ignored);
        zarvo::ResetPlatform();
    }

    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk before the next call reads it.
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
    // 77 is none of the defaults, so a word that the load leaves untouched fails the comparison
    // below.
    saverEffect = saverShifted = saverPWProtected = 77;
    for (UINT& v : rowValues) v = 77;
    LoadSettingsTable(t.Table());
    const std::vector<StoredKey> keys = StoredKeys(t.Table());
    // Five rows and three common keys. The check comes first because the loop would pass over a
    // missing key unnoticed.
    ASSERT_EQ(keys.size(), 8u);
    for (const StoredKey& key : keys) EXPECT_EQ(*key.value, key.defaultValue) << key.key;
    EXPECT_EQ(saverEffect, 4u);
    EXPECT_EQ(saverPWProtected, 0u);
    EXPECT_EQ(saverShifted, 1u);
}

TEST_F(SettingsStore, StoredValuesAreReadUnchangedAlsoOutsideTheSliderRange) {
    // Count is above its maximum of 99, Speed is left out, and "effect" is in lower case to show
    // that a key is found whatever its case.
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
    // 65535 is the telling value: formatted as a signed 16-bit number it would come out as -1.
    for (UINT value : {UINT(0), UINT(4), UINT(1000), UINT(65535)}) {
        WriteSaverSetting(saverSection, "Tweak", value);
        char text[40] = {};
        GetPrivateProfileString(saverSection, "Tweak", "", text, sizeof text, iniFileName);
        EXPECT_EQ(std::string(text), std::to_string(value));
    }
}

TEST_F(SettingsStore, WritingTheTableStoresEveryKeyInWriteOrder) {
    TestTable t;
    // With no file yet, the load fills every word with its default; the two assignments after it
    // then make Count and PWProtected differ from theirs.
    LoadSettingsTable(t.Table());
    rowValues[0] = 9;
    saverPWProtected = 1;
    WriteSettingsTable(t.Table());
    std::vector<std::string> lines;
    std::istringstream text(ReadFile());
    for (std::string line; std::getline(text, line);) {
        // Keeps only the key lines, dropping the section header.
        if (line.find('=') != std::string::npos) lines.push_back(line);
    }
    const std::vector<std::string> expected = {"Count=9",  "Speed=25", "Length=100",    "Width=0",
                                               "Effect=4", "Tweak=15", "PWProtected=1", "Shifted=1"};
    EXPECT_EQ(lines, expected);
}

TEST_F(SettingsStore, ThePasswordOptionGoesUnderTheShellsKeyText) {
    // The shell's string 1000 decides the spelling in the file; the table's key only names it.
    lstrcpy(protectedKeyName, "PwProtected");
    TestTable t;
    saverPWProtected = 1;
    WriteSettingsTable(t.Table());
    // The newlines on both sides pin the whole line, and the search minds case, so "PWProtected=1"
    // would not match.
    EXPECT_NE(ReadFile().find("\nPwProtected=1\n"), std::string::npos) << ReadFile();
}

TEST(SettingsTableProblem, AcceptsAConsistentTableAndAKeylessRow) {
    TestTable t;
    EXPECT_EQ(SettingsTableProblem(t.Table()), nullptr);
    // A row that is shown but not stored (no key), as in a saver with an unused slider.
    t.rows[4].key = nullptr;
    // A row without a key has to leave both orders as well. Row5 sits at index 4 here and at index
    // 5 in the write order.
    t.loadOrder.erase(t.loadOrder.begin() + 4);
    t.writeOrder.erase(t.writeOrder.begin() + 5);
    const char* problem = SettingsTableProblem(t.Table());
    // The message is streamed only when the check fails, and problem is not null then.
    EXPECT_EQ(problem, nullptr) << problem;
}

TEST(SettingsWordsProblem, EachRowNeedsAWordOfItsOwn) {
    EXPECT_EQ(SettingsWordsProblem(TestTable().Table()), nullptr);
    const struct {
        const char* name;
        std::function<void(TestTable&)> breakIt;
        const char* problem;
    } cases[] = {
        {"two rows, one word", [](TestTable& t) { t.rows[3].value = &rowValues[0]; }, "share one word"},
        {"a row sets a common word", [](TestTable& t) { t.rows[1].value = &saverEffect; }, "common key's word"},
        {"no word", [](TestTable& t) { t.rows[2].value = nullptr; }, "no word"},
    };
    for (const auto& c : cases) {
        TestTable t;
        c.breakIt(t);
        const char* problem = SettingsWordsProblem(t.Table());
        // Has to stop the test, since the next line builds a string from the pointer.
        ASSERT_NE(problem, nullptr) << c.name;
        EXPECT_NE(std::string(problem).find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
}

TEST(SettingsTableProblem, NamesTheFirstInconsistency) {
    // Some edits break two rules at once and so fix the order of the checks. A Speed minimum of 60
    // is above both the maximum of 50 and the default of 25, yet the range is reported; dropping
    // the fifth row leaves Row5 in both orders, yet the row count is reported. "speed" and
    // "SHIFTED" show that keys are compared without regard to case.
    const struct {
        const char* name;
        std::function<void(TestTable&)> breakIt;
        const char* problem;  // a part of the description
    } cases[] = {
        {"default above the range", [](TestTable& t) { t.rows[2].defaultValue = 101; }, "default is outside its range"},
        {"default below the range", [](TestTable& t) { t.rows[0].defaultValue = 0; }, "default is outside its range"},
        {"range upside down", [](TestTable& t) { t.rows[1].minimum = 60; }, "minimum is above its maximum"},
        {"keyless row still read", [](TestTable& t) { t.rows[0].key = nullptr; }, "read without a key"},
        {"row never read", [](TestTable& t) { t.loadOrder.erase(t.loadOrder.begin()); }, "not read exactly once"},
        {"row read twice", [](TestTable& t) { t.loadOrder.push_back(Row2); }, "not read exactly once"},
        {"row never written", [](TestTable& t) { t.writeOrder.erase(t.writeOrder.begin() + 5); },
         "not written exactly once"},
        {"common key written twice", [](TestTable& t) { t.writeOrder.push_back(Shifted); },
         "common key is not written"},
        {"common key never read", [](TestTable& t) { t.loadOrder.erase(t.loadOrder.begin() + 5); },
         "common key is not read"},
        {"two rows, one key", [](TestTable& t) { t.rows[3].key = "speed"; }, "share one key"},
        {"a row takes a common key", [](TestTable& t) { t.rows[1].key = "SHIFTED"; }, "common key"},
        {"Shifted default 2", [](TestTable& t) { t.shiftedDefault = 2; }, "Shifted defaults"},
        {"no label", [](TestTable& t) { t.rows[2].label = nullptr; }, "no label"},
        {"four rows", [](TestTable& t) { t.rows.pop_back(); }, "not five rows"},
    };
    for (const auto& c : cases) {
        // A new table for each case, so that one case's damage does not reach the next.
        TestTable t;
        c.breakIt(t);
        const char* problem = SettingsTableProblem(t.Table());
        ASSERT_NE(problem, nullptr) << c.name;
        // Only a part is compared, which leaves the rest of the description free to change.
        EXPECT_NE(std::string(problem).find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
}

}  // namespace
