# Holds ./play to building the game and its data alone, then starting the game from the build
# folder with the arguments it was given: the script runs in a temporary copy of the tree's top,
# with a dependency step that installs nothing and a cmake on PATH that records how it was called
# and, for the build, leaves a game that records where and how it was started.
# Run by CTest: cmake -DPLAY=<the play script> -P CheckPlayBuildsOnlyTheGame.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND mktemp -d OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
file(COPY "${PLAY}" DESTINATION "${folder}/tree")
file(WRITE "${folder}/tree/scripts/deps.sh" "#!/usr/bin/env bash\nexit 0\n")
file(WRITE "${folder}/bin/cmake" [=[#!/usr/bin/env bash
echo "$*" >> "$QS_PLAY_LOG"
if [[ "$1" == "--build" ]]; then
    mkdir -p "$2"
    printf '#!/usr/bin/env bash\necho "game in $(basename "$PWD"): $*" >> "$QS_PLAY_LOG"\n' \
        > "$2/Quillstream"
    chmod +x "$2/Quillstream"
fi
]=])
file(CHMOD "${folder}/tree/scripts/deps.sh" "${folder}/bin/cmake" "${folder}/tree/play"
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

set(log "${folder}/calls.txt")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "PATH=${folder}/bin:$ENV{PATH}" "QS_PLAY_LOG=${log}"
                        "${folder}/tree/play" --first --second
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(STRINGS "${log}" calls)
file(REMOVE_RECURSE "${folder}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "./play failed (${result}):\n${output}")
endif()

set(builds "${calls}")
list(FILTER builds INCLUDE REGEX "^--build ")
list(LENGTH builds count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "./play should build once, not ${count} times:\n${calls}")
endif()
# The targets after --target, in any order: the game and its data, nothing more.
string(REGEX MATCH "--target (.*)$" named "${builds}")
separate_arguments(targets UNIX_COMMAND "${CMAKE_MATCH_1}")
list(SORT targets)
if(NOT targets STREQUAL "Quillstream;data")
    message(FATAL_ERROR "./play should build the game and its data alone: ${builds}")
endif()
list(GET calls -1 started)
if(NOT started STREQUAL "game in build: --first --second")
    message(FATAL_ERROR "./play should start the game in build/ with its arguments: ${calls}")
endif()
message(STATUS "./play builds the game and its data, then starts it")
