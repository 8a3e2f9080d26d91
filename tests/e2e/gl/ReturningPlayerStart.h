#pragma once
// The program's start in the GL test window for a returning player: a seeded settings file (the
// first stage partly played, twenty diamonds), the start-up loader's first step, the title scene
// made current and the language chosen, as the main loop starts; the title then steps the loader.

#include "Engine/Files/Scrambler.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/GameLoader.h"
#include "game/shell/MainLoop.h"
#include "game/shell/TitleScreen.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace GLTesting
{

inline void StartReturningPlayer(const std::filesystem::path& user, int lives)
{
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

} // namespace GLTesting
