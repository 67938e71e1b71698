# cmake -DMANIFEST=install_manifest.txt -P Uninstall.cmake: removes every file that the last
# `cmake --install` of this build folder wrote, under $DESTDIR when that is set as it was for the
# install, and says which ones were gone already; then the folders named zarvo that held them
# (share/zarvo, share/doc/zarvo, lib/zarvo and its modules folder), which no other program uses,
# once they are empty. Shared
# folders such as bin or share/man/man6 stay.
if(NOT EXISTS ${MANIFEST})
    message(FATAL_ERROR "${MANIFEST} does not exist: nothing was installed from this build folder")
endif()
file(STRINGS ${MANIFEST} files)
set(own_folders)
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
    # The folder named zarvo that holds the file, and those between them (lib/zarvo/modules).
    get_filename_component(folder ${file} DIRECTORY)
    if(folder MATCHES "^(.*/zarvo)(/[^/]+)?$")
        list(APPEND own_folders ${folder} ${CMAKE_MATCH_1})
    endif()
endforeach()
list(REMOVE_DUPLICATES own_folders)
# Inner folders first.
list(SORT own_folders ORDER DESCENDING)
foreach(folder IN LISTS own_folders)
    file(GLOB left LIST_DIRECTORIES true ${folder}/* ${folder}/.*)
    if(IS_DIRECTORY ${folder} AND left STREQUAL "")
        message(STATUS "Removing ${folder}")
        file(REMOVE_RECURSE ${folder})
    endif()
endforeach()
