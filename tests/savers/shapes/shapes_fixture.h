// A Polygon saver on the headless 640 x 480 palette screen, drawing into the desktop's device
// context, with the saver's defaults loaded and a way to read back what the screen shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/layer.h"
#include "host/headless/headless_host.h"
#include "shapes.h"
#include "shell/shell.h"
#include "zarvo/platform.h"

// PALETTEINDEX(k) of the realised 235-entry palette lands in system entry 10 + k; black is 0.
constexpr uint8_t kFirstAnimatedEntry = 10;
constexpr uint8_t kBlack = 0;

class ShapesTest : public ::testing::Test {
protected:
    static constexpr int16_t kWidth = 640;
    static constexpr int16_t kHeight = 480;
    static constexpr uint32_t kStartTick = 1000;

    void SetUp() override {
        host = &zarvo::host::InstallHeadless({.width = kWidth, .height = kHeight, .startTick = kStartTick});
        zarvo::ResetPlatform();
        screen.assign(static_cast<size_t>(kWidth) * kHeight, kBlack);
        host->OnFrame([this](const zarvo::host::Frame& frame) {
            for (int32_t y = 0; y < frame.height && y < kHeight; ++y) {
                for (int32_t x = 0; x < frame.width && x < kWidth; ++x) {
                    screen[static_cast<size_t>(y) * kWidth + x] =
                        frame.pixels8[static_cast<size_t>(y) * frame.stride + x];
                }
            }
        });
        drawWindow = GetDesktopWindow();
        saverDC = GetDC(drawWindow);
        clientWidth = kWidth;
        clientHeight = kHeight;
        for (const StoredKey& key : StoredKeys(kPolygonSettings)) *key.value = key.defaultValue;
        beforeStart = zarvo::CountLiveObjects();
    }

    void TearDown() override {
        if (cyclerCreated) SaverStop();
        zarvo::ResetPlatform();
        // The host outlives the fixture: it must not call back into it.
        host->OnFrame(nullptr);
    }

    // The system-palette entry that the screen shows at x, y.
    uint8_t Pixel(int16_t x, int16_t y) {
        zarvo::gdi::PresentIfDirty();
        return screen[static_cast<size_t>(y) * kWidth + x];
    }

    bool ScreenIsBlack() {
        zarvo::gdi::PresentIfDirty();
        for (uint8_t entry : screen) {
            if (entry != kBlack) return false;
        }
        return true;
    }

    // Replaces the polygon by a motionless square with its upper left corner at left, top.
    static void PlaceSquare(int16_t left, int16_t top, int16_t size) {
        const POINT corners[] = {{left, top},
                                 {static_cast<int16_t>(left + size), top},
                                 {static_cast<int16_t>(left + size), static_cast<int16_t>(top + size)},
                                 {left, static_cast<int16_t>(top + size)}};
        vertexCount = 4;
        for (int16_t i = 0; i < 4; ++i) {
            vertexPoints[i] = corners[i];
            vertexVelocities[i] = {0, 0};
        }
    }

    static void Steps(int32_t count) {
        for (int32_t i = 0; i < count; ++i) SaverStep();
    }

    zarvo::host::HeadlessHost* host = nullptr;
    std::vector<uint8_t> screen;
    zarvo::LiveObjects beforeStart{};
};
