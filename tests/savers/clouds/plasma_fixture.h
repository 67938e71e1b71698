// A fresh layer on a headless screen, the saver's settings at their defaults and the device
// state that the shell's start sequence would have set up, for tests that call the saver's
// functions directly.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "core/layer.h"
#include "host/headless/headless_host.h"
#include "plasma.h"
#include "shell/shell.h"

class PlasmaTest : public ::testing::Test {
protected:
    void SetUpScreen(int16_t width, int16_t height) {
        host = &zarvo::host::InstallHeadless({.width = width, .height = height, .startTick = 1000});
        zarvo::ResetPlatform();
        host->OnFrame([this](const zarvo::host::Frame& frame) {
            screen.assign(frame.pixels8.begin(), frame.pixels8.end());
            screenStride = frame.stride;
        });
        roughness = 50;
        imageDuration = 30;
        paletteDuration = 15;
        animationSpeed = 30;
        saverEffect = 4;
        saverShifted = 1;
        drawWindow = GetDesktopWindow();
        saverDC = GetDC(drawWindow);
        clientWidth = width;
        clientHeight = height;
    }

    void SetUp() override { SetUpScreen(64, 48); }

    void TearDown() override {
        // SaverStop frees what the saver holds and returns its state to that of a new run.
        SaverStop();
        saverDC = 0;
        drawWindow = 0;
        zarvo::ResetPlatform();
    }

    // The system-palette indices on the screen, top row first.
    const std::vector<uint8_t>& Screen() {
        zarvo::gdi::PresentIfDirty();
        return screen;
    }

    // What the screen shows of the pixel buffer: point (x, y) at row height - 1 - y, and palette
    // entry v as system index 10 + v (the realised animated palette).
    std::vector<uint8_t> ExpectedScreen() const {
        std::vector<uint8_t> expected(static_cast<size_t>(clientWidth) * clientHeight);
        for (int16_t y = 0; y < clientHeight; ++y) {
            for (int16_t x = 0; x < clientWidth; ++x) {
                expected[static_cast<size_t>(clientHeight - 1 - y) * clientWidth + x] = static_cast<uint8_t>(
                    10 + PlasmaPoint(x, y));
            }
        }
        return expected;
    }

    // The screen without row padding.
    std::vector<uint8_t> ShownScreen() {
        const std::vector<uint8_t>& shown = Screen();
        std::vector<uint8_t> rows;
        for (int32_t y = 0; y < clientHeight; ++y) {
            const auto row = shown.begin() + static_cast<ptrdiff_t>(y) * screenStride;
            rows.insert(rows.end(), row, row + clientWidth);
        }
        return rows;
    }

    zarvo::host::HeadlessHost* host = nullptr;
    std::vector<uint8_t> screen;
    int32_t screenStride = 0;
};
