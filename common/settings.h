// The settings store: each saver's settings as unsigned 16-bit words in its own section of
// "control.ini", declared as data in one table per saver. The loader, the setup dialog and the
// tests all read that table.
//
// A saver's LoadSaverSettings is one call: LoadSettingsTable(kCyclicSettings).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "win/windows.h"

// One slider row of the setup dialog and the key behind it. A row without a key (key nullptr)
// is shown with its default but neither stored nor read.
struct SliderRow {
    const char* label;
    const char* key;
    UINT defaultValue;
    int16_t minimum;
    int16_t maximum;
    int16_t sliderId;
    int16_t valueBoxId;
    UINT* value;
};

// One stored key: its name, default and the program-wide word it is read into. The key
// "PWProtected" is spelled here as the shell's string 1000 is.
struct StoredKey {
    const char* key;
    UINT defaultValue;
    UINT* value;
};

struct SaverSettingsTable {
    std::span<const SliderRow> rows;       // the five rows, top to bottom
    std::span<const StoredKey> loadOrder;  // every stored key, in the order they are read
    std::span<const char* const> writeOrder;  // every stored key, in the order OK writes them
    const char* dialogCaption;             // "Cyclic Setup"
};

// The common keys' program-wide words, read by every saver.
extern UINT saverEffect;       // "Effect", 0..4 (other values behave as Random)
extern UINT saverShifted;      // "Shifted"
extern UINT saverPWProtected;  // "PWProtected"

// Reads every key of the table from saverSection of iniFileName with its default, in load order;
// a key that the command line gave for this run (ReadSaverSetting) takes that value instead.
void LoadSettingsTable(const SaverSettingsTable& table);
// Writes value as unsigned decimal text (wsprintf "%u") to key of section in iniFileName;
// FALSE when the write failed.
BOOL WriteSaverSetting(LPCSTR section, LPCSTR key, UINT value);
// Writes every stored key of the table in write order (the setup dialog's OK); FALSE, with the
// keys after it unwritten, at the first write that fails.
BOOL WriteSettingsTable(const SaverSettingsTable& table);

// True when the table is consistent: five rows with the setup template's slider and value-box
// ids in row order, each default within its row's range, each row's key read exactly once with
// the row's default into the row's word, every stored key read and written exactly once into a
// word of its own, and the common keys "Effect", "Shifted" and "PWProtected" (spelled as the
// shell's string 1000) read into saverEffect, saverShifted and saverPWProtected with their
// defaults. Otherwise false, with the first problem found described in *problem.
bool CheckSettingsTable(const SaverSettingsTable& table, std::string* problem);
