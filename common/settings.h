// The settings store: each saver's settings as unsigned 16-bit words in its own section of
// "control.ini", declared as data in one table per saver: five slider rows (label, key, default,
// range, word) and the order its keys are read and written in. The loader, the setup dialog, the
// options, the documents and the tests all read that table; the slider and value-box ids follow
// from a row's place (setup_dialog.h).
//
// A saver's LoadSaverSettings is one call: LoadSettingsTable(kCyclicSettings).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "win/windows.h"

// One slider row of the setup dialog and the key behind it. A row without a key (key nullptr)
// is shown with its default but neither stored nor read.
struct SliderRow {
    const char* label;
    const char* key;
    UINT defaultValue;
    int16_t minimum;
    int16_t maximum;
    UINT* value;
};

// The common keys' program-wide words, read by every saver.
extern UINT saverEffect;       // "Effect", 0..4 (other values behave as Random)
extern UINT saverShifted;      // "Shifted"
extern UINT saverPWProtected;  // "PWProtected"

inline constexpr UINT kEffectDefault = 4;     // Random
inline constexpr UINT kProtectedDefault = 0;  // no password

// A stored key by its place: one of the five rows, or a common key.
enum class SettingSlot : uint8_t { Row1, Row2, Row3, Row4, Row5, Effect, Protected, Shifted };

struct SaverSettingsTable {
    std::span<const SliderRow> rows;          // the five rows, top to bottom
    std::span<const SettingSlot> loadOrder;   // every stored key, in the order they are read
    std::span<const SettingSlot> writeOrder;  // every stored key, in the order OK writes them
    UINT shiftedDefault;                      // the one common default that differs by saver
    const char* dialogCaption;                // "Cyclic Setup"
};

// One stored key as the loader sees it: its name, default and the word it is read into. The key
// "PWProtected" is spelled here as the shell's string 1000 is.
struct StoredKey {
    const char* key;
    UINT defaultValue;
    UINT* value;
};

constexpr StoredKey KeyAt(const SaverSettingsTable& table, SettingSlot slot) {
    switch (slot) {
        case SettingSlot::Effect: return {"Effect", kEffectDefault, &saverEffect};
        case SettingSlot::Protected: return {"PWProtected", kProtectedDefault, &saverPWProtected};
        case SettingSlot::Shifted: return {"Shifted", table.shiftedDefault, &saverShifted};
        default: break;
    }
    const SliderRow& row = table.rows[static_cast<size_t>(slot)];
    return {row.key, row.defaultValue, row.value};
}

// Every stored key of table, in load order.
std::vector<StoredKey> StoredKeys(const SaverSettingsTable& table);

// Whether every row sets a word of its own, none of them a common key's; nullptr when so, else
// the first problem.
const char* SettingsWordsProblem(const SaverSettingsTable& table);

// The default of the row that sets word, for the word's own initialiser:
//     UINT storedCyclics = RowDefault(kCyclicRows, &storedCyclics);
constexpr UINT RowDefault(std::span<const SliderRow, 5> rows, const UINT* word) {
    for (const SliderRow& row : rows) {
        if (row.value == word) return row.defaultValue;
    }
    return 0;
}

// Reads every key of the table from saverSection of iniFileName with its default, in load order;
// a key that the command line gave for this run (ReadSaverSetting) takes that value instead.
void LoadSettingsTable(const SaverSettingsTable& table);
// Writes value as unsigned decimal text (wsprintf "%u") to key of section in iniFileName;
// FALSE when the write failed.
BOOL WriteSaverSetting(LPCSTR section, LPCSTR key, UINT value);
// Writes every stored key of the table in write order (the setup dialog's OK); FALSE, with the
// keys after it unwritten, at the first write that fails.
BOOL WriteSettingsTable(const SaverSettingsTable& table);

namespace settings_detail {
constexpr bool SameKey(const char* a, const char* b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; *a != '\0' && lower(*a) == lower(*b); ++a, ++b) {}
    return lower(*a) == lower(*b);
}
constexpr int Count(std::span<const SettingSlot> order, SettingSlot slot) {
    int count = 0;
    for (SettingSlot s : order) count += s == slot ? 1 : 0;
    return count;
}
}  // namespace settings_detail

// What the table's types leave open, as a sentence naming the first problem, or nullptr when
// there is none. Each saver asserts it at compile time:
//     static_assert(SettingsTableProblem(kTable) == nullptr);
// It leaves the words alone: the addresses of globals are no constants in a sanitizer's build.
// SettingsWordsProblem checks them when the program runs.
constexpr const char* SettingsTableProblem(const SaverSettingsTable& table) {
    using settings_detail::Count;
    if (table.dialogCaption == nullptr) return "the table has no dialog caption";
    if (table.rows.size() != 5) return "the table has not five rows";
    if (table.shiftedDefault > 1) return "Shifted defaults to neither 0 nor 1";
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const SliderRow& row = table.rows[r];
        const auto slot = static_cast<SettingSlot>(r);
        if (row.label == nullptr) return "a row has no label";
        if (row.minimum > row.maximum) return "a row's minimum is above its maximum";
        if (row.minimum < 0) return "a row's range goes below 0";
        if (row.defaultValue < static_cast<UINT>(row.minimum) || row.defaultValue > static_cast<UINT>(row.maximum))
            return "a row's default is outside its range";
        const int stored = row.key != nullptr ? 1 : 0;
        if (Count(table.loadOrder, slot) != stored) return "a row is not read exactly once, or read without a key";
        if (Count(table.writeOrder, slot) != stored)
            return "a row is not written exactly once, or written without a key";
        for (size_t other = 0; other < r; ++other) {
            const char* otherKey = table.rows[other].key;
            if (row.key != nullptr && otherKey != nullptr && settings_detail::SameKey(row.key, otherKey))
                return "two rows share one key";
        }
        for (const char* common : {"Effect", "PWProtected", "Shifted"}) {
            if (row.key != nullptr && settings_detail::SameKey(row.key, common)) return "a row takes a common key";
        }
    }
    for (SettingSlot slot : {SettingSlot::Effect, SettingSlot::Protected, SettingSlot::Shifted}) {
        if (Count(table.loadOrder, slot) != 1) return "a common key is not read exactly once";
        if (Count(table.writeOrder, slot) != 1) return "a common key is not written exactly once";
    }
    for (SettingSlot slot : table.loadOrder) {
        if (slot > SettingSlot::Shifted) return "the load order names no key";
    }
    for (SettingSlot slot : table.writeOrder) {
        if (slot > SettingSlot::Shifted) return "the write order names no key";
    }
    return nullptr;
}
