# Holds the format check's conflict-marker part to what a merge leaves: each fixture is written
# into a fresh temporary folder (so that no marker sits among the tracked files) and checked on
# its own; a fixture with a marker must fail naming its file and the marker's line, a clean one
# must pass.
# Run by CTest: cmake -DCHECKER=<scripts/format-check.sh> -P CheckConflictMarkers.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND mktemp -d OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(failures 0)

# The fixture `name` holding `text` must fail on line `line`, or pass when `line` is empty.
function(expect name line text)
    file(WRITE "${folder}/${name}" "${text}")
    execute_process(COMMAND ${CHECKER} "${folder}/${name}" RESULT_VARIABLE result
                    OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(FIND "${output}" "${folder}/${name}:${line}:" named)
    if(line STREQUAL "" AND NOT result EQUAL 0)
        message(SEND_ERROR "${name} has no marker but failed:\n${output}")
    elseif(NOT line STREQUAL "" AND result EQUAL 0)
        message(SEND_ERROR "${name} has a marker on line ${line} but passed")
    elseif(NOT line STREQUAL "" AND named EQUAL -1)
        message(SEND_ERROR "${name} failed without naming line ${line}:\n${output}")
    else()
        return()
    endif()
    math(EXPR count "${failures} + 1")
    set(failures ${count} PARENT_SCOPE)
endfunction()

expect(ours.md 3 "# Title\n\n<<<<<<< HEAD\nours\n")
expect(bare-ours.txt 2 "text\n<<<<<<<\n")
expect(base.desc 1 "||||||| merged common ancestors\nbase\n")
expect(split.md 2 "ours\n=======\ntheirs\n")
expect(split-crlf.txt 2 "ours\r\n=======\r\ntheirs\r\n")
expect(theirs.cpp 4 "int a;\n\nint b;\n>>>>>>> main\n")
# A heading's underline, markers inside a line or indented, and longer rows are no markers.
expect(heading.md "" "Title\n=======================\n\ntext\n")
expect(inline.txt "" "a <<<<<<< b\n  =======\n\t>>>>>>> x\n<<<<<<<< eight\n========\n=======x\n")

file(REMOVE_RECURSE "${folder}")
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} conflict-marker case(s) failed")
endif()
message(STATUS "every conflict marker is caught")
