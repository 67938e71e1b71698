# The X11 host and the Xlib parts the SDL host shares with it: libX11 and libXext (MIT-SHM) alone,
# so that a program on X11 in a run mode maps no SDL.
find_package(X11 REQUIRED)
# The quit signals and standard streams of the hosts that poll their connection themselves
# (host/process/) go into the same archive, which the display module links for the layer shell.
file(GLOB x11_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/host/x11/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/host/process/*.cpp)
zarvo_platform_view(host_process FOLDERS host/process)
# Compiled against the views of the parts it uses alone, position-independent and hidden, and
# linked without the layer: the programs link it beside zarvo_platform, and the display module
# (host/module/) takes the parts its SDL host uses without a copy of the layer.
zarvo_platform_view(host_x11 FOLDERS host/x11 USES host gdi host_process)
add_library(zarvo_host_x11 STATIC ${x11_sources})
target_link_libraries(zarvo_host_x11 PRIVATE zarvo_host_x11_headers PUBLIC X11::X11 X11::Xext X11::Xrandr)
set_target_properties(zarvo_host_x11 PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
