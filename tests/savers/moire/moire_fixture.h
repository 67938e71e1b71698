// A Pattern saver on a small headless palette screen, drawing into the desktop's device context
// as the shell's start sequence would have set it up, with the saver's defaults loaded and a way
// to read back what the screen shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/layer.h"
#include "host/headless/headless_host.h"
#include "model.h"
#include "moire.h"
#include "shell/shell.h"
#include "zarvo/platform.h"

// PALETTEINDEX(k) of the realised 235-entry palette lands in system entry 10 + k; black is 0.
constexpr uint8_t kFirstAnimatedEntry = 10;
constexpr uint8_t kBlack = 0;

class MoireTest : public ::testing::Test {
protected:
    static constexpr uint32_t kStartTick = 1000;

    void SetUpScreen(int16_t width, int16_t height,
                     zarvo::host::DeviceKind device = zarvo::host::DeviceKind::Palette8) {
        host = &zarvo::host::InstallHeadless(
            {.width = width, .height = height, .device = device, .startTick = kStartTick});
        zarvo::ResetPlatform();
        host->OnFrame([this](const zarvo::host::Frame& frame) {
            screen.assign(frame.pixels8.begin(), frame.pixels8.end());
            screenStride = frame.stride;
        });
        for (const StoredKey& key : StoredKeys(kPatternSettings)) *key.value = key.defaultValue;
        patternProgress.alternate = 0;
        drawWindow = GetDesktopWindow();
        saverDC = GetDC(drawWindow);
        clientWidth = width;
        clientHeight = height;
        srand(1);
        beforeStart = zarvo::CountLiveObjects();
    }

    void SetUp() override { SetUpScreen(160, 120); }

    void TearDown() override {
        // SaverStop frees whatever the saver holds, so that the next test starts a new run.
        SaverStop();
        zarvo::ResetPlatform();
    }

    // The system-palette entry that the screen shows at x, y.
    uint8_t Pixel(int32_t x, int32_t y) {
        zarvo::gdi::PresentIfDirty();
        return screen[static_cast<size_t>(y) * static_cast<size_t>(screenStride) + static_cast<size_t>(x)];
    }

    bool ScreenIsBlack() {
        zarvo::gdi::PresentIfDirty();
        for (int32_t y = 0; y < clientHeight; ++y) {
            for (int32_t x = 0; x < clientWidth; ++x) {
                if (Pixel(x, y) != kBlack) return false;
            }
        }
        return true;
    }

    static void Steps(int32_t count) {
        for (int32_t i = 0; i < count; ++i) SaverStep();
    }

    // Steps of one whole picture: the rows 0, 16, 32, ... up to lastRow, then every 8th row,
    // then every row (every second row with 2 x 2 blocks).
    static int32_t StepsPerPicture(bool twoByTwo = false) {
        const int32_t H = lastRow;
        return (H / 16 + 1) + (H / 8 + 1) + (twoByTwo ? H / 2 + 1 : H + 1);
    }

    // The saver's current picture as the model sees it: its parameters, ActiveWave, and either
    // the model's own profiles or the saver's.
    static model::Picture SaverPicture(bool saverProfiles) {
        model::Picture p;
        p.type = static_cast<int32_t>(patternImage.patternType);
        p.n = static_cast<int32_t>(patternImage.waveCount);
        p.s = patternImage.shift;
        p.M = static_cast<int32_t>(patternImage.bandModulus);
        p.D = static_cast<int32_t>(patternImage.xorDivisor);
        p.columnFactor = patternImage.columnFactor;
        p.rowFactor = patternImage.rowFactor;
        p.columnOffset = patternImage.columnOffset;
        p.rowOffset = patternImage.rowOffset;
        for (int32_t i = 0; i < 31; ++i) {
            p.columnDivisors[i] = ColumnDivisors[i];
            p.rowDivisors[i] = RowDivisors[i];
        }
        p.W = lastColumn;
        p.H = lastRow;
        p.wave = ActiveWave;
        if (saverProfiles) {
            p.rowProfile.assign(RowProfile, RowProfile + lastRow + 2);
            p.columnProfile.assign(ColumnProfile, ColumnProfile + lastColumn + 2);
        } else {
            model::ComputeProfiles(p);
        }
        return p;
    }

    // What the screen shows after a whole picture drawn from alternate = startAlternate: each
    // pass paints its rows over the last, blocks in the colour of their left column's value
    // (0 at column W, which is never computed), the final pass at full resolution columns
    // 0..W - 1 of every row, or 2 x 2 blocks.
    std::vector<uint8_t> PaintedPicture(const model::Picture& p, bool startAlternate, int32_t finalBlock) const {
        const int32_t width = p.W + 1;
        const int32_t height = p.H + 1;
        std::vector<uint8_t> painted(static_cast<size_t>(width) * static_cast<size_t>(height), kBlack);
        bool alternate = startAlternate;
        for (int32_t block : {16, 8, finalBlock}) {
            for (int32_t y = 0; y <= p.H; y += block) {
                const std::vector<int32_t> row = model::Row(p, y, alternate);
                if (block == 1) {
                    for (int32_t x = 0; x < p.W; ++x)
                        painted[static_cast<size_t>(y * width + x)] = static_cast<uint8_t>(kFirstAnimatedEntry +
                                                                                           row[static_cast<size_t>(x)]);
                    continue;
                }
                for (int32_t c = 0; c <= p.W; c += block) {
                    const int32_t value = c == p.W ? 0 : row[static_cast<size_t>(c)];
                    for (int32_t by = y; by < y + block && by < height; ++by) {
                        for (int32_t bx = c; bx < c + block && bx < width; ++bx) {
                            painted[static_cast<size_t>(by * width + bx)] = static_cast<uint8_t>(kFirstAnimatedEntry +
                                                                                                 value);
                        }
                    }
                }
            }
        }
        return painted;
    }

    std::vector<uint8_t> ShownScreen() {
        std::vector<uint8_t> shown;
        for (int32_t y = 0; y < clientHeight; ++y) {
            for (int32_t x = 0; x < clientWidth; ++x) shown.push_back(Pixel(x, y));
        }
        return shown;
    }

    zarvo::host::HeadlessHost* host = nullptr;
    std::vector<uint8_t> screen;
    int32_t screenStride = 0;
    zarvo::LiveObjects beforeStart{};
};
