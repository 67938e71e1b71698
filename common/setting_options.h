// A saver's settings as command-line options and as its documents describe them. Every stored key
// of a saver's table is the option "-KEY VALUE" or "--KEY VALUE", the key in lower case (any case
// is taken): the value stands in front of control.ini for this run only and is never written. The
// usage, the manual page, the README's tables and the XScreenSaver description are all written from
// DescribeSettings, so that none can drift from the table.
//
// A saver's resources name its options: .options = &kCyclicOptions, where
//     const zarvo::ProgramOptions kCyclicOptions = SettingOptions(kCyclicSettings);
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "common/settings.h"
#include "zarvo/platform.h"

// How a setting is chosen in the setup dialog: a slider, the effect buttons, or a check box.
enum class SettingKind { Slider, Effect, CheckBox };

struct SettingDescription {
    std::string key;     // as stored: "TailLength"
    std::string option;  // the key in lower case: "taillength"
    std::string label;   // as the setup dialog names it: "Trail Length", "Effects", "Shifted"
    std::string note;    // what the label leaves unsaid, or empty: "the colour effect"
    SettingKind kind = SettingKind::Slider;
    UINT minimum = 0;  // the setup dialog's range
    UINT maximum = 0;
    UINT defaultValue = 0;
};

// Every stored key of table, in load order. A key that is neither a row's nor a common key is
// described as a slider over its default alone.
std::vector<SettingDescription> DescribeSettings(const SaverSettingsTable& table);

// The values a setting takes, as the documents write them: "1 to 99", "0 Bugify, 1 Striped, ...",
// "0 or 1".
std::string ValuesText(const SettingDescription& setting);

// The value that text gives setting: a decimal number from 0 to 65535 (a value beyond the setup
// dialog's range is used as a stored one would be), and for the effect also its name in any case.
// False, with the reason in error, for anything else.
bool ParseSettingValue(const SettingDescription& setting, const char* text, UINT& value, std::string& error);

// The value an option takes, as the usage and the manual page name it: "N", "EFFECT" or "0|1".
const char* ValueName(const SettingDescription& setting);

// Writes the usage's lines of table's options.
void PrintSettingOptions(const SaverSettingsTable& table, std::FILE* out);

namespace setting_options_detail {
bool Known(const void* table, const char* name);
bool Take(const void* table, const char* name, const char* value, std::string& error);
void Usage(const void* table, std::FILE* out);
}  // namespace setting_options_detail

// The options of table, for the program's resources.
constexpr zarvo::ProgramOptions SettingOptions(const SaverSettingsTable& table) {
    return {&table, setting_options_detail::Known, setting_options_detail::Take, setting_options_detail::Usage};
}
