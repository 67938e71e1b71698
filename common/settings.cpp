// The settings store: each key read as an unsigned 16-bit word with its default, written as
// unsigned decimal text.
#include "common/settings.h"

#include "shell/shell.h"

UINT saverEffect = 4;
UINT saverShifted = 1;
UINT saverPWProtected = 0;

void LoadSettingsTable(const SaverSettingsTable& table) {
    for (const StoredKey& key : table.loadOrder) {
        *key.value = GetPrivateProfileInt(saverSection, key.key, static_cast<int16_t>(key.defaultValue), iniFileName);
    }
}

void WriteSaverSetting(LPCSTR section, LPCSTR key, UINT value) {
    char text[40];
    wsprintf(text, "%u", value);
    WritePrivateProfileString(section, key, text, iniFileName);
}

void WriteSettingsTable(const SaverSettingsTable& table) {
    for (const char* name : table.writeOrder) {
        for (const StoredKey& key : table.loadOrder) {
            if (lstrcmpi(key.key, name) == 0) WriteSaverSetting(saverSection, key.key, *key.value);
        }
    }
}
