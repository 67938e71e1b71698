// Which presenter shows the screen: the OpenGL one (gl_presenter.h), the Xlib one
// (xlib_presenter.h) or the window surface (window_framebuffer.h). ZARVO_PRESENT chooses:
//   unset     GL where its renderer is hardware, else Xlib on an X11 window, else the window
//             surface; on a machine without a GPU device GL is not even loaded (its software
//             renderer would only cost memory)
//   gl        GL whatever its renderer (a software one too); as unset where GL fails
//   xlib      Xlib on an X11 window, else the window surface
//   surface   the window surface
// With ZARVO_DEBUG set, or XScreenSaver's -fps, one line on standard error says which presenter
// runs and why, and the host's end adds what the frames cost.
#pragma once

#include <cstdint>
#include <string>

namespace zarvo::host::x11 {

enum class PresentRequest : uint8_t { Automatic, Gl, Xlib, Surface };

// ZARVO_PRESENT; an unknown value is reported on standard error and taken as unset.
PresentRequest PresentRequestFromEnvironment();

// Whether the machine has a GPU device that GL could render on (a DRM node, or the one of the
// driver that does without DRM); false with the reason when it has none.
bool GpuDevicePresent(std::string& reason);

// Whether the presenter lines are written.
bool ReportsPresenter();
// "PROGRAM: presenter: NAME (DETAIL)" on standard error, when the lines are written.
void ReportPresenter(const char* name, const std::string& detail);

}  // namespace zarvo::host::x11
