#pragma once
// A file-system test whose data folder holds the game scene's shipped layout files, scrambled as
// the builder ships them, with the screen size restored afterwards.

#include "game/profile/ProfileTestSupport.h"
#include "support/FileSystemTest.h"

#include "Engine/Files/FileSystem.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Render/Graphics.h"

#include <string>

namespace PlayTesting
{

class SceneLayoutTest : public Engine::Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        for (const char* name : {"gamescene_v.desc", "gamescene_h.desc", "levelgoal.desc"})
        {
            std::string text =
                ProfileTesting::ReadFile(std::string(QS_SOURCE_DIR) + "/content/layouts/" + name);
            Engine::ScrambleBytes(text);
            Put(std::string("data/") + name, text);
        }
        Engine::FileSystem::Init();
        savedWidth = Engine::Graphics::ScreenWidth;
        savedHeight = Engine::Graphics::ScreenHeight;
    }

    void TearDown() override
    {
        Engine::Graphics::ScreenWidth = savedWidth;
        Engine::Graphics::ScreenHeight = savedHeight;
        FileSystemTest::TearDown();
    }

    float savedWidth = 0.0f;
    float savedHeight = 0.0f;
};

} // namespace PlayTesting
