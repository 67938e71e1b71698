# Helpers shared by the folders' CMakeLists.

# zarvo_install_program(TARGET NAME): installs the target's executable into bin as NAME. Release
# and MinSizeRel installs are stripped, of the compilers' .comment notes too, as is every install
# with --strip and the .deb; the other build types (RelWithDebInfo is the default) install with
# their symbols.
function(zarvo_install_program target installed)
    zarvo_static_cxx_runtime(${target})
    install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${installed})
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP OR CMAKE_INSTALL_CONFIG_NAME MATCHES \"^(Release|MinSizeRel)\$\")
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${installed}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endfunction()

# zarvo_add_program(NAME SAVER lib SOURCES...): a deliverable: its saver library linked with the shell,
# the shared saver support, the platform layer and, when SDL is available, the loader of the
# display module that holds the real display hosts.
# It is built as NAME and installed as zarvo-NAME, so that it meets no other program of that name
# (XScreenSaver has a moire of its own); its XScreenSaver settings description zarvo-NAME.xml goes
# to share/xscreensaver/config.
function(zarvo_add_program name)
    cmake_parse_arguments(ARG "" "SAVER" "SOURCES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    # The shell calls the saver's hooks and the saver calls the shell: the archives are searched
    # as one group, so no order of them can leave a hook unresolved.
    target_link_libraries(${name} PRIVATE
        "$<LINK_GROUP:RESCAN,${ARG_SAVER},zarvo_common,zarvo_shell,zarvo_platform>" zarvo_display_loader)
    zarvo_install_program(${name} zarvo-${name})
    install(FILES zarvo-${name}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)
endfunction()

# zarvo_add_saver_library(NAME SOURCES...): a saver's code without its main, for its tests and
# benchmarks.
function(zarvo_add_saver_library name)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC zarvo_common zarvo_shell zarvo_platform)
endfunction()

# zarvo_add_test_folder(NAME SOURCES... LIBS libs...): one test executable per folder, each of its
# tests registered with CTest as NAME.Suite.Test. Their main (tests/support/test_main.cpp) forces
# the headless host and gives each executable a fresh private-profile and lock folder.
function(zarvo_add_test_folder name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(test_${name} ${ARG_SOURCES})
    target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} zarvo_platform zarvo_platform_internal
        zarvo_host_stub zarvo_test_main)
    gtest_discover_tests(test_${name}
        TEST_PREFIX "${name}."
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "ZARVO_HOST=headless")
endfunction()

# zarvo_add_benchmark(NAME SOURCES... LIBS libs...): a Google Benchmark executable bench_NAME,
# run on the headless host.
function(zarvo_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(bench_${name} ${ARG_SOURCES})
    target_link_libraries(bench_${name} PRIVATE ${ARG_LIBS} zarvo_platform zarvo_platform_internal
        zarvo_host_stub benchmark::benchmark)
endfunction()

# zarvo_static_cxx_runtime(TARGET): links the C++ run-time (libstdc++) into the target itself, for
# the installed programs and the display module: the shared library's relocations and start-up
# keep half a megabyte or more resident in every process, while the parts a program uses cost
# less. The module gets a copy of its own, hidden inside it. What crosses between the two is plain
# data and objects that each side makes and destroys itself; the one exception that can cross,
# std::bad_alloc out of the module into the program's last-resort handler, is matched there by
# its type's name and unwound by the one unwinder (libgcc_s stays shared), and the program ends
# with it. The sanitizers bring their own operator new and want the shared run-time.
function(zarvo_static_cxx_runtime target)
    if(ZARVO_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
        return()
    endif()
    target_link_options(${target} PRIVATE -static-libstdc++)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "MODULE_LIBRARY" OR type STREQUAL "SHARED_LIBRARY")
        target_link_options(${target} PRIVATE "LINKER:--exclude-libs,ALL")
    endif()
endfunction()
