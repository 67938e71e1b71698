# cmake -DMANIFEST=install_manifest.txt -P Uninstall.cmake: removes every file that the last
# `cmake --install` of this build folder wrote, under $DESTDIR when that is set as it was for the
# install, and says which ones were gone already.
if(NOT EXISTS ${MANIFEST})
    message(FATAL_ERROR "${MANIFEST} does not exist: nothing was installed from this build folder")
endif()
file(STRINGS ${MANIFEST} files)
foreach(listed IN LISTS files)
    set(file "$ENV{DESTDIR}${listed}")
    if(IS_SYMLINK ${file} OR EXISTS ${file})
        message(STATUS "Removing ${file}")
        file(REMOVE ${file})
        if(IS_SYMLINK ${file} OR EXISTS ${file})
            message(FATAL_ERROR "could not remove ${file}")
        endif()
    else()
        message(STATUS "Already gone: ${file}")
    endif()
endforeach()
