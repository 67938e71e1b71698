// Showing the screen in one window, and the window's place for the pointer.
#include "host/sdl/screen_window.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>

#include "host/sdl/process.h"
#include "zarvo/messages.h"

namespace zarvo::host::sdl {

using x11::GpuDevicePresent;
using x11::PresentRequest;
using x11::ReportPresenter;
using x11::ReportsPresenter;

namespace {

// floor(value * numerator / denominator) for any signs, denominator > 0.
int32_t Scale(int64_t value, int64_t numerator, int64_t denominator) {
    int64_t product = value * numerator;
    int64_t quotient = product / denominator;
    if (product % denominator != 0 && product < 0) --quotient;
    return static_cast<int32_t>(quotient);
}

// The Xlib presenter in an SDL window, on SDL's X connection; nullptr when it is no X11 window.
std::unique_ptr<x11::XlibPresenter> CreateXlib(SDL_Window* window, Size size, DeviceKind device, std::string& reason,
                                               const Framebuffer& offered) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        reason = "not an X11 window";
        return nullptr;
    }
    return x11::XlibPresenter::Create(info.info.x11.display, info.info.x11.window, size, device, reason, offered);
}

}  // namespace

ScreenWindowHost::~ScreenWindowHost() {
    if (ReportsPresenter() && frames_ > 0) {
        zarvo::Note("%llu frames by %s: %llu bytes written and %llu handed on per frame",
                    static_cast<unsigned long long>(frames_), PresenterName(),
                    static_cast<unsigned long long>(written_ / frames_),
                    static_cast<unsigned long long>(handed_ / frames_));
    }
    gl_.reset();
    xlib_.reset();
    // After a quit signal the program has already ended cleanly (its windows are destroyed):
    // the process dies of the signal at once. SDL's own teardown of a full-screen window waits
    // up to a tenth of a second for a window manager that may not be there.
    DieOfQuitSignal();
    framebuffer_.Release();
    // A foreign window is only let go of: SDL neither hides nor destroys what it did not make.
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    // The window held the GL library too; this lets go of the hold that choosing GL took.
    if (glLoaded_) SDL_GL_UnloadLibrary();
}

uint32_t ScreenWindowHost::PresenterWindowFlags() {
    if (request_ == PresentRequest::Surface || request_ == PresentRequest::Xlib) {
        noGl_ = request_ == PresentRequest::Surface ? "ZARVO_PRESENT=surface" : "ZARVO_PRESENT=xlib";
        return 0;
    }
    if (request_ == PresentRequest::Automatic && !GpuDevicePresent(noGl_)) return 0;
    glLoaded_ = PrepareGlWindow(noGl_);
    return glLoaded_ ? SDL_WINDOW_OPENGL : 0;
}

bool ScreenWindowHost::CreateFramebuffer(SurfaceId id, Size size, Framebuffer& buffer) {
    if (id != kScreenSurface || !MakeWindow()) return false;
    if (noGl_.empty() && (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) != 0) {
        const Renderers renderers = request_ == PresentRequest::Gl ? Renderers::Any : Renderers::HardwareOnly;
        gl_ = GlPresenter::Create(window_, size, Device(), renderers, noGl_, buffer);
        if (gl_ != nullptr) {
            if (!reported_) ReportPresenter("gl", gl_->Renderer());
            reported_ = true;
            buffer = buffer_ = gl_->Buffer();
            bufferSize_ = size;
            return true;
        }
    } else if (noGl_.empty()) {
        noGl_ = "the window has no GL";
    }
    return CreateWithoutGl(size, buffer);
}

bool ScreenWindowHost::CreateWithoutGl(Size size, Framebuffer& buffer) {
    std::string why = noGl_;
    if (request_ != PresentRequest::Surface) {
        std::string noXlib;
        xlib_ = CreateXlib(window_, size, Device(), noXlib, buffer);
        if (xlib_ != nullptr) {
            if (!reported_) ReportPresenter("xlib", noGl_ + "; " + xlib_->Detail());
            reported_ = true;
            buffer = buffer_ = xlib_->Buffer();
            bufferSize_ = size;
            return true;
        }
        why += "; no Xlib: " + noXlib;
    }
    if (!reported_) ReportPresenter("surface", why);
    reported_ = true;
    if (!framebuffer_.Create(window_, size, Sharing::SurfaceWhenItFits, buffer)) return false;
    buffer_ = buffer;
    bufferSize_ = size;
    return true;
}

const char* ScreenWindowHost::PresenterName() const {
    return gl_ != nullptr ? "gl" : xlib_ != nullptr ? "xlib" : "surface";
}

void ScreenWindowHost::UpdateFramebuffer(SurfaceId id, const FramebufferUpdate& update) {
    NotePresented();
    if (id != kScreenSurface) return;
    ++frames_;
    const Framebuffer* buffer = gl_ != nullptr ? &gl_->Buffer() : xlib_ != nullptr ? &xlib_->Buffer() : nullptr;
    const uint64_t bytes = buffer != nullptr && buffer->format.kind == PixelFormat::Kind::Indexed8 ? 1 : 4;
    for (const Rect& r : update.rects) {
        written_ += bytes * static_cast<uint64_t>(r.right - r.left) * static_cast<uint64_t>(r.bottom - r.top);
    }
    if (gl_ != nullptr) {
        const uint64_t before = gl_->UploadedBytes();
        if (gl_->Show(update)) handed_ += gl_->UploadedBytes() - before;
        else LoseGl("GL failed while showing a frame");
    } else if (xlib_ != nullptr) {
        const uint64_t before = xlib_->ShownBytes();
        FollowWindowSize();
        xlib_->Show(update);
        handed_ += xlib_->ShownBytes() - before;
    } else {
        // Every pixel of a 32-bit buffer is rewritten when the palette changes, and listed.
        const uint64_t before = framebuffer_.ShownBytes();
        framebuffer_.Show(update.rects);
        handed_ += framebuffer_.ShownBytes() - before;
    }
    ShowElsewhere(buffer_, bufferSize_, update);
}

bool ScreenWindowHost::FramebufferValid(SurfaceId id) {
    if (id != kScreenSurface) return true;
    return gl_ != nullptr || xlib_ != nullptr || (!glLost_ && framebuffer_.Valid());
}

bool ScreenWindowHost::TakesLentPixels(SurfaceId id) {
    return id == kScreenSurface && (gl_ != nullptr || xlib_ != nullptr);
}

void ScreenWindowHost::DestroyFramebuffer(SurfaceId id) {
    if (id != kScreenSurface) return;
    gl_.reset();
    xlib_.reset();
    glLost_ = false;
    framebuffer_.Release();
    buffer_ = {};
    bufferSize_ = {0, 0};
}

void ScreenWindowHost::LoseGl(const char* what) {
    gl_.reset();
    buffer_ = {};  // it was GL's
    bufferSize_ = {0, 0};
    glLost_ = true;
    noGl_ = what;
    // The presenter that takes over says so when it is made.
    reported_ = false;
}

void ScreenWindowHost::ShowAgain() {
    if (gl_ != nullptr) {
        if (!gl_->ShowAll()) LoseGl("GL failed while showing a frame");
    } else if (xlib_ != nullptr) {
        FollowWindowSize();
        xlib_->ShowAll();
    } else if (framebuffer_.Held()) {
        framebuffer_.ShowAll();
    }
}

bool ScreenWindowHost::TranslateWindowEvent(const SDL_WindowEvent& e) {
    if (window_ == nullptr || e.windowID != SDL_GetWindowID(window_)) return false;
    switch (e.event) {
        case SDL_WINDOWEVENT_EXPOSED: ShowAgain(); return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // GL and Xlib scale the picture to the new size at once; a window surface is made again.
            if (gl_ != nullptr || xlib_ != nullptr) ShowAgain();
            else framebuffer_.SurfaceChanged();
            return true;
        default: return false;
    }
}

void ScreenWindowHost::FollowWindowSize() {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    xlib_->SetWindowSize({width, height});
}

Placement ScreenWindowHost::CurrentPlacement() const {
    if (window_ == nullptr) return placement_;
    Placement placement;
    SDL_GetWindowPosition(window_, &placement.x, &placement.y);
    SDL_GetWindowSize(window_, &placement.width, &placement.height);
    placement.width = std::max(placement.width, 1);
    placement.height = std::max(placement.height, 1);
    return placement;
}

Point ScreenWindowHost::ToScreen(int32_t windowX, int32_t windowY) const {
    Placement placement = CurrentPlacement();
    return {Scale(windowX, screen_.width, placement.width), Scale(windowY, screen_.height, placement.height)};
}

Point ScreenWindowHost::ToWindow(Point screen) const {
    Placement placement = CurrentPlacement();
    return {Scale(screen.x, placement.width, screen_.width), Scale(screen.y, placement.height, screen_.height)};
}

}  // namespace zarvo::host::sdl
