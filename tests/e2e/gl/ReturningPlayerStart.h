#pragma once
// The program's start in the GL test window for a returning player: a seeded settings file (the
// first stage partly played, twenty diamonds), the start-up loader's first step, the title scene
// made current and the language chosen, as the main loop starts; the title then steps the loader.
// And its end; the next start in this process is a first one, as in a new process.

#include "Engine/Files/FileSystem.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Sound/SoundHost.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/GameLoader.h"
#include "game/shell/MainLoop.h"
#include "game/shell/TitleScreen.h"

#include "support/ProfileReset.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace GLTesting
{

// The start-up loader at its first step, the title before its first splash, the file index
// unread and the profile's globals at their start, as a new process has them. A test before may
// have left the loader done, the splashes shown (the loader would seed the generator seconds
// earlier), the index on other folders, or a booster's refill running from its own clock.
inline void PrepareFirstStart()
{
    ProfileTesting::ResetProfileGlobals();
    TitleScreen& title = TheTitleScreen();
    title.SplashCounter = 0;
    title.SplashTimer = -1.0f;
    GameLoader& loader = TheGameLoader();
    loader.Reset();
    loader.Delay = 0.0f;
    loader.SplashFlag = false;
    loader.MusicFlag = false;
    Engine::FileSystem::Initialised = false;
}

inline void StartReturningPlayer(const std::filesystem::path& user, int lives)
{
    PrepareFirstStart();
    std::string settings =
        "Sound=0\nMusic=0\nPushNotifications=0\nFullScreen=0\nCustomCursor=0\n"
        "FirstLaunch=0\nInstallTime=1700000000\nTotalGameTime=600000\n"
        "<LevelPackProgress>\n{\n   Name=stage1\n   ProgressMain={ 3, 3, 2, 2, 0, 0 }\n"
        "   TriesMain={ 1, 1, 1, 1, 1, 1 }\n   ProgressAlchemy={ 1 }\n   TriesAlchemy={ 1 }\n"
        "   ProgressBranch={ }\n   TriesBranch={ }\n}\nMoney={ 20, 0, " +
        std::to_string(lives) + ", 0, 0, 0, 0 }\n";
    Engine::ScrambleBytes(settings);
    std::ofstream(user / "settings.txt", std::ios::binary) << settings;
    DataPath = QS_DATA_DIR;
    UserPath = user.string();
    TheGameLoader().Step();
    SceneManager::SwitchTo(&TheTitleScreen());
    MainLoop::ChooseLanguage();
}

// The scenes leave as the full-screen switch makes them leave (the exit itself leaves none: a
// level's leave would book its end after the exit saves), then the exit releases what the start
// made.
inline void EndStartedProgram()
{
    MainLoop::LeaveScenesForNewScreen();
    MainLoop::Shutdown();
    PrepareFirstStart();
    // The seeded settings turned the sound off; a new process starts with it on.
    SoundHost::SoundEnabled = true;
    SoundHost::MusicEnabled = true;
}

} // namespace GLTesting
