# Checks that the source folders include one another in one direction only. Each folder has a
# rank; a file may include headers of its own folder and of folders of a lower rank, never of
# its own rank elsewhere (the views do not include one another) nor of a higher one.
#
#   host            5  the entry point
#   ui/shell        4  the window that composes the views
#   ui/build/board  3  the views
#   ui/build/panels 3
#   ui/run          3
#   ui/design       3
#   ui/looks        2  looks and widgets shared by every view
#   inference       1  rule matching and the consultation engine
#   model           0  records, operations, the file
#
# Run as: cmake -DSOURCE_DIR=<src> -P check_layers.cmake

if(NOT DEFINED SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

set(folders host ui/shell ui/build/board ui/build/panels ui/run ui/design ui/looks inference model)
set(rank_host 5)
set(rank_ui/shell 4)
set(rank_ui/build/board 3)
set(rank_ui/build/panels 3)
set(rank_ui/run 3)
set(rank_ui/design 3)
set(rank_ui/looks 2)
set(rank_inference 1)
set(rank_model 0)

# The folder a path inside the source tree belongs to, or "" when it is none of the known ones.
function(folder_of path out)
    get_filename_component(dir "${path}" DIRECTORY)
    set(${out} "" PARENT_SCOPE)
    foreach(folder ${folders})
        if(dir STREQUAL folder)
            set(${out} "${folder}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

set(faults "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(source ${sources})
    folder_of("${source}" from)
    if(from STREQUAL "")
        list(APPEND faults "${source}: a file outside the known folders")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
        string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
        folder_of("${header}" to)
        if(to STREQUAL "")
            list(APPEND faults "${source}: includes \"${header}\", which is in no known folder")
        elseif(NOT to STREQUAL from AND NOT rank_${to} LESS rank_${from})
            list(APPEND faults "${source} (${from}) includes \"${header}\" (${to})")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "Layers hold in ${count} files")
