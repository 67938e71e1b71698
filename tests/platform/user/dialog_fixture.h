// Dialogs on the headless host, with the stand-in controls of dialog_stand_ins.h, so that the
// dialog manager's loop and keyboard interface are tested without the controls' own code.
#pragma once

#include <functional>
#include <vector>

#include "dialog_stand_ins.h"
#include "user_fixture.h"

namespace user_test {

using namespace dialog_stand_ins;

// What the dialog procedure of a test does with a message; FALSE leaves it to the defaults.
using DialogAnswer = std::function<BOOL(HWND, UINT, WPARAM, LPARAM)>;
inline DialogAnswer dialogAnswer;
inline std::vector<Seen> dialogSeen;

inline BOOL TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    dialogSeen.push_back({dialog, message, wParam, lParam});
    return dialogAnswer ? dialogAnswer(dialog, message, wParam, lParam) : FALSE;
}

class DialogTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        ResetDialogStandIns();
        dialogSeen.clear();
        dialogAnswer = nullptr;
        RegisterControls(instance);
    }
    static void RegisterControls(HINSTANCE program) { RegisterDialogStandIns(program); }
    void TearDown() override {
        dialogAnswer = nullptr;
        UserTest::TearDown();
    }

    int16_t Run(const zarvo::DialogTemplate& t, HWND owner = 0, LPARAM param = 0) {
        return DialogBoxIndirectParam(instance, &t, owner, ToFarProc(&TestDialogProc), param);
    }

    // The messages of the given kind that the dialog procedure saw.
    static std::vector<Seen> DialogSaw(UINT message) {
        std::vector<Seen> out;
        for (const Seen& s : dialogSeen) {
            if (s.message == message) out.push_back(s);
        }
        return out;
    }
};

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

}  // namespace user_test
