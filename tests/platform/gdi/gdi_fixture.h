// A fresh layer on a small headless screen of a chosen device, with a DC of the whole screen,
// and direct views of the framebuffer for checking what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/layer.h"
#include "gdi/state.h"
#include "host/headless/headless_host.h"
#include "win/windows.h"
#include "zarvo/platform.h"

namespace gdi_test {

using zarvo::host::DeviceKind;

constexpr int32_t kWidth = 64;
constexpr int32_t kHeight = 48;

class GdiTest : public ::testing::Test {
protected:
    void SetUp() override { Use(DeviceKind::Palette8); }
    void TearDown() override {
        Release();
        zarvo::ResetPlatform();
    }

    void Use(DeviceKind device, int32_t width = kWidth, int32_t height = kHeight) {
        Release();
        host_ = &zarvo::host::InstallHeadless({.width = width, .height = height, .device = device});
        zarvo::ResetPlatform();
        dc_ = GetDC(GetDesktopWindow());
        ASSERT_NE(dc_, 0);
    }
    void Release() {
        if (dc_ != 0) ReleaseDC(GetDesktopWindow(), dc_);
        dc_ = 0;
    }

    static zarvo::gdi::Screen& Screen() { return zarvo::gdi::TheScreen(); }
    static uint8_t Index(int32_t x, int32_t y) { return Screen().pixels8[static_cast<size_t>(y) * Screen().width + x]; }
    static uint32_t Rgb(int32_t x, int32_t y) { return Screen().pixels32[static_cast<size_t>(y) * Screen().width + x]; }

    // A palette of count entries, entry k = (k, 255 - k, 7), all with flags.
    static HPALETTE MakePalette(uint16_t count, BYTE flags = PC_RESERVED) {
        std::vector<uint8_t> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * count);
        auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
        logical->palVersion = 0x300;
        logical->palNumEntries = count;
        for (uint16_t k = 0; k < count; ++k) {
            logical->palPalEntry[k] = {static_cast<BYTE>(k), static_cast<BYTE>(255 - k), 7, flags};
        }
        return CreatePalette(logical);
    }

    void Fill(int16_t left, int16_t top, int16_t right, int16_t bottom, COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        RECT rect{left, top, right, bottom};
        FillRect(dc_, &rect, brush);
        DeleteObject(brush);
    }

    zarvo::host::HeadlessHost* host_ = nullptr;
    HDC dc_ = 0;
};

}  // namespace gdi_test
