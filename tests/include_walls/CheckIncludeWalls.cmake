# Builds each include-wall probe in BUILD_DIR: a probe that crosses a wall must fail on exactly
# the header it names, and the control probes must compile, so a broken probe cannot pass.
# Run by CTest: cmake -DBUILD_DIR=<build folder> -P CheckIncludeWalls.cmake
set(probes
    "qs_wall_engine_includes_game|game/shell/MainLoop.h"
    "qs_wall_game_includes_sdl|SDL.h"
    "qs_wall_engine_includes_engine_and_sdl|"
    "qs_wall_game_includes_game_and_engine|")

set(failures 0)
foreach(probe ${probes})
    string(REPLACE "|" ";" fields "${probe}")
    list(GET fields 0 target)
    list(LENGTH fields count)
    set(blocked "")
    if(count GREATER 1)
        list(GET fields 1 blocked)
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(blocked STREQUAL "")
        if(NOT result EQUAL 0)
            message(SEND_ERROR "${target} should compile:\n${output}")
            math(EXPR failures "${failures} + 1")
        endif()
    else()
        string(REPLACE "." "\\." pattern "${blocked}")
        if(result EQUAL 0)
            message(SEND_ERROR "${target} compiled: the wall before ${blocked} does not hold")
            math(EXPR failures "${failures} + 1")
        elseif(NOT output MATCHES "${pattern}'?:? (No such file or directory|file not found)")
            message(SEND_ERROR "${target} failed for another reason than ${blocked}:\n${output}")
            math(EXPR failures "${failures} + 1")
        endif()
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} include-wall probe(s) failed")
endif()
message(STATUS "every include wall holds")
