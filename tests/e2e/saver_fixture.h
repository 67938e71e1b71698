// A saver program under test on an X server of its own.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "processes.h"
#include "x_server.h"

namespace e2e {

using std::chrono::milliseconds;

class SaverOnX : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the saver (ZARVO_E2E_SAVER) with args; extra NAME=VALUE entries join its environment.
    pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& extra = {},
                bool closeStandardStreams = false);
    // Polls until window shows something other than black, at most bound; false when it never does.
    bool WaitUntilDrawn(Window window, milliseconds bound);
    // The saver still runs and goes on drawing: the screen changes twice more, never black,
    // each within bound; false when it stopped drawing or ended.
    bool GoesOnDrawing(pid_t saver, milliseconds bound);
    // Counts the windows made on the screen since the last call (watching the root's children).
    int NewWindows();
    // Starts openbox on the server and waits until it manages the screen; false when it cannot.
    bool StartWindowManager();

    XServer x;
    std::vector<pid_t> started;
};

}  // namespace e2e
