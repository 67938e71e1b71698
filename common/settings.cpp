// The settings store: each key read as an unsigned 16-bit word with its default, written as
// unsigned decimal text.
#include "common/settings.h"

#include "shell/shell.h"

UINT saverEffect = kEffectDefault;
UINT saverShifted = 1;  // every saver's table sets its own default at load
UINT saverPWProtected = kProtectedDefault;

namespace {

constexpr const char* kProtectedKey = "PWProtected";

// The password option is stored under the text of the shell's string 1000 once the shell
// strings are loaded; the table spells the same text.
LPCSTR StoredName(LPCSTR key) {
    // The match ignores case. While protectedKeyName is still empty the table's own spelling
    // serves, so a load or write before the shell strings arrive still has a usable key.
    if (lstrcmpi(key, kProtectedKey) == 0 && protectedKeyName[0] != '\0') return protectedKeyName;
    return key;
}

}  // namespace

std::vector<StoredKey> StoredKeys(const SaverSettingsTable& table) {
    std::vector<StoredKey> keys;
    for (SettingSlot slot : table.loadOrder) keys.push_back(KeyAt(table, slot));
    return keys;
}

const char* SettingsWordsProblem(const SaverSettingsTable& table) {
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const UINT* word = table.rows[r].value;
        if (word == nullptr) return "a row has no word";
        if (word == &saverEffect || word == &saverShifted || word == &saverPWProtected)
            return "a row sets a common key's word";
        for (size_t other = 0; other < r; ++other) {
            if (table.rows[other].value == word) return "two rows share one word";
        }
    }
    return nullptr;
}

void LoadSettingsTable(const SaverSettingsTable& table) {
    for (SettingSlot slot : table.loadOrder) {
        const StoredKey key = KeyAt(table, slot);
        *key.value = ReadSaverSetting(StoredName(key.key), key.defaultValue);
    }
}

BOOL WriteSaverSetting(LPCSTR section, LPCSTR key, UINT value) {
    char text[40];
    wsprintf(text, "%u", value);
    return WritePrivateProfileString(section, key, text, iniFileName);
}

BOOL WriteSettingsTable(const SaverSettingsTable& table) {
    for (SettingSlot slot : table.writeOrder) {
        const StoredKey key = KeyAt(table, slot);
        if (!WriteSaverSetting(saverSection, StoredName(key.key), *key.value)) return FALSE;
    }
    return TRUE;
}
