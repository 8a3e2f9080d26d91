# Refuses the includes that cross a floor's wall where the compiler cannot hold it: the system
# folders are searched from every file, so <SDL2/SDL.h>, <GL/glew.h> or <X11/Xlib.h> are found
# from game code, and a relative include reaches any folder. Include lines are read as written,
# so one inside #if 0 is refused too; comments and strings that do not start a line with
# "#include" are not read.
#   game:   no SDL, GL, GLEW, EGL or X11 header, in any spelling or folder. Between the game's
#           folders (ROOT/<folder>/...; an include of "game/<folder>/...", or one that leads
#           there from the including file's folder): a folder includes only the floors below it
#           (cmake/GameFloors.cmake: values < profile < scenes < board < play < map < dialogs <
#           shell), as its library links only them: the linker cannot see a header that needs
#           no symbol (a constant, a type, an inline function); and a concrete scene's header
#           (a name ending in "Scene.h" or "Screen.h", but for the scene bases listed below) is
#           included only from its own folder and the assembly.
#   engine: no header of the game, and no include that climbs out of the floor's folder, read
#           from the including file's folder or from the floor's root; under Engine/Platform/,
#           no engine header outside it (the platform is the engine's lowest floor), but for the
#           crossings listed below that are still to be taken away.
#   both:   no include the scan cannot read (a macro).
# Run: cmake -DFLOOR=game|engine -DROOT=<floor folder> [-DFILES=<file;...>]
#          -P IncludeWallScan.cmake
# Without FILES it reads every .cpp and .h under ROOT. Fails naming each file, line and include.
# With -DGRAPH=ON (game only) it checks nothing and prints which of the game's folders include
# which: every directed pair "a -> b" with its number of includes, how many of the possible
# pairs there are, and the pairs that include each other (scripts/include-graph.sh runs it).
cmake_minimum_required(VERSION 3.25)

if(NOT FLOOR MATCHES "^(game|engine)$" OR NOT IS_DIRECTORY "${ROOT}")
    message(FATAL_ERROR "usage: cmake -DFLOOR=game|engine -DROOT=<folder> [-DFILES=<file;...>]"
                        " [-DGRAPH=ON] -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
cmake_path(ABSOLUTE_PATH ROOT NORMALIZE)
string(REGEX REPLACE "/$" "" ROOT "${ROOT}")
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

include(${CMAKE_CURRENT_LIST_DIR}/GameFloors.cmake)

# The scene bases, each a header a scene of another folder derives from: a scene's base is no
# concrete scene and may be included wherever a scene is made.
set(QS_SCENE_BASES "scenes/BaseScene.h" "scenes/DialogScene.h" "map/FriendsOnLevelScene.h")

# True when a normalised path leaves the folder it is read from.
function(qs_climbs path out)
    if(path MATCHES "^(\\.\\.(/|$)|/)")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# The game's folder of `file` (its first folder under ROOT; empty for a file directly in ROOT),
# and, when the include of `path` (quoted or not) leads into a folder of the game ("game/<folder>/"
# from the repository root, or from the including file's folder), that folder and the header's
# path within the game ("<folder>/<name>.h"); empty otherwise.
function(qs_folders file quoted path from to header)
    file(RELATIVE_PATH relative "${ROOT}" "${file}")
    set(area "")
    if(relative MATCHES "^([^/]+)/")
        set(area "${CMAKE_MATCH_1}")
    endif()
    set(${from} "${area}" PARENT_SCOPE)
    set(${to} "" PARENT_SCOPE)
    set(${header} "" PARENT_SCOPE)
    cmake_path(SET rooted NORMALIZE "${path}")
    set(readings "${rooted}")
    if(quoted)
        # ROOT stands for the game's folder, "game/".
        cmake_path(GET file PARENT_PATH folder)
        file(RELATIVE_PATH folder "${ROOT}" "${folder}")
        cmake_path(SET beside NORMALIZE "game/${folder}/${path}")
        list(APPEND readings "${beside}")
    endif()
    foreach(reading ${readings})
        if(reading MATCHES "^game/(([^/]+)/.+)$")
            set(${to} "${CMAKE_MATCH_2}" PARENT_SCOPE)
            set(${header} "${CMAKE_MATCH_1}" PARENT_SCOPE)
            return()
        endif()
    endforeach()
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
        qs_folders("${file}" ${quoted} "${path}" from to header)
        if(from STREQUAL "" OR to STREQUAL "" OR from STREQUAL to)
            return()
        endif()
        list(FIND QS_GAME_FLOORS "${from}" floor)
        list(FIND QS_GAME_FLOORS "${to}" included)
        if(floor GREATER_EQUAL 0 AND included GREATER floor)
            set(${out} "a game folder includes only the floors below it, as it links only them"
                       PARENT_SCOPE)
        elseif(NOT from STREQUAL "shell" AND header MATCHES "(Scene|Screen)\\.h$"
               AND NOT header IN_LIST QS_SCENE_BASES)
            set(${out} "a concrete scene is named only in its own folder and the assembly"
                       PARENT_SCOPE)
        endif()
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

# Prints the directed pairs of the game's folders ("a -> b": a file of a includes a header of b),
# the number of them against every pair there could be, and the pairs that include each other.
function(qs_print_graph)
    file(GLOB children LIST_DIRECTORIES true "${ROOT}/*")
    set(folders)
    foreach(child ${children})
        if(IS_DIRECTORY "${child}")
            cmake_path(GET child FILENAME name)
            list(APPEND folders "${name}")
        endif()
    endforeach()
    list(SORT folders)
    foreach(file ${FILES})
        file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
        foreach(text ${includes})
            if(text MATCHES "^[ \t]*#[ \t]*include(_next)?[ \t]*<([^>]*)>")
                qs_folders("${file}" FALSE "${CMAKE_MATCH_2}" from to header)
            elseif(text MATCHES "^[ \t]*#[ \t]*include(_next)?[ \t]*\"([^\"]*)\"")
                qs_folders("${file}" TRUE "${CMAKE_MATCH_2}" from to header)
            else()
                continue()
            endif()
            if(NOT from STREQUAL "" AND NOT to STREQUAL "" AND NOT from STREQUAL to)
                if(NOT DEFINED edge_${from}_${to})
                    set(edge_${from}_${to} 0)
                endif()
                math(EXPR edge_${from}_${to} "${edge_${from}_${to}} + 1")
            endif()
        endforeach()
    endforeach()
    list(LENGTH folders count)
    math(EXPR possible "${count} * (${count} - 1)")
    set(pairs 0)
    set(mutual)
    foreach(a ${folders})
        foreach(b ${folders})
            if(DEFINED edge_${a}_${b})
                message("${a} -> ${b} (${edge_${a}_${b}} includes)")
                math(EXPR pairs "${pairs} + 1")
                if(a STRLESS b AND DEFINED edge_${b}_${a})
                    list(APPEND mutual "${a} <-> ${b}")
                endif()
            endif()
        endforeach()
    endforeach()
    list(LENGTH mutual mutuals)
    list(JOIN folders ", " names)
    list(JOIN mutual ", " both)
    message("${pairs} of ${possible} directed pairs among ${count} folders (${names})")
    message("${mutuals} pairs include each other: ${both}")
endfunction()

if(GRAPH)
    if(NOT FLOOR STREQUAL "game")
        message(FATAL_ERROR "the graph is drawn of the game's folders: -DFLOOR=game")
    endif()
    qs_print_graph()
    return()
endif()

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
