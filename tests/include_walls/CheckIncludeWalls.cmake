# Holds each include-wall probe to its wall. The wall scan (cmake/IncludeWallScan.cmake) reads
# every probe as a file of its floor (a game probe in a folder of this one as a file of the game's
# folder of that name): a crossing probe must be refused on exactly its include line, a control
# probe must pass. The probes whose wall is also the compiler's include folders
# are built in BUILD_DIR: a crossing one must fail on exactly the header it names, a control must
# compile, so a broken probe cannot pass.
# Run by CTest: cmake -DBUILD_DIR=<build folder> -DSCANNER=<IncludeWallScan.cmake>
#                     -P CheckIncludeWalls.cmake
cmake_minimum_required(VERSION 3.25)

# floor|probe|line of the crossing include|the include as written|target built from the probe
set(probes
    "engine|EngineIncludesGame.cpp|2|\"game/shell/MainLoop.h\"|qs_wall_engine_includes_game"
    "engine|EngineIncludesGameRelative.cpp|2|\"../../game/values/LevelId.h\"|"
    "engine|EngineIncludesGameThroughRoot.cpp|2|\"Engine/../../game/values/LevelId.h\"|"
    "engine|EngineIncludesEngineAndSdl.cpp|||qs_wall_engine_includes_engine_and_sdl"
    "engine|Engine/Platform/PlatformIncludesFiles.cpp|2|\"Engine/Files/FileRead.h\"|"
    "engine|Engine/Platform/PlatformIncludesCore.cpp|2|<Engine/Core/StringUtils.h>|"
    "engine|Engine/Platform/PlatformIncludesPlatform.cpp|||"
    "game|GameIncludesSdl.cpp|2|<SDL.h>|qs_wall_game_includes_sdl"
    "game|GameIncludesSdlFolder.cpp|2|<SDL2/SDL.h>|"
    "game|GameIncludesSdlQuoted.cpp|2|\"SDL_opengl.h\"|"
    "game|GameIncludesGl.cpp|2|<GL/gl.h>|"
    "game|GameIncludesGlew.cpp|2|<GL/glew.h>|"
    "game|GameIncludesX11.cpp|2|<X11/Xlib.h>|"
    "game|GameIncludesGameAndEngine.cpp|||qs_wall_game_includes_game_and_engine"
    "game|board/BoardIncludesPlay.cpp|2|\"game/play/GameFX.h\"|"
    "game|board/BoardIncludesPlayRelative.cpp|2|\"../play/Tutorials.h\"|"
    "game|board/BoardIncludesItsListener.cpp|||"
    "game|values/ValuesIncludeScenes.cpp|2|\"game/scenes/BaseScene.h\"|"
    "game|values/ValuesIncludeValues.cpp|||"
    "game|map/MapIncludesDialogScene.cpp|2|\"game/dialogs/SettingsScene.h\"|"
    "game|profile/ProfileIncludesMap.cpp|2|\"game/map/LevelPacks.h\"|"
    "game|play/PlayIncludesAssembly.cpp|2|\"game/shell/MainLoop.h\"|"
    "game|dialogs/DialogsIncludeTheirScenesAndBases.cpp|||"
    "game|shell/ShellIncludesEveryFolder.cpp|||")

set(failures 0)
function(fail text)
    message(SEND_ERROR "${text}")
    math(EXPR count "${failures} + 1")
    set(failures ${count} PARENT_SCOPE)
endfunction()

foreach(probe ${probes})
    string(REPLACE "|" ";" fields "${probe}")
    list(GET fields 0 floor)
    list(GET fields 1 source)
    list(GET fields 2 line)
    list(GET fields 3 spelled)
    list(GET fields 4 target)

    execute_process(
        COMMAND ${CMAKE_COMMAND} -DFLOOR=${floor} -DROOT=${CMAKE_CURRENT_LIST_DIR}
                -DFILES=${CMAKE_CURRENT_LIST_DIR}/${source} -P ${SCANNER}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(spelled STREQUAL "")
        if(NOT result EQUAL 0)
            fail("the scan refused the control ${source}:\n${output}")
        endif()
    else()
        string(FIND "${output}" "${source}:${line}: #include ${spelled} crosses" named)
        if(result EQUAL 0)
            fail("the scan let ${source} pass: the wall before ${spelled} does not hold")
        elseif(named EQUAL -1)
            fail("the scan refused ${source}, but not on line ${line}, ${spelled}:\n${output}")
        endif()
    endif()

    if(target STREQUAL "")
        continue()
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(spelled STREQUAL "")
        if(NOT result EQUAL 0)
            fail("${target} should compile:\n${output}")
        endif()
    else()
        string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" blocked "${spelled}")
        string(REPLACE "." "\\." pattern "${blocked}")
        if(result EQUAL 0)
            fail("${target} compiled: the wall before ${blocked} does not hold")
        elseif(NOT output MATCHES "${pattern}'?:? (No such file or directory|file not found)")
            fail("${target} failed for another reason than ${blocked}:\n${output}")
        endif()
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} include-wall probe(s) failed")
endif()
message(STATUS "every include wall holds")
