// Every saver's settings as its users meet them, from one table of the four savers written out
// apart from the savers' own tables: the rows of the setup dialog with their keys, defaults,
// ranges and controls, the order of the keys in the file, the defaults a fresh system gives, the
// setup dialog writing them all on OK, and each key as a command-line option.
//
// The savers share their hooks' names, so this file is built once per saver, with SAVER_PROGRAM
// naming the saver's resources; the saver's table is the one its options carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/settings.h"
#include "host/headless/headless_host.h"
#include "private_profile_folder.h"
#include "setting_options_check.h"
#include "setup_dialog_check.h"
#include "shell/shell.h"
#include "zarvo/platform.h"

extern const zarvo::ProgramResources SAVER_PROGRAM;

namespace {

struct Row {
    const char* label;
    const char* key;  // nullptr: shown, never stored
    UINT defaultValue;
    int16_t minimum;
    int16_t maximum;
};

struct Key {
    const char* name;
    UINT defaultValue;
};

struct Saver {
    const char* programName;
    const char* section;
    const char* caption;
    std::vector<Row> rows;
    std::vector<Key> loadOrder;
    std::vector<const char*> writeOrder;
};

const Saver kSavers[] = {
    {"trails",
     "Screen Saver.Cyclic",
     "Cyclic Setup",
     {{"Number of Cyclics", "Cyclics", 4, 1, 99},
      {"Spasticity", "Spasticity", 25, 1, 50},
      {"Trail Length", "TailLength", 100, 1, 100},
      {"Size of Cyclics", "PenWidth", 100, 0, 200},
      {"Palette Duration", "Tweak", 15, 1, 1000}},
     {{"Cyclics", 4},
      {"Spasticity", 25},
      {"TailLength", 100},
      {"PenWidth", 100},
      {"Tweak", 15},
      {"Effect", 4},
      {"PWProtected", 0},
      {"Shifted", 1}},
     {"Cyclics", "Spasticity", "TailLength", "PenWidth", "Effect", "Tweak", "PWProtected", "Shifted"}},
    {"moire",
     "Screen Saver.Pattern",
     "Pattern Setup",
     {{"Number of Waves", "Waves", 2, 2, 30},
      {"Animation Rate", "Rate", 38, 1, 100},
      {"Pattern Type", "Type", 20, 0, 20},
      {"Image Duration", "Delay", 30, 0, 1000},
      {"Palette Duration", "Tweak", 20, 1, 1000}},
     {{"Waves", 2},
      {"Rate", 38},
      {"Type", 20},
      {"Delay", 30},
      {"Tweak", 20},
      {"Effect", 4},
      {"PWProtected", 0},
      {"Shifted", 1}},
     {"Waves", "Rate", "Type", "Delay", "Effect", "Tweak", "PWProtected", "Shifted"}},
    {"clouds",
     "Screen Saver.Plasma",
     "Plasma Setup",
     {{"Roughness", "Roughness", 50, 1, 100},
      {"Image Duration", "ImageDuration", 30, 1, 600},
      {"Palette Duration", "Duration", 15, 1, 600},
      {"Animation Speed", "Speed", 30, 0, 200},
      {"Update Frequency", nullptr, 30, 1, 1000}},
     {{"Roughness", 50},
      {"ImageDuration", 30},
      {"Duration", 15},
      {"Speed", 30},
      {"Effect", 4},
      {"PWProtected", 0},
      {"Shifted", 1}},
     {"Roughness", "ImageDuration", "Duration", "Speed", "Effect", "PWProtected", "Shifted"}},
    {"shapes",
     "Screen Saver.Polygon",
     "Polygon Setup",
     {{"Vertices", "Vertices", 3, 2, 99},
      {"Color Smoothness", "Change", 18, 1, 50},
      {"Speed", "Speed", 4, 1, 30},
      {"Mirroring/Border", "Type", 2, 0, 3},
      {"Palette Duration", "Tweak", 3, 1, 1000}},
     {{"Vertices", 3},
      {"Change", 18},
      {"Speed", 4},
      {"Type", 2},
      {"Effect", 4},
      {"Tweak", 3},
      {"PWProtected", 0},
      {"Shifted", 0}},
     {"Vertices", "Change", "Speed", "Type", "Effect", "Tweak", "PWProtected", "Shifted"}},
};

// Every saver's setup template places its rows' sliders and value boxes under these ids.
constexpr WORD kSliderIds[] = {1010, 1007, 1008, 1009, 1011};
constexpr WORD kValueBoxIds[] = {104, 102, 103, 1005, 1006};

class SaverSettings : public ::testing::Test {
protected:
    void SetUp() override {
        for (const Saver& s : kSavers) {
            if (std::string(s.programName) == SAVER_PROGRAM.programName) saver = &s;
        }
        ASSERT_NE(saver, nullptr) << SAVER_PROGRAM.programName << " is not in the table";
        ASSERT_NE(SAVER_PROGRAM.options, nullptr);
        table = static_cast<const SaverSettingsTable*>(SAVER_PROGRAM.options->context);
    }

    const Saver* saver = nullptr;
    const SaverSettingsTable* table = nullptr;
};

TEST_F(SaverSettings, TheTableHoldsTheseRowsKeysAndOrders) {
    const char* words = SettingsWordsProblem(*table);
    EXPECT_EQ(words, nullptr) << words;
    EXPECT_STREQ(table->dialogCaption, saver->caption);
    ASSERT_EQ(table->rows.size(), saver->rows.size());
    for (size_t i = 0; i < saver->rows.size(); ++i) {
        const Row& expected = saver->rows[i];
        const SliderRow& row = table->rows[i];
        SCOPED_TRACE(expected.label);
        EXPECT_STREQ(row.label, expected.label);
        EXPECT_STREQ(row.key, expected.key);
        EXPECT_EQ(row.defaultValue, expected.defaultValue);
        EXPECT_EQ(row.minimum, expected.minimum);
        EXPECT_EQ(row.maximum, expected.maximum);
    }
    const std::vector<StoredKey> keys = StoredKeys(*table);
    ASSERT_EQ(keys.size(), saver->loadOrder.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_STREQ(keys[i].key, saver->loadOrder[i].name);
        EXPECT_EQ(keys[i].defaultValue, saver->loadOrder[i].defaultValue) << keys[i].key;
    }
    ASSERT_EQ(table->writeOrder.size(), saver->writeOrder.size());
    for (size_t i = 0; i < saver->writeOrder.size(); ++i) {
        EXPECT_STREQ(KeyAt(*table, table->writeOrder[i]).key, saver->writeOrder[i]);
    }
}

// A fresh system gives every word its default, from the saver's own section; a stored value is
// used unchanged, also outside its row's range.
TEST_F(SaverSettings, AFreshSystemGivesTheDefaultsAndStoredValuesAreKept) {
    PrivateProfileFolder folder("saver-settings");
    zarvo::host::InstallHeadless({.width = 320, .height = 240, .startTick = 1000});
    zarvo::ResetPlatform();
    ResetShellState();
    hInstance = zarvo::CreateInstance(SAVER_PROGRAM);
    LoadShellStrings();
    EXPECT_STREQ(saverSection, saver->section);

    for (const StoredKey& key : StoredKeys(*table)) *key.value = 12345;
    LoadSaverSettings();
    std::vector<StoredKey> keys = StoredKeys(*table);
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(*keys[i].value, saver->loadOrder[i].defaultValue) << keys[i].key;

    for (const Key& key : saver->loadOrder) WriteSaverSetting(saver->section, key.name, 65535);
    LoadSaverSettings();
    for (const StoredKey& key : keys) EXPECT_EQ(*key.value, 65535u) << key.key;
    zarvo::ResetPlatform();
    ResetShellState();
}

TEST_F(SaverSettings, TheSetupDialogPlacesEveryRowAndOnAFreshSystemWritesEveryDefault) {
    const zarvo::DialogTemplate* setup = FindDialogTemplate(SAVER_PROGRAM, kSetupDialogId);
    ASSERT_NE(setup, nullptr);
    for (size_t r = 0; r < saver->rows.size(); ++r) {
        SCOPED_TRACE(saver->rows[r].label);
        // The "Control Settings" group, then label, slider and value box for each row.
        const zarvo::DialogItemTemplate* item = &setup->items[1 + 3 * r];
        EXPECT_STREQ(item[0].text, saver->rows[r].label);
        EXPECT_EQ(item[1].id, kSliderIds[r]);
        EXPECT_EQ(item[2].id, kValueBoxIds[r]);
    }
    ExpectSaverDialogs(SAVER_PROGRAM, *table);
    ExpectSetupWritesEveryDefault(SAVER_PROGRAM, *table);
}

TEST_F(SaverSettings, EveryKeyIsAnOptionForThisRunOnly) { ExpectEveryOptionSetsItsSetting(SAVER_PROGRAM, *table); }

}  // namespace
