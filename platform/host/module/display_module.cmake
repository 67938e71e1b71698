# The display hosts (SDL, and the layer shell on Wayland) built three ways:
#   zarvo-display         the module the programs load when they open a display (display_loader.cpp),
#                         installed in the private folder ${CMAKE_INSTALL_LIBDIR}/zarvo/modules
#   zarvo_display_loader  what the programs link in its place: the loader, the few calls of the
#                         layer that the module's hosts make, exported to it, and the X11 host
#                         (host/x11/), which needs no SDL and is linked in
#   zarvo_host_display    the hosts linked in, for the tests and stand-in programs that drive them
# The hosts' code is compiled once (zarvo_host_display_code, zarvo_host_wayland, and the Xlib parts
# in zarvo_host_x11) against the views of the headers of the parts they use alone: none of
# the layer's code is linked into the module, whose calls to it resolve to the program that
# loaded it.
find_package(X11 REQUIRED)
set(module_dir ${CMAKE_CURRENT_SOURCE_DIR}/host/module)
zarvo_platform_view(host_sdl FOLDERS host/sdl USES host host_x11 gdi)
zarvo_platform_view(host_module FOLDERS host/module USES host)
add_library(zarvo_host_display_code OBJECT ${sdl_sources})
target_link_libraries(zarvo_host_display_code PRIVATE zarvo_host_sdl_headers PUBLIC PkgConfig::SDL2 X11::X11 X11::Xext)
include(host/wayland/wayland.cmake)

add_library(zarvo_host_display STATIC)
target_link_libraries(zarvo_host_display PUBLIC zarvo_host_display_code zarvo_host_wayland zarvo_host_x11
    INTERFACE zarvo_platform)

add_library(zarvo-display MODULE ${module_dir}/module_entry.cpp)
set_target_properties(zarvo-display PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(zarvo-display PRIVATE zarvo_host_module_headers zarvo_host_display_code zarvo_host_wayland
    zarvo_host_x11)
zarvo_static_cxx_runtime(zarvo-display)
# Position-independent in every build (the sanitized one too), as a shared object's code must be.
set_target_properties(zarvo_host_display_code zarvo_host_wayland PROPERTIES POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

# A folder of its own below the package's private one: CPack's Debian generator adds maintainer
# scripts that run ldconfig for any shared object right below a lib/ folder's child.
set(module_folder ${CMAKE_INSTALL_LIBDIR}/zarvo/modules)
file(RELATIVE_PATH module_from_program ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/zarvo/modules)
add_library(zarvo_display_loader STATIC ${module_dir}/display_loader.cpp)
target_link_libraries(zarvo_display_loader PRIVATE zarvo_platform zarvo_host_module_headers ${CMAKE_DL_LIBS}
    INTERFACE zarvo_host_x11 zarvo_platform)
target_compile_definitions(zarvo_display_loader PRIVATE
    ZARVO_MODULE_DIR="${CMAKE_INSTALL_FULL_LIBDIR}/zarvo/modules"
    ZARVO_MODULE_FROM_PROGRAM="${module_from_program}"
    ZARVO_BUILD_DIR="${CMAKE_BINARY_DIR}"
    ZARVO_BUILD_MODULE="$<TARGET_FILE:zarvo-display>")
target_link_options(zarvo_display_loader INTERFACE "LINKER:--dynamic-list=${module_dir}/layer_exports.list")
add_dependencies(zarvo_display_loader zarvo-display)

install(TARGETS zarvo-display LIBRARY DESTINATION ${module_folder}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP OR CMAKE_INSTALL_CONFIG_NAME MATCHES \"^(Release|MinSizeRel)\$\")
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${module_folder}/zarvo-display.so\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")
unset(module_dir)
unset(module_folder)
