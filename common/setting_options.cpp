// The settings as options: their descriptions from the saver's table, the values an option takes,
// and the usage's lines.
#include "common/setting_options.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "common/setup_dialog.h"
#include "shell/shell.h"

namespace {

using setup_dialog::kEffectNames;

constexpr UINT kLargestStored = 65535;  // a setting is a 16-bit word

// The keys every saver stores beside its five rows, as the setup dialog shows them.
struct CommonKey {
    const char* key;
    const char* label;
    const char* note;
    SettingKind kind;
    // Largest value offered; Describe pairs it with a minimum of 0.
    UINT maximum;
};

// Defaults are left out here because they arrive with the StoredKey, where Shifted takes its
// default from the saver's own table.
constexpr CommonKey kCommonKeys[] = {
    {"Effect", "Effects", "the colour effect", SettingKind::Effect, 4},
    {"Shifted", "Shifted", "", SettingKind::CheckBox, 1},
    {"PWProtected", "Password Protected", "the password is asked before the saver stops", SettingKind::CheckBox, 1},
};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char above 127 can have.
std::string Lower(const char* text) {
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Looks for the key among the table's rows first and then among the common keys, ignoring case. A
// row match returns at once and keeps the initial kind, Slider; the default is the stored key's in
// every case.
SettingDescription Describe(const SaverSettingsTable& table, const StoredKey& stored) {
    // A key of neither kind is a slider over its default alone.
    SettingDescription setting;
    setting.key = stored.key;
    setting.option = Lower(stored.key);
    setting.label = stored.key;
    setting.minimum = setting.maximum = setting.defaultValue = stored.defaultValue;
    for (const SliderRow& row : table.rows) {
        // A row may have no key, and strcasecmp must not be given a null pointer, so that test
        // comes first.
        if (row.key != nullptr && strcasecmp(row.key, stored.key) == 0) {
            setting.label = row.label;
            setting.minimum = static_cast<UINT>(row.minimum);
            setting.maximum = static_cast<UINT>(row.maximum);
            return setting;
        }
    }
    for (const CommonKey& common : kCommonKeys) {
        if (strcasecmp(common.key, stored.key) == 0) {
            setting.label = common.label;
            setting.note = common.note;
            setting.kind = common.kind;
            setting.minimum = 0;
            setting.maximum = common.maximum;
        }
    }
    return setting;
}

// Matches the option against the stored keys without regard to case. When nothing matches, setting
// is left as the caller passed it.
bool FindSetting(const SaverSettingsTable& table, const char* option, SettingDescription& setting) {
    for (const StoredKey& stored : StoredKeys(table)) {
        if (strcasecmp(stored.key, option) == 0) {
            setting = Describe(table, stored);
            return true;
        }
    }
    return false;
}

std::string EffectNames() {
    std::string names;
    for (size_t i = 0; i < std::size(kEffectNames); ++i) {
        // The separator goes before each name but the first, and the last one gets " or ", so
        // three names would read "a, b or c".
        if (i > 0) names += i + 1 == std::size(kEffectNames) ? " or " : ", ";
        names += Lower(kEffectNames[i]);
    }
    return names;
}

}  // namespace

std::vector<SettingDescription> DescribeSettings(const SaverSettingsTable& table) {
    std::vector<SettingDescription> settings;
    for (const StoredKey& stored : StoredKeys(table)) settings.push_back(Describe(table, stored));
    return settings;
}

std::string ValuesText(const SettingDescription& setting) {
    switch (setting.kind) {
        case SettingKind::Effect: {
            std::string text;
            for (size_t i = 0; i < std::size(kEffectNames); ++i) {
                if (i > 0) text += ", ";
                text += std::to_string(i) + " " + kEffectNames[i];
            }
            return text;
        }
        case SettingKind::CheckBox: return "0 or 1";
        // Sliders leave the switch for the range text below, such as "1 to 99".
        case SettingKind::Slider: break;
    }
    return std::to_string(setting.minimum) + " to " + std::to_string(setting.maximum);
}

const char* ValueName(const SettingDescription& setting) {
    switch (setting.kind) {
        case SettingKind::Effect: return "EFFECT";
        case SettingKind::CheckBox: return "0|1";
        case SettingKind::Slider: break;
    }
    return "N";
}

// Tries an effect's name first and then a number, which effects accept too. value is written only
// on success and error only on failure. The dialog's range is not applied: 7 is accepted for an
// effect.
bool ParseSettingValue(const SettingDescription& setting, const char* text, UINT& value, std::string& error) {
    if (setting.kind == SettingKind::Effect) {
        for (size_t i = 0; i < std::size(kEffectNames); ++i) {
            if (strcasecmp(text, kEffectNames[i]) == 0) {
                value = static_cast<UINT>(i);
                return true;
            }
        }
    }
    const size_t length = std::strlen(text);
    // Five digits are enough for 65535 and keep strtoul from overflowing. Testing each character
    // also turns away signs and spaces, which strtoul would accept: "-1" fails here, while "99999"
    // passes and is stopped by the kLargestStored test.
    bool digits = length > 0 && length <= 5;
    for (size_t i = 0; digits && i < length; ++i) digits = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    const unsigned long number = digits ? std::strtoul(text, nullptr, 10) : 0;
    if (!digits || number > kLargestStored) {
        error = setting.kind == SettingKind::Effect
                    ? "not an effect (" + EffectNames() + ") nor a number from 0 to 65535"
                    : std::string("not a number from 0 to 65535");
        return false;
    }
    value = static_cast<UINT>(number);
    return true;
}

// Works in two passes, since the column width is known only once every option's head has been
// built.
void PrintSettingOptions(const SaverSettingsTable& table, std::FILE* out) {
    const std::vector<SettingDescription> settings = DescribeSettings(table);
    std::vector<std::string> heads;
    size_t width = 0;
    for (const SettingDescription& setting : settings) {
        heads.push_back("--" + setting.option + " " + ValueName(setting));
        width = std::max(width, heads.back().size());
    }
    std::fprintf(out,
                 "\n"
                 "Settings, for this run only (--KEY VALUE or --KEY=VALUE; nothing is written, and a\n"
                 "setting without its option comes from control.ini):\n");
    for (size_t i = 0; i < settings.size(); ++i) {
        const SettingDescription& setting = settings[i];
        std::string text = setting.label;
        if (setting.kind == SettingKind::Effect) {
            // The index is guarded so that a default beyond the names reads entry 4 instead of
            // running off the array; the number printed is still the default itself.
            text += ": " + EffectNames() + ", or 0 to 4 (default " + std::to_string(setting.defaultValue) + ", " +
                    Lower(kEffectNames[setting.defaultValue < std::size(kEffectNames) ? setting.defaultValue : 4]) +
                    ")";
        } else if (setting.kind == SettingKind::CheckBox) {
            text += " (default " + std::to_string(setting.defaultValue) + ")";
        } else {
            text += ", " + ValuesText(setting) + " (default " + std::to_string(setting.defaultValue) + ")";
        }
        // The * takes the column width as an int argument, hence the cast. With a widest head of
        // 17 characters, "--effect EFFECT" (15) is padded by two spaces before the two fixed ones.
        std::fprintf(out, "  %-*s  %s\n", static_cast<int>(width), heads[i].c_str(), text.c_str());
    }
}

namespace setting_options_detail {

// The table travels through the option callbacks as an untyped pointer, so the cast holds only for
// the SaverSettingsTable address that SettingOptions puts there. The description found is thrown
// away.
bool Known(const void* table, const char* name) {
    SettingDescription setting;
    return FindSetting(*static_cast<const SaverSettingsTable*>(table), name, setting);
}

// Finds the setting, parses the text and registers the value for this run, stopping with a reason
// in error at the first step that fails. The settings words are not touched here:
// LoadSettingsTable picks the value up through ReadSaverSetting, so options have to be taken
// before the settings are loaded.
bool Take(const void* table, const char* name, const char* text, std::string& error) {
    SettingDescription setting;
    UINT value = 0;
    if (!FindSetting(*static_cast<const SaverSettingsTable*>(table), name, setting)) {
        error = "not a setting of this saver";
        return false;
    }
    // ParseSettingValue has already filled in error when it returns false.
    if (!ParseSettingValue(setting, text, value, error)) return false;
    // The password option is stored under the shell's string 1000, which is the same key.
    if (!OverrideSaverSetting(setting.key.c_str(), value)) {
        error = "too many settings";
        return false;
    }
    return true;
}

void Usage(const void* table, std::FILE* out) {
    PrintSettingOptions(*static_cast<const SaverSettingsTable*>(table), out);
}

}  // namespace setting_options_detail
