// What every saver's tests check of its dialogs: its resources hold the setup dialog made from
// its own rows and caption beside the three password dialogs, and its setup mode on a fresh
// system shows every default and writes every key, in the saver's write order, on OK.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/settings.h"
#include "common/setup_dialog.h"
#include "dialog_driver.h"
#include "host/headless/headless_host.h"
#include "private_profile_folder.h"
#include "shell/shell.h"
#include "win/windows.h"
#include "zarvo/platform.h"

inline const zarvo::DialogTemplate* FindDialogTemplate(const zarvo::ProgramResources& program, UINT id) {
    for (const zarvo::DialogTemplate* t : program.dialogs) {
        if (t->id == id) return t;
    }
    return nullptr;
}

inline void ExpectSaverDialogs(const zarvo::ProgramResources& program, const SaverSettingsTable& table) {
    EXPECT_EQ(FindDialogTemplate(program, kPasswordDialogId), &passwordPromptTemplate);
    EXPECT_EQ(FindDialogTemplate(program, kInvalidPasswordDialogId), &invalidPasswordTemplate);
    EXPECT_EQ(FindDialogTemplate(program, kChangePasswordDialogId), &changePasswordTemplate);
    const zarvo::DialogTemplate* setup = FindDialogTemplate(program, kSetupDialogId);
    ASSERT_NE(setup, nullptr);
    EXPECT_STREQ(setup->caption, table.dialogCaption);
    // Each row's label stands just before its slider and value box.
    for (const SliderRow& row : table.rows) {
        SCOPED_TRACE(row.label);
        bool found = false;
        for (size_t i = 0; i + 2 < setup->items.size(); ++i) {
            const zarvo::DialogItemTemplate* item = &setup->items[i];
            if (item[0].text == nullptr || std::string(item[0].text) != row.label) continue;
            found = true;
            EXPECT_EQ(item[1].id, static_cast<WORD>(SliderId(table, row)));
            EXPECT_EQ(item[2].id, static_cast<WORD>(ValueBoxId(table, row)));
        }
        EXPECT_TRUE(found);
    }
}

// Setup mode of program ("/c") on a fresh system: the value boxes show the defaults, and OK
// (Enter) writes every stored key in write order with its default.
inline void ExpectSetupWritesEveryDefault(const zarvo::ProgramResources& program, const SaverSettingsTable& table) {
    PrivateProfileFolder folder("setup-fresh-system");
    zarvo::host::HeadlessHost& host = zarvo::host::InstallHeadless({.width = 800, .height = 600, .startTick = 1000});
    zarvo::ResetPlatform();
    ResetShellState();
    const HINSTANCE instance = zarvo::CreateInstance(program);

    DialogDriver driver;
    driver.Then([&] {
        for (const SliderRow& row : table.rows) {
            BOOL translated = FALSE;
            EXPECT_EQ(GetDlgItemInt(GetActiveWindow(), ValueBoxId(table, row), &translated, FALSE), row.defaultValue)
                << row.label;
        }
        driver.Key(VK_RETURN);
    });
    driver.Start(host);
    host.QuitAt(60000);
    char line[] = "/c";
    EXPECT_EQ(WinMain(instance, 0, line, SW_SHOWNORMAL), 1);
    EXPECT_TRUE(driver.Done());

    std::string expected = std::string("[") + saverSection + "]\n";
    for (SettingSlot slot : table.writeOrder) {
        const StoredKey key = KeyAt(table, slot);
        expected += std::string(key.key) + "=" + std::to_string(key.defaultValue) + "\n";
    }
    std::ifstream in(folder.path() / "control.ini");
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_EQ(file.str(), expected);
    zarvo::ResetPlatform();
    ResetShellState();
}
