// The settings store: each key read as an unsigned 16-bit word with its default, written as
// unsigned decimal text; and the consistency check of a saver's table.
#include "common/settings.h"

#include <string>

#include "shell/shell.h"

UINT saverEffect = 4;
UINT saverShifted = 1;
UINT saverPWProtected = 0;

namespace {

constexpr const char* kProtectedKey = "PWProtected";

// The password option is stored under the text of the shell's string 1000 once the shell
// strings are loaded; the table spells the same text.
LPCSTR StoredName(LPCSTR key) {
    if (lstrcmpi(key, kProtectedKey) == 0 && protectedKeyName[0] != '\0') return protectedKeyName;
    return key;
}

}  // namespace

void LoadSettingsTable(const SaverSettingsTable& table) {
    for (const StoredKey& key : table.loadOrder) {
        *key.value = ReadSaverSetting(StoredName(key.key), key.defaultValue);
    }
}

BOOL WriteSaverSetting(LPCSTR section, LPCSTR key, UINT value) {
    char text[40];
    wsprintf(text, "%u", value);
    return WritePrivateProfileString(section, key, text, iniFileName);
}

BOOL WriteSettingsTable(const SaverSettingsTable& table) {
    for (const char* name : table.writeOrder) {
        for (const StoredKey& key : table.loadOrder) {
            if (lstrcmpi(key.key, name) != 0) continue;
            if (!WriteSaverSetting(saverSection, StoredName(key.key), *key.value)) return FALSE;
        }
    }
    return TRUE;
}

namespace {

struct CommonKey {
    const char* key;
    const UINT* value;
    UINT lowestDefault;
    UINT highestDefault;
};

bool Fail(std::string* problem, const std::string& text) {
    if (problem != nullptr) *problem = text;
    return false;
}

int CountLoaded(std::span<const StoredKey> keys, const char* name) {
    int count = 0;
    for (const StoredKey& key : keys) count += key.key != nullptr && lstrcmpi(key.key, name) == 0 ? 1 : 0;
    return count;
}

int CountWritten(std::span<const char* const> names, const char* name) {
    int count = 0;
    for (const char* written : names) count += written != nullptr && lstrcmpi(written, name) == 0 ? 1 : 0;
    return count;
}

const StoredKey* FindLoaded(std::span<const StoredKey> keys, const char* name) {
    for (const StoredKey& key : keys) {
        if (key.key != nullptr && lstrcmpi(key.key, name) == 0) return &key;
    }
    return nullptr;
}

// The text of the shell's string 1000, the key of the password option.
const char* ShellProtectedKey() {
    for (const zarvo::StringResource& s : shellStrings) {
        if (s.id == 1000) return s.text;
    }
    return kProtectedKey;
}

}  // namespace

bool CheckSettingsTable(const SaverSettingsTable& table, std::string* problem) {
    // The setup template's slider and value-box ids, row by row.
    constexpr int16_t kSliderIds[] = {1010, 1007, 1008, 1009, 1011};
    constexpr int16_t kValueBoxIds[] = {104, 102, 103, 1005, 1006};
    if (table.dialogCaption == nullptr) return Fail(problem, "the table has no dialog caption");
    if (table.rows.size() != 5) return Fail(problem, "the table has " + std::to_string(table.rows.size()) + " rows, not 5");

    for (size_t r = 0; r < table.rows.size(); ++r) {
        const SliderRow& row = table.rows[r];
        const std::string where = "row " + std::to_string(r + 1) + " (" + (row.label ? row.label : "no label") + ")";
        if (row.label == nullptr) return Fail(problem, where + " has no label");
        if (row.sliderId != kSliderIds[r] || row.valueBoxId != kValueBoxIds[r]) {
            return Fail(problem, where + " has slider " + std::to_string(row.sliderId) + " and value box " +
                                     std::to_string(row.valueBoxId) + ", not " + std::to_string(kSliderIds[r]) +
                                     " and " + std::to_string(kValueBoxIds[r]));
        }
        if (row.minimum > row.maximum) return Fail(problem, where + " has its minimum above its maximum");
        if (static_cast<int32_t>(row.defaultValue) < row.minimum || static_cast<int32_t>(row.defaultValue) > row.maximum) {
            return Fail(problem, where + " has default " + std::to_string(row.defaultValue) + " outside " +
                                     std::to_string(row.minimum) + ".." + std::to_string(row.maximum));
        }
        if (row.value == nullptr) return Fail(problem, where + " has no value word");
        for (size_t other = 0; other < r; ++other) {
            if (table.rows[other].value == row.value) return Fail(problem, where + " shares its value word with row " +
                                                                               std::to_string(other + 1));
        }
        if (row.key == nullptr) continue;
        const int loaded = CountLoaded(table.loadOrder, row.key);
        if (loaded != 1) return Fail(problem, where + ": key \"" + row.key + "\" is read " + std::to_string(loaded) + " times");
        const StoredKey* key = FindLoaded(table.loadOrder, row.key);
        if (key->defaultValue != row.defaultValue) {
            return Fail(problem, where + ": key \"" + row.key + "\" is read with default " +
                                     std::to_string(key->defaultValue) + ", the row shows " +
                                     std::to_string(row.defaultValue));
        }
        if (key->value != row.value) return Fail(problem, where + ": key \"" + row.key + "\" is read into another word");
    }

    for (size_t k = 0; k < table.loadOrder.size(); ++k) {
        const StoredKey& key = table.loadOrder[k];
        if (key.key == nullptr || key.value == nullptr) {
            return Fail(problem, "stored key " + std::to_string(k + 1) + " has no name or no value word");
        }
        const int loaded = CountLoaded(table.loadOrder, key.key);
        if (loaded != 1) return Fail(problem, "key \"" + std::string(key.key) + "\" is read " + std::to_string(loaded) + " times");
        for (size_t other = 0; other < k; ++other) {
            if (table.loadOrder[other].value == key.value) {
                return Fail(problem, "keys \"" + std::string(table.loadOrder[other].key) + "\" and \"" + key.key +
                                         "\" are read into the same word");
            }
        }
        const int written = CountWritten(table.writeOrder, key.key);
        if (written != 1) {
            return Fail(problem, "key \"" + std::string(key.key) + "\" is written " + std::to_string(written) + " times");
        }
    }
    for (const char* name : table.writeOrder) {
        if (name == nullptr || CountLoaded(table.loadOrder, name) != 1) {
            return Fail(problem, "key \"" + std::string(name ? name : "(null)") + "\" is written but never read");
        }
    }

    const CommonKey common[] = {
        {"Effect", &saverEffect, 4, 4},
        {"Shifted", &saverShifted, 0, 1},
        {ShellProtectedKey(), &saverPWProtected, 0, 0},
    };
    for (const CommonKey& c : common) {
        const StoredKey* key = FindLoaded(table.loadOrder, c.key);
        if (key == nullptr) return Fail(problem, "the common key \"" + std::string(c.key) + "\" is not read");
        if (lstrcmp(key->key, c.key) != 0) {
            return Fail(problem, "the common key \"" + std::string(c.key) + "\" is spelled \"" + key->key + "\"");
        }
        if (key->value != c.value) return Fail(problem, "the common key \"" + std::string(c.key) + "\" is read into another word");
        if (key->defaultValue < c.lowestDefault || key->defaultValue > c.highestDefault) {
            return Fail(problem, "the common key \"" + std::string(c.key) + "\" has default " + std::to_string(key->defaultValue));
        }
    }
    if (problem != nullptr) problem->clear();
    return true;
}
