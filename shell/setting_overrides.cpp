// The settings a command line gave for this run: they stand in front of the saver's section of
// "control.ini" for every reader, the saver's own keys and the password option alike, and are never
// written.
#include "shell/shell.h"

namespace {

constexpr int16_t kMaxOverrides = 16;  // more than any saver has keys
constexpr int16_t kKeyLength = 32;

struct SettingOverride {
    char key[kKeyLength];
    UINT value;
};

SettingOverride overrides[kMaxOverrides];
int16_t overrideCount = 0;

SettingOverride* FindOverride(LPCSTR key) {
    for (int16_t i = 0; i < overrideCount; ++i) {
        if (lstrcmpi(overrides[i].key, key) == 0) return &overrides[i];
    }
    return nullptr;
}

}  // namespace

BOOL OverrideSaverSetting(LPCSTR key, UINT value) {
    if (SettingOverride* known = FindOverride(key)) {
        known->value = value;
        return TRUE;
    }
    if (overrideCount == kMaxOverrides || lstrlen(key) >= kKeyLength) return FALSE;
    lstrcpy(overrides[overrideCount].key, key);
    overrides[overrideCount].value = value;
    ++overrideCount;
    return TRUE;
}

UINT ReadSaverSetting(LPCSTR key, UINT defaultValue) {
    if (const SettingOverride* known = FindOverride(key)) return known->value;
    return GetPrivateProfileInt(saverSection, key, static_cast<int16_t>(defaultValue), iniFileName);
}

void ClearSaverSettingOverrides() { overrideCount = 0; }
