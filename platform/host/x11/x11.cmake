# The X11 host and the Xlib parts the SDL host shares with it: libX11 and libXext (MIT-SHM) alone,
# so that a program on X11 in a run mode maps no SDL.
find_package(X11 REQUIRED)
file(GLOB x11_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/host/x11/*.cpp)
add_library(zarvo_host_x11 STATIC ${x11_sources})
zarvo_platform_view(host_x11 FOLDERS host/x11 USES host gdi)
target_link_libraries(zarvo_host_x11 PRIVATE zarvo_platform zarvo_host_x11_headers PUBLIC X11::X11 X11::Xext X11::Xrandr)
