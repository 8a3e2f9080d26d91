# Holds each link-wall probe to its wall: a probe is a library of one file built as a file of its
# floor (linked to that floor's library, as the floor's own files are), checked the way every
# folder's library is, by linking all of its objects into a program with the libraries it links
# and nothing else. A crossing probe must fail to link on exactly the function it declares by
# hand, a control must link.
# Run by CTest: cmake -DBUILD_DIR=<build folder> -P CheckLinkWalls.cmake
cmake_minimum_required(VERSION 3.25)

# probe target|the symbol the link must miss (empty for a control)
set(probes
    "qs_link_probe_board_calls_map|TheLevelPacksProgress()"
    "qs_link_probe_scenes_call_the_assembly|TheAssemblyRequests()"
    "qs_link_probe_board_calls_values|")

set(failures 0)
foreach(probe ${probes})
    string(REPLACE "|" ";" fields "${probe}")
    list(GET fields 0 target)
    list(GET fields 1 missing)
    execute_process(
        COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}_link_check
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(missing STREQUAL "")
        if(NOT result EQUAL 0)
            message(SEND_ERROR "${target} should link:\n${output}")
            math(EXPR failures "${failures} + 1")
        endif()
    elseif(result EQUAL 0)
        message(SEND_ERROR "${target} linked: the wall before ${missing} does not hold")
        math(EXPR failures "${failures} + 1")
    else()
        string(FIND "${output}" "undefined reference to `${missing}'" named)
        if(named EQUAL -1)
            message(SEND_ERROR "${target} failed for another reason than ${missing}:\n${output}")
            math(EXPR failures "${failures} + 1")
        endif()
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} link-wall probe(s) failed")
endif()
message(STATUS "every link wall holds")
