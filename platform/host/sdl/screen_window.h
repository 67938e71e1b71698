// The modes that show the whole screen in one window (run mode, our own window, a hosting
// window): presenting a frame straight into that window's surface, scaled (nearest neighbour)
// when the window no longer has the screen's size, and the window's place for the pointer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/sdl/sdl_host.h"

namespace zarvo::host::sdl {

class ScreenWindowHost : public SdlHost {
public:
    using SdlHost::SdlHost;
    // Lets go of the window; a quit signal first ends the process, and the X server takes the
    // window away with the connection.
    ~ScreenWindowHost() override;

    void Present(const Frame& frame) override;

protected:
    // Makes the window when it does not exist yet; false when there is none to show in.
    virtual bool MakeWindow() = 0;
    // The window's surface still holds the latest picture: shows it again (an exposure).
    void Reshow();
    // Where the screen is on the desktop now: the window's place once it exists, else where
    // the mode will make it.
    Placement CurrentPlacement() const;
    // A point of the window (in SDL's window coordinates) on the layer's screen, and back.
    Point ToScreen(int32_t windowX, int32_t windowY) const;
    Point ToWindow(Point screen) const;

    SDL_Window* window_ = nullptr;
    Placement placement_;  // where the window goes before it exists

private:
    void ConvertInto(SDL_Surface* surface, const Frame& frame);
    void ConvertViaBlit(SDL_Surface* surface, const Frame& frame);

    bool shown_ = false;             // the surface holds a picture
    std::array<uint32_t, 256> table_{};
    std::vector<int32_t> columns_;   // source column of each surface column when scaling
    std::vector<uint32_t> scratch_;  // 32-bit picture for surfaces of other depths
};

}  // namespace zarvo::host::sdl
