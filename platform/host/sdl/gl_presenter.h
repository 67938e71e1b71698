// The OpenGL presenter: one window's side of the framebuffer seam (host.h) on the GPU.
//
// The presenter writes indexed pixels into a buffer of ours; Show uploads only the rectangles
// it wrote into an 8-bit texture, and the 256-entry palette into a texture of its own when it
// changed, and a fragment shader looks every pixel's colour up. On the true-colour device the
// buffer holds 32-bit pixels, uploaded the same way and shown as they are. The picture is
// scaled to the window's drawable as WindowFramebuffer scales it (nearest neighbour: window
// pixel d shows picture pixel floor(d * picture / window)), through a table of source columns
// and one of source rows that the shader reads, so both presenters show the same pixels.
//
// GL 2.1, or OpenGL ES 2 where only that is offered (Wayland's EGL), through SDL's context; the
// functions are looked up through SDL, so the program needs no GL library to start.
//
//     if (!PrepareGlWindow(reason)) ...;              // before the window: SDL_WINDOW_OPENGL or not
//     auto gl = GlPresenter::Create(window, size, device, Renderers::HardwareOnly, reason);
//     buffer = gl->Buffer();                          // CreateFramebuffer
//     if (!gl->Show(update)) ...;                     // UpdateFramebuffer; false once GL failed
//     gl.reset();                                     // DestroyFramebuffer: the context goes
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"

namespace zarvo::host::sdl {

// Loads the GL library and sets the context's attributes for the window about to be made;
// false, with the reason, when there is no GL to be had (the window is then made without GL).
bool PrepareGlWindow(std::string& reason);

// Which renderers the presenter takes: a software renderer converts on the CPU as well, at
// several times the window surface's cost, so it is taken only when asked for.
enum class Renderers : uint8_t { HardwareOnly, Any };

class GlPresenter {
public:
    // A context on window (made with SDL_WINDOW_OPENGL) for a picture of size on device, with
    // its textures and shaders; nullptr, with the reason, when any of it fails or the renderer
    // is software and only hardware was asked for. Nothing of GL is left behind then.
    // Indexed pixels lent by the layer (host.h) are uploaded from where they are, without a
    // buffer of the presenter's own.
    static std::unique_ptr<GlPresenter> Create(SDL_Window* window, Size size, DeviceKind device, Renderers renderers,
                                               std::string& reason, const Framebuffer& offered = {});
    ~GlPresenter();
    GlPresenter(const GlPresenter&) = delete;
    GlPresenter& operator=(const GlPresenter&) = delete;

    // The buffer the presenter writes into: indexed pixels, or 32-bit ones on the true-colour
    // device (0x00RRGGBB, as desktop GL reads BGRA; red in the lowest byte on plain ES 2).
    const Framebuffer& Buffer() const { return buffer_; }
    // GL_RENDERER and GL_VERSION, for the line that says which presenter runs.
    const std::string& Renderer() const { return renderer_; }

    // Uploads update's rectangles and palette and shows the picture; false when GL failed or
    // the window grew beyond what GL can show (the presenter is then of no further use).
    bool Show(const FramebufferUpdate& update);
    // Shows the picture again (an exposure, a new window size); false when GL failed.
    bool ShowAll();

    // The bytes handed to GL since the presenter was made: pixels and palettes.
    uint64_t UploadedBytes() const { return uploaded_; }

private:
    struct Gl;  // the GL functions, looked up through SDL
    GlPresenter(SDL_Window* window, SDL_GLContext context, Size size, DeviceKind device);
    bool Build(Renderers renderers, const Framebuffer& offered, std::string& reason);
    // The tables of source columns and rows for the drawable's size, made again when it changed;
    // false when the drawable is larger than a texture can be.
    bool FollowDrawable();
    void Upload(const Rect& rect);
    bool Draw();

    SDL_Window* window_;
    SDL_GLContext context_;
    std::unique_ptr<Gl> gl_;
    Size size_;
    bool indexed_;
    bool rowLength_ = false;     // GL_UNPACK_ROW_LENGTH is there (not on plain ES 2)
    uint32_t uploadFormat_ = 0;  // how GL reads the buffer's pixels
    // The palette texture holds a palette: a new presenter gets the current one with its first
    // update even when that palette is not new to the layer.
    bool paletteShown_ = false;
    Framebuffer buffer_;
    std::vector<uint8_t> pixels_;   // the picture, unless it was lent
    std::vector<uint8_t> staging_;  // a rectangle's rows packed, without GL_UNPACK_ROW_LENGTH
    uint32_t program_ = 0;
    // The textures live as long as the context, each bound to a unit of its own: 0 the picture
    // (indices or colours, at its size), 1 the palette (256 x 1 colours), 2 the picture column
    // of each window column (drawable width x 1), 3 the picture row of each window row.
    Size drawable_ = {0, 0};
    int32_t maxTexture_ = 0;
    std::string renderer_;
    uint64_t uploaded_ = 0;
};

}  // namespace zarvo::host::sdl
