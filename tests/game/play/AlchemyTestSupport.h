#pragma once
// A data folder with the alchemy fixtures (tests/fixtures/alchemy), scrambled as the game ships
// them, read through the file system into the alchemy data; the data and the log are emptied
// again afterwards.

#include "Engine/Files/Scrambler.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyLog.h"
#include "support/FileSystemTest.h"
#include "support/Fixtures.h"

#include <string>

namespace AlchemyTesting
{

inline std::string Scrambled(std::string text)
{
    Engine::ScrambleBytes(text);
    return text;
}

// Element ids of the fixture's "Elements" list.
enum Element : int32_t
{
    None,
    Fire,
    Water,
    Earth,
    Air,
    Steam,
    Mud,
    Cloud,
    Stone,
    Sea,
    Lava,
};

class AlchemyDataTest : public Engine::Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        AlchemyData::Clear();
        AlchemyLog::Reset();
        for (const char* name :
             {"elements.desc", "reactions.desc", "alchemylevels.desc", "bezier.desc"})
        {
            PutData(name, Engine::Testing::ReadFixture(std::string("alchemy/") + name));
        }
        Engine::FileSystem::Init();
    }

    void TearDown() override
    {
        AlchemyData::Clear();
        AlchemyLog::Reset();
        FileSystemTest::TearDown();
    }

    void PutData(const std::string& name, const std::string& text)
    {
        Put("data/" + name, Scrambled(text));
    }

    // Start-up step 16 without the log.
    static void LoadAll()
    {
        AlchemyData::LoadElements("elements.desc");
        for (const char* file : {"reactions.desc", "alchemylevels.desc", "bezier.desc"})
        {
            AlchemyData::LoadFile(file);
        }
    }
};

} // namespace AlchemyTesting
