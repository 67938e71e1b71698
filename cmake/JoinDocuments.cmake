# cmake -DOUTPUT=FILE -DPARTS="A;B;..." -P JoinDocuments.cmake: writes the parts one after the
# other into FILE, a blank line between them.
set(joined "")
foreach(part IN LISTS PARTS)
    file(READ ${part} text)
    if(NOT joined STREQUAL "")
        string(APPEND joined "\n")
    endif()
    string(APPEND joined "${text}")
endforeach()
file(WRITE ${OUTPUT} "${joined}")
