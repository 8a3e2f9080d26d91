# Refuses the includes that cross a floor's wall where the compiler cannot hold it: the system
# folders are searched from every file, so <SDL2/SDL.h>, <GL/glew.h> or <X11/Xlib.h> are found
# from game code, and a relative include reaches any folder. Include lines are read as written,
# so one inside #if 0 is refused too; comments and strings that do not start a line with
# "#include" are not read.
#   game:   no SDL, GL, GLEW, EGL or X11 header, in any spelling or folder.
#   engine: no header of the game, and no include that climbs out of the floor's folder, read
#           from the including file's folder or from the floor's root; under Engine/Platform/,
#           no engine header outside it (the platform is the engine's lowest floor), but for the
#           crossings listed below that are still to be taken away.
#   both:   no include the scan cannot read (a macro).
# Run: cmake -DFLOOR=game|engine -DROOT=<floor folder> [-DFILES=<file;...>]
#          -P IncludeWallScan.cmake
# Without FILES it reads every .cpp and .h under ROOT. Fails naming each file, line and include.
cmake_minimum_required(VERSION 3.25)

if(NOT FLOOR MATCHES "^(game|engine)$" OR NOT IS_DIRECTORY "${ROOT}")
    message(FATAL_ERROR "usage: cmake -DFLOOR=game|engine -DROOT=<folder> [-DFILES=<file;...>]"
                        " -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
if(NOT DEFINED FILES)
    file(GLOB_RECURSE FILES "${ROOT}/*.cpp" "${ROOT}/*.h")
endif()

# The platform's crossings still to be taken away: a file under Engine/Platform/ and the header of
# the floor above that it includes. A new one is refused.
set(QS_PLATFORM_CROSSINGS_LEFT
    "Engine/Platform/MessageBox.cpp|Engine/Core/StringUtils.h"
    "Engine/Platform/CursorFile.h|Engine/Image/Image.h"
    "Engine/Platform/CursorFile.cpp|Engine/Image/PngDecoder.h"
    "Engine/Platform/Audio/AudioBackend.h|Engine/Sound/SoundHostImpl.h")

# True when a normalised path leaves the folder it is read from.
function(qs_climbs path out)
    if(path MATCHES "^(\\.\\.(/|$)|/)")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Why the include of `path` (quoted or not) from `file` crosses the floor's wall; empty if not.
function(qs_refusal file quoted path out)
    set(${out} "" PARENT_SCOPE)
    cmake_path(SET rooted NORMALIZE "${path}")
    if(FLOOR STREQUAL "game")
        string(REPLACE "/" ";" parts "${rooted}")
        foreach(part ${parts})
            if(part MATCHES "^SDL" OR part MATCHES "^(GL|GLES[0-9]*|EGL|KHR|X11)$"
               OR part MATCHES "^(gl|glew|glxew|glu|glext|glx)\\.h$")
                set(${out} "SDL, GL and X11 stay behind the engine's platform layer" PARENT_SCOPE)
                return()
            endif()
        endforeach()
        return()
    endif()
    set(readings "${rooted}")
    if(quoted)
        cmake_path(GET file PARENT_PATH folder)
        file(RELATIVE_PATH folder "${ROOT}" "${folder}")
        if(NOT folder STREQUAL "")
            string(PREPEND path "${folder}/")
        endif()
        cmake_path(SET beside NORMALIZE "${path}")
        list(APPEND readings "${beside}")
    endif()
    foreach(reading ${readings})
        if(reading MATCHES "^game(/|$)")
            set(${out} "the engine includes no game header" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    foreach(reading ${readings})
        qs_climbs("${reading}" climbs)
        if(climbs)
            set(${out} "it leaves the engine's folder" PARENT_SCOPE)
            return()
        endif()
    endforeach()
    file(RELATIVE_PATH relative "${ROOT}" "${file}")
    if(NOT relative MATCHES "^Engine/Platform/")
        return()
    endif()
    foreach(reading ${readings})
        if(reading MATCHES "^Engine/" AND NOT reading MATCHES "^Engine/Platform/"
           AND NOT "${relative}|${reading}" IN_LIST QS_PLATFORM_CROSSINGS_LEFT)
            set(${out} "the platform includes nothing of the engine above it" PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

# The number of the first line of `file` that reads `text`.
function(qs_line_of file text out)
    file(READ "${file}" content)
    string(FIND "\n${content}" "\n${text}" at)
    set(${out} "?" PARENT_SCOPE)
    if(at GREATER_EQUAL 0)
        string(SUBSTRING "${content}" 0 ${at} before)
        string(REGEX REPLACE "[^\n]" "" breaks "${before}")
        string(LENGTH "${breaks}" count)
        math(EXPR line "${count} + 1")
        set(${out} ${line} PARENT_SCOPE)
    endif()
endfunction()

set(refused 0)
foreach(file ${FILES})
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(text ${includes})
        set(why "")
        if(text MATCHES "^[ \t]*#[ \t]*include(_next)?[ \t]*<([^>]*)>")
            qs_refusal("${file}" FALSE "${CMAKE_MATCH_2}" why)
        elseif(text MATCHES "^[ \t]*#[ \t]*include(_next)?[ \t]*\"([^\"]*)\"")
            qs_refusal("${file}" TRUE "${CMAKE_MATCH_2}" why)
        elseif(NOT text MATCHES "^[ \t]*#[ \t]*include")
            # The rest of an include line after a semicolon (in its comment), which CMake splits.
            continue()
        else()
            set(why "the include walls cannot read where it leads")
        endif()
        if(NOT why STREQUAL "")
            qs_line_of("${file}" "${text}" line)
            string(STRIP "${text}" shown)
            message(NOTICE "${file}:${line}: ${shown} crosses the ${FLOOR}'s wall: ${why}")
            math(EXPR refused "${refused} + 1")
        endif()
    endforeach()
endforeach()
if(refused GREATER 0)
    message(FATAL_ERROR "${refused} include(s) cross the ${FLOOR}'s include wall")
endif()
