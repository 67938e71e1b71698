# cmake -DTEMPLATE=... -DOUTPUT=... -DSAVER=trails -DXML=zarvo-trails.xml -DGENERATOR=program
#       -DVERSION=... -P ManPage.cmake
# Writes a saver's manual page: the template with the saver's names, the summary sentence of its
# XScreenSaver description (the first paragraph without its warning) and the SETTINGS text that
# its settings generator prints.
set(program zarvo-${SAVER})
string(TOUPPER ${program} title)
string(REPLACE "-" "\\-" title ${title})

file(READ ${XML} xml)
if(NOT xml MATCHES "_label=\"([^\"]+)\"")
    message(FATAL_ERROR "${XML}: no _label")
endif()
set(label ${CMAKE_MATCH_1})
if(NOT xml MATCHES "<_description>\nPhotosensitivity warning: [^.]*\\. ([^\n]+)\n")
    message(FATAL_ERROR "${XML}: the description does not open with its warning and summary")
endif()
set(summary ${CMAKE_MATCH_1})
string(REPLACE "-" "\\-" summary "${summary}")

execute_process(COMMAND ${GENERATOR} man
    OUTPUT_VARIABLE settings
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} man failed (${result})")
endif()

set(see_also "")
foreach(other trails moire clouds shapes)
    if(NOT other STREQUAL SAVER)
        if(NOT see_also STREQUAL "")
            string(APPEND see_also ",\n")
        endif()
        string(APPEND see_also ".BR zarvo\\-${other} (6)")
    endif()
endforeach()

set(PROGRAM ${program})
string(REPLACE "-" "\\-" PROGRAM ${program})
set(TITLE ${title})
set(LABEL ${label})
set(SUMMARY ${summary})
set(SETTINGS ${settings})
set(SEE_ALSO ${see_also})
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
