// What every saver's tests check of its settings as command-line options: each stored key of its
// table is an option that sets the very word the saver then uses, by number and (the effect) by
// name, while every other key still comes from control.ini and the file stays as it was; values
// that are not numbers of 16 bits are refused; and the usage lists every key with its range and
// default.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/setting_options.h"
#include "common/settings.h"
#include "host/headless/headless_host.h"
#include "private_profile_folder.h"
#include "shell/shell.h"
#include "zarvo/platform.h"

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void ExpectEveryOptionSetsItsSetting(const zarvo::ProgramResources& program, const SaverSettingsTable& table) {
    ASSERT_NE(program.options, nullptr);
    ASSERT_EQ(program.options->context, &table);
    const zarvo::ProgramOptions& options = *program.options;
    PrivateProfileFolder folder("setting-options");
    zarvo::host::InstallHeadless({.width = 320, .height = 240, .startTick = 1000});
    zarvo::ResetPlatform();
    ResetShellState();
    hInstance = zarvo::CreateInstance(program);
    LoadShellStrings();
    for (const StoredKey& key : StoredKeys(table)) WritePrivateProfileString(saverSection, key.key, "3", iniFileName);
    const std::string stored = ReadWholeFile(folder.path() / "control.ini");
    ASSERT_FALSE(stored.empty());

    struct Value {
        const char* typed;
        UINT used;
    };
    for (const SettingDescription& setting : DescribeSettings(table)) {
        SCOPED_TRACE(setting.key);
        std::vector<Value> values = {{"1", 1}, {"0", 0}, {"65535", 65535}, {"00017", 17}};
        if (setting.kind == SettingKind::Effect)
            values.insert(values.end(), {{"smooth", 2}, {"Bugify", 0}, {"RANDOM", 4}});
        for (const Value& value : values) {
            SCOPED_TRACE(value.typed);
            ClearSaverSettingOverrides();
            std::string error;
            ASSERT_TRUE(options.known(options.context, setting.option.c_str()));
            ASSERT_TRUE(options.known(options.context, setting.key.c_str()));  // any case
            ASSERT_TRUE(options.take(options.context, setting.option.c_str(), value.typed, error)) << error;
            LoadSaverSettings();
            for (const StoredKey& key : StoredKeys(table)) {
                EXPECT_EQ(*key.value, lstrcmpi(key.key, setting.key.c_str()) == 0 ? value.used : 3u) << key.key;
            }
        }
        for (const char* bad : {"", "abc", "-1", "+4", "65536", "4x", "1.5", "123456"}) {
            std::string error;
            EXPECT_FALSE(options.take(options.context, setting.option.c_str(), bad, error)) << bad;
            EXPECT_FALSE(error.empty()) << bad;
        }
    }
    EXPECT_FALSE(options.known(options.context, "password"));
    EXPECT_EQ(ReadWholeFile(folder.path() / "control.ini"), stored);

    // The usage names every key's option, with the setup dialog's range and the default.
    char* text = nullptr;
    size_t length = 0;
    std::FILE* out = open_memstream(&text, &length);
    options.usage(options.context, out);
    std::fclose(out);
    const std::string usage(text, length);
    std::free(text);
    for (const SettingDescription& setting : DescribeSettings(table)) {
        EXPECT_NE(usage.find("  --" + setting.option + " "), std::string::npos) << setting.key;
        EXPECT_NE(usage.find(setting.label), std::string::npos) << setting.key;
        EXPECT_NE(usage.find("(default " + std::to_string(setting.defaultValue)), std::string::npos) << setting.key;
        if (setting.kind == SettingKind::Slider) {
            EXPECT_NE(
                usage.find(", " + ValuesText(setting) + " (default " + std::to_string(setting.defaultValue) + ")"),
                std::string::npos)
                << setting.key;
        }
    }
    ClearSaverSettingOverrides();
    zarvo::ResetPlatform();
    ResetShellState();
}
