# The X11 host and the Xlib parts the SDL host shares with it: libX11 and libXext (MIT-SHM) alone,
# so that a program on X11 in a run mode maps no SDL.
find_package(X11 REQUIRED)
file(GLOB x11_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/host/x11/*.cpp)
# Compiled against the layer's headers alone, position-independent and hidden, so that the display
# module (host/module/) links the parts its SDL host uses without a copy of the layer;
# zarvo_host_x11 is the same code with the layer, for the programs and tests.
add_library(zarvo_host_x11_code STATIC ${x11_sources})
target_include_directories(zarvo_host_x11_code PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/include ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zarvo_host_x11_code PUBLIC X11::X11 X11::Xext X11::Xrandr)
set_target_properties(zarvo_host_x11_code PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
add_library(zarvo_host_x11 INTERFACE)
target_link_libraries(zarvo_host_x11 INTERFACE zarvo_host_x11_code zarvo_platform)
