// A window's framebuffer on SDL's dummy video driver, whose window surfaces live in memory: the
// surface itself when it fits the picture, else a buffer of ours shown scaled.
#include "host/sdl/window_framebuffer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using zarvo::host::Framebuffer;
using zarvo::host::Rect;
using zarvo::host::sdl::Sharing;
using zarvo::host::sdl::WindowFramebuffer;

class WindowFramebufferTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        framebuffer.Release();
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    void MakeWindow(int width, int height) {
        window = SDL_CreateWindow("test", 0, 0, width, height, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    uint32_t Shown(int x, int y) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch +
                                                  4 * x);
    }
    static void Put(const Framebuffer& buffer, int x, int y, uint32_t value) {
        *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(buffer.pixels) + y * buffer.pitch + 4 * x) = value;
    }

    SDL_Window* window = nullptr;
    WindowFramebuffer framebuffer;
};

TEST_F(WindowFramebufferTest, IsTheWindowSurfaceItselfWhenThatFitsThePicture) {
    MakeWindow(8, 6);
    Framebuffer buffer;
    ASSERT_TRUE(framebuffer.Create(window, {8, 6}, Sharing::SurfaceWhenItFits, buffer));
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    EXPECT_EQ(buffer.pixels, surface->pixels);
    EXPECT_EQ(buffer.pitch, surface->pitch);
    EXPECT_EQ(buffer.format.kind, zarvo::host::PixelFormat::Kind::Rgb32);

    // A new size replaces the surface: the buffer is no longer shown until it is made again.
    framebuffer.SurfaceChanged();
    EXPECT_FALSE(framebuffer.Valid());
}

// A 3x2 picture in a 7x5 window: each window pixel shows the picture pixel at
// floor(x * 3 / 7), floor(y * 2 / 5), and showing one rectangle draws exactly the window pixels
// that show it.
TEST_F(WindowFramebufferTest, ShowsAPictureOfAnotherSizeScaledAndOnlyWhereARectangleChanged) {
    MakeWindow(7, 5);
    Framebuffer buffer;
    ASSERT_TRUE(framebuffer.Create(window, {3, 2}, Sharing::SurfaceWhenItFits, buffer));
    EXPECT_NE(buffer.pixels, SDL_GetWindowSurface(window)->pixels);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) Put(buffer, x, y, static_cast<uint32_t>(0x10 * (y + 1) + x));
    }
    const Rect whole = {0, 0, 3, 2};
    framebuffer.Show({&whole, 1});
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(Shown(x, y), static_cast<uint32_t>(0x10 * (y * 2 / 5 + 1) + x * 3 / 7)) << x << "," << y;
        }
    }

    Put(buffer, 1, 1, 0xABCDEF);
    Put(buffer, 2, 1, 0x123456);  // written, but outside the rectangle shown
    const Rect one = {1, 1, 2, 2};
    framebuffer.Show({&one, 1});
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const bool inside = x * 3 / 7 == 1 && y * 2 / 5 == 1;
            const uint32_t before = static_cast<uint32_t>(0x10 * (y * 2 / 5 + 1) + x * 3 / 7);
            EXPECT_EQ(Shown(x, y), inside ? 0xABCDEFu : before) << x << "," << y;
        }
    }
}

TEST_F(WindowFramebufferTest, DoublesEachPixelAtAScaleOfTwo) {
    MakeWindow(6, 4);
    Framebuffer buffer;
    ASSERT_TRUE(framebuffer.Create(window, {3, 2}, Sharing::SurfaceWhenItFits, buffer));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) Put(buffer, x, y, static_cast<uint32_t>(0x10 * y + x + 1));
    }
    const Rect whole = {0, 0, 3, 2};
    framebuffer.Show({&whole, 1});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(Shown(x, y), static_cast<uint32_t>(0x10 * (y / 2) + x / 2 + 1)) << x << "," << y;
    }
}

// A buffer of ours outlives its window, and a window it is attached to later shows it whole.
TEST_F(WindowFramebufferTest, OwnBufferWaitsForAWindowAndShowsItWholeThere) {
    Framebuffer buffer;
    ASSERT_TRUE(framebuffer.Create(nullptr, {4, 4}, Sharing::OwnBuffer, buffer));
    Put(buffer, 3, 3, 0x00FF00);
    const Rect corner = {3, 3, 4, 4};
    framebuffer.Show({&corner, 1});  // nowhere to show it yet
    MakeWindow(4, 4);
    framebuffer.Attach(window);
    Put(buffer, 0, 0, 0x0000FF);
    const Rect first = {0, 0, 1, 1};
    framebuffer.Show({&first, 1});
    EXPECT_EQ(Shown(0, 0), 0x0000FFu);
    EXPECT_EQ(Shown(3, 3), 0x00FF00u) << "a new window gets the whole picture";
}

}  // namespace
