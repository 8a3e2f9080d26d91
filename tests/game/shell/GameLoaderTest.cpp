#include "e2e/support/FileReads.h"
#include "game/shell/LoaderTestSupport.h"
#include "support/FileSystemTest.h"
#include "support/Fixtures.h"
#include "support/RecordingSoundImpl.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/MessageBox.h"
#include "Engine/Platform/Termination.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Sound/SoundHost.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyLog.h"
#include "game/shell/GameLoader.h"
#include "game/shell/MainLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
using Names = std::set<std::string>;

std::string Scrambled(std::string text)
{
    Engine::ScrambleBytes(text);
    return text;
}

class GameLoaderTest : public Engine::Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        DataPath = Engine::FileSystem::DataPath;
        UserPath = Engine::FileSystem::UserPath;
        Engine::FileSystem::Initialised = false;
        Engine::FrameDeltaMs = 16.0f;
        PutData();
    }

    // One small file for every data file the start-up reads.
    void PutData()
    {
        Put("data/shaders.desc", Scrambled("Shaders={ }\n"));
        for (const char* name :
             {"fonts.desc", "levelpacks.desc", "gameplay.desc", "offers.desc", "ad.desc",
              "animations.desc", "obstacles.desc", "crosspromo.desc", "mapdecals.desc",
              "maplevelicons.desc", "elements.desc", "reactions.desc", "alchemylevels.desc",
              "bezier.desc", "comics.desc"})
        {
            Put(std::string("data/") + name, Scrambled("// nothing\n"));
        }
        Put("data/common.ani", Scrambled("Animations={ }\nAtlases={ }\n"));
        Put("data/textures.preload", "PreloadedTextures={ }\n");
        Put("data/sounds.preload", "PreloadedSounds={ }\n");
        Put("data/sprites.preload", "PreloadedSprites={ board.sprites }\n");
        Put("data/board.sprites", Scrambled("// nothing\n"));
        Put("data/autotests.desc", "Enabled=0\n");
        for (const char* table :
             {"strings.txt", "achievements.txt", "tutorial.txt", "boosters.txt", "alchemy.txt"})
        {
            Put(std::string("data/") + table, std::string("\xff\xfe", 2));
        }
    }

    void TearDown() override
    {
        AlchemyData::Clear();
        AlchemyLog::Reset();
        FileSystemTest::TearDown();
    }

    Engine::Testing::RendererScope renderer;
};

struct StepReads
{
    int step;
    Names files;
};

// The data files each step reads; a step not listed reads none. The profile saves in the
// per-user folder are not there yet on a first start.
const StepReads kStepReads[] = {
    {0, {"shaders.desc", "textures.preload"}},
    {2,
     {"strings.txt", "achievements.txt", "tutorial.txt", "boosters.txt", "alchemy.txt",
      "fonts.desc"}},
    {3, {"levelpacks.desc", "gameplay.desc", "offers.desc"}},
    {5, {"sounds.preload"}},
    {9, {"ad.desc"}},
    {13, {"sprites.preload", "board.sprites", "common.ani", "animations.desc"}},
    {14, {"obstacles.desc", "crosspromo.desc"}},
    {15, {"autotests.desc", "mapdecals.desc", "maplevelicons.desc"}},
    {16, {"elements.desc", "reactions.desc", "alchemylevels.desc", "bezier.desc"}},
    {17, {"comics.desc"}},
};

Names Expected(int step)
{
    for (const StepReads& entry : kStepReads)
    {
        if (entry.step == step)
        {
            return entry.files;
        }
    }
    return {};
}

TEST_F(GameLoaderTest, EachStepReadsItsFilesInOrder)
{
    e2e::FileReads reads({Root / "data", Root / "user"});
    GameLoader loader;
    for (int step = 0; step < GameLoader::kStepCount; ++step)
    {
        reads.Clear();
        loader.Step();
        const std::vector<std::string>& read = reads.Names();
        EXPECT_EQ(Names(read.begin(), read.end()), Expected(step)) << "step " << step;
        EXPECT_EQ(loader.StepIndex, step + 1);
    }
    // The settings are read and saved again in step 3; the session counter is saved at the end.
    EXPECT_TRUE(std::filesystem::exists(Root / "user" / "settings.txt"));
    EXPECT_TRUE(std::filesystem::exists(Root / "user" / "statistics.txt"));
}

TEST_F(GameLoaderTest, TheAlchemyStepReadsItsFilesInOrderAndTheLogLast)
{
    Put("data/elements.desc", Scrambled("Elements={ none,\n\tfire,\twater }\n"));
    Put("data/reactions.desc",
        Scrambled("<Reaction>\n{\n   Element=water\n   Chain={ fire, fire }\n}\n"));
    Put("user/alchemylog.txt", Scrambled("Reactions={ 1001 }\n"));
    e2e::FileReads reads({Root / "data", Root / "user"});
    GameLoader loader;
    for (int step = 0; step < 16; ++step)
    {
        loader.Step();
    }
    reads.Clear();
    loader.Step();
    EXPECT_EQ(reads.Names(),
              (std::vector<std::string>{"elements.desc", "reactions.desc", "alchemylevels.desc",
                                        "bezier.desc", "alchemylog.txt"}));
    EXPECT_EQ(AlchemyData::GetElementName(2), "water");
    ASSERT_NE(AlchemyData::FindReaction(1, 1, 0), nullptr);
    EXPECT_TRUE(AlchemyLog::IsElementDiscovered(2));
}

TEST_F(GameLoaderTest, StepZeroWaitsForADrawableWidth)
{
    e2e::FileReads reads({Root / "data"});
    renderer.renderer.width = 1;
    GameLoader loader;
    loader.Step();
    loader.Step();
    EXPECT_EQ(loader.StepIndex, 0);
    EXPECT_TRUE(reads.Names().empty());
    // The file system is ready even while the window has no size.
    EXPECT_TRUE(Engine::FileSystem::Initialised);

    renderer.renderer.width = 800;
    loader.Step();
    EXPECT_EQ(loader.StepIndex, 1);
    EXPECT_TRUE(reads.Contains("shaders.desc"));
}

// Step 0 decodes the pictures listed to be decoded ahead of their use, on the thread that draws,
// before the first frame; the title's own pictures wait for their first bind.
TEST_F(GameLoaderTest, StepZeroDecodesThePreloadedPictures)
{
    Put("data/textures.preload", "PreloadedTextures={ board.png }\n");
    Put("data/board.png", Engine::Testing::ReadFixture("images/rgba.png"));
    Put("data/splash1.jpg", Engine::Testing::ReadFixture("images/solid.jpg"));
    std::vector<std::string> decoded;
    Engine::TextureManager::SetDecodeObserver([&](const std::string& name)
                                              { decoded.push_back(name); });
    GameLoader loader;
    loader.Step();
    Engine::TextureManager::SetDecodeObserver(nullptr);
    EXPECT_EQ(loader.StepIndex, 1);
    EXPECT_EQ(decoded, std::vector<std::string>{"board.png"});
    Engine::TextureManager::DeleteAll();
}

TEST_F(GameLoaderTest, FlagsAndDelayMarkTheirSteps)
{
    GameLoader loader;
    std::vector<int> splash;
    std::vector<int> music;
    for (int step = 0; step < GameLoader::kStepCount; ++step)
    {
        loader.Step();
        if (loader.SplashFlag)
        {
            splash.push_back(step);
        }
        if (loader.MusicFlag)
        {
            music.push_back(step);
        }
        EXPECT_EQ(loader.IsDone(), step == GameLoader::kStepCount - 1) << "step " << step;
    }
    EXPECT_EQ(splash, std::vector<int>{1});
    EXPECT_EQ(music, std::vector<int>{5});
    // Step 0 set 10 ms, the 19 completed steps took 16 ms each.
    EXPECT_FLOAT_EQ(loader.Delay, 10.0f - 19 * 16.0f);
}

TEST_F(GameLoaderTest, StepFourStartsTheSoundHostWithTheBackEndTheProgramGives)
{
    GameLoader silent;
    for (int step = 0; step <= 4; ++step)
    {
        silent.Step();
    }
    EXPECT_EQ(SoundHost::Backend(), nullptr);

    RecordingSoundImpl::Log log;
    GameLoader loader;
    loader.MakeSoundBackend = [&log] { return std::make_unique<RecordingSoundImpl>(log); };
    for (int step = 0; step <= 4; ++step)
    {
        loader.Step();
        EXPECT_EQ(SoundHost::Backend() != nullptr, step == 4) << "step " << step;
    }
    EXPECT_NE(dynamic_cast<RecordingSoundImpl*>(SoundHost::Backend()), nullptr);
    RecordingSoundImpl::Remove();
    EXPECT_TRUE(log.deleted);
}

// The program ends at any moment of its start without writing saves it has not read. A requested
// termination (SIGTERM, SIGINT) stops the file scan
// (FolderScanTest.ARequestedTerminationStopsTheScan), the start-up loader, and each list of files a
// step reads at its next file (GameLoaderTest.ATerminationDuringAListOfFilesStopsItAtTheNextFile);
// a start cut short writes no exit saves. The e2e tests
// LinkedFolders.ASigtermDuringTheScanEndsTheProgramAndKeepsTheProfile and
// SoundPreload.ASigtermDuringThePreloadEndsTheProgramAndKeepsTheProfile hold it in the real
// program.
//
// A termination asked for at any step of the start (a SIGTERM) stops it there: no later step runs
// or reads anything, and the profile counts as not read, so the exit writes no save over it.
TEST_F(GameLoaderTest, ATerminationStopsTheStartAtAnyStep)
{
    for (const int stopAt : {0, 1, 3, 9, GameLoader::kStepCount - 1})
    {
        SCOPED_TRACE(stopAt);
        Engine::FileSystem::Initialised = false;
        GameLoader loader;
        for (int step = 0; step < stopAt; ++step)
        {
            loader.Step();
        }
        e2e::FileReads reads({Root / "data", Root / "user"});
        Engine::Termination::Request();
        loader.Step();
        loader.Step();
        EXPECT_EQ(loader.StepIndex, stopAt);
        EXPECT_TRUE(reads.Names().empty());
        EXPECT_FALSE(loader.ProfileRead());
        if (stopAt == 0)
        {
            // The scan of step 0 stopped at once and indexed nothing.
            EXPECT_TRUE(Engine::FileSystem::Index.empty());
        }
        Engine::Termination::Clear();
    }

    Engine::FileSystem::Initialised = false;
    GameLoader loader;
    for (int step = 0; step < GameLoader::kStepCount; ++step)
    {
        EXPECT_FALSE(loader.ProfileRead());
        loader.Step();
    }
    EXPECT_TRUE(loader.ProfileRead());
}

struct ListCase
{
    std::string name;
    int step;
    std::vector<std::pair<std::string, std::string>> files; // put in the data folder
    std::string first;                                      // its read asks for the termination
    Names notRead;                                          // later files of the list and step
};

// A termination asked for while a step goes through a list of files (here by the read of its
// first file, as a SIGTERM would come) stops the list there: nothing later in the list or the
// step is read, the step counts as not done, no later step runs and the profile counts as not
// read, so the program ends within one file of the signal and writes no save.
TEST_F(GameLoaderTest, ATerminationDuringAListOfFilesStopsItAtTheNextFile)
{
    const std::string png = Engine::Testing::ReadFixture("images/rgba.png");
    const std::vector<ListCase> cases = {
        {"preloaded pictures",
         0,
         {{"textures.preload", "PreloadedTextures={ first.png, second.png }\n"},
          {"second.png", png},
          {"textures.atlases", "TextureAtlases={ }\n"}},
         "first.png",
         {"second.png", "settings.txt", "textures.atlases"}},
        {"atlases",
         0,
         {{"textures.atlases", "TextureAtlases={ first.atlasdesc, second.atlasdesc }\n"},
          {"second.atlasdesc", "<TextureAtlas>\n{\n}\n"}},
         "first.atlasdesc",
         {"second.atlasdesc"}},
        {"string tables", 2, {}, "strings.txt", {"achievements.txt", "alchemy.txt", "fonts.desc"}},
        {"fonts",
         2,
         {{"fonts.desc", Scrambled("Fonts={ first.fnt, second.fnt }\n")},
          {"second.fnt", "info face=x\n"}},
         "first.fnt",
         {"second.fnt"}},
        {"sounds",
         5,
         {{"sounds.preload", "PreloadedSounds={ first.ogg, second.ogg }\n"},
          {"second.ogg", "not even sound"}},
         "first.ogg",
         {"second.ogg"}},
        {"the scenes' layouts",
         12,
         {{"credits.colors", Scrambled("// nothing\n")}},
         "gamescene.colors",
         {"credits.colors"}},
        {"sprite sheets",
         13,
         {{"sprites.preload", "PreloadedSprites={ first.sprites, second.sprites }\n"},
          {"second.sprites", Scrambled("// nothing\n")}},
         "first.sprites",
         {"second.sprites", "common.ani", "animations.desc"}},
        {"skeletons",
         13,
         {{"common.ani", Scrambled("Animations={ first, second }\nAtlases={ }\n")},
          {"second.json", "{}"}},
         "first.json",
         {"second.json", "animations.desc"}},
    };
    for (const ListCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PutData();
        for (const auto& [name, bytes] : c.files)
        {
            Put("data/" + name, bytes);
        }
        Put("user/settings.txt", Scrambled("Sound=1\n"));
        // A pipe cannot be read: the read logs, and the log asks for the termination.
        const std::filesystem::path first = Root / "data" / c.first;
        std::filesystem::remove(first);
        ASSERT_EQ(::mkfifo(first.c_str(), 0644), 0);
        RecordingSoundImpl::Log sounds;
        Engine::FileSystem::Initialised = false;
        // The atlases of an earlier start would count as loaded.
        Engine::TextureManager::StaticInit();
        GameLoader loader;
        loader.MakeSoundBackend = [&sounds]
        { return std::make_unique<RecordingSoundImpl>(sounds); };
        for (int step = 0; step < c.step; ++step)
        {
            loader.Step();
        }
        ASSERT_EQ(loader.StepIndex, c.step);
        e2e::FileReads reads({Root / "data", Root / "user"});
        std::vector<std::string> logged;
        Engine::SetLogSink(
            [&](const char* message)
            {
                logged.emplace_back(message);
                if (logged.back().find(c.first) != std::string::npos)
                {
                    Engine::Termination::Request();
                }
            });
        loader.Step();
        loader.Step();
        Engine::SetLogSink(nullptr);
        const bool asked = Engine::Termination::Requested();
        Engine::Termination::Clear();

        ASSERT_TRUE(asked) << "the first file was not read";
        EXPECT_TRUE(reads.Contains(c.first));
        for (const std::string& later : c.notRead)
        {
            EXPECT_FALSE(reads.Contains(later)) << later;
        }
        EXPECT_EQ(loader.StepIndex, c.step);
        EXPECT_FALSE(loader.ProfileRead());
        EXPECT_FALSE(loader.MusicFlag);
        EXPECT_EQ(logged.back(), "Start-up step " + std::to_string(c.step) +
                                     ": cut short, the program is ending\n");
        RecordingSoundImpl::Remove();
        std::filesystem::remove(first);
    }
}

// Without its data folder or its shaders the game can show nothing: step 0 says why in one line,
// through the message box hook, ends the loop and reads or writes nothing more.
TEST_F(GameLoaderTest, StepZeroWithoutDataOrShadersSaysWhyAndEndsTheStart)
{
    const std::filesystem::path data = Root / "data";
    struct Case
    {
        std::string name;
        std::function<void()> damage;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"no data folder", [&] { std::filesystem::remove_all(data); },
         "no data folder at " + data.string()},
        {"an empty data folder",
         [&]
         {
             std::filesystem::remove_all(data);
             std::filesystem::create_directories(data);
         },
         "the data folder at " + data.string() + " is empty"},
        {"no shader list", [&] { std::filesystem::remove(data / "shaders.desc"); },
         "no shader list \"shaders.desc\" in the data folder at " + data.string()},
        {"a garbled shader list", [&] { Put("data/shaders.desc", "\x01\x9c Shaders garbled"); },
         "the shader list \"shaders.desc\" names no shaders"},
        {"a shader without its vertex source",
         [&]
         {
             Put("data/shaders.desc", Scrambled("Shaders={ blur, default }\n"));
             Put("data/default_fs.glsl", "void main() {}\n");
         },
         "shader \"default_vs.glsl\" is missing or empty"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PutData();
        c.damage();
        Engine::FileSystem::Initialised = false;
        std::vector<std::pair<std::u16string, std::u16string>> boxes;
        Engine::SetMessageBoxHook([&](const std::u16string& caption, const std::u16string& text)
                                  { boxes.emplace_back(caption, text); });
        GameLoader loader;
        loader.Step();
        loader.Step();
        Engine::SetMessageBoxHook({});
        const bool failed = MainLoop::StartFailed;
        const bool quit = MainLoop::QuitRequested;
        MainLoop::StartFailed = false;
        MainLoop::QuitRequested = false;

        EXPECT_TRUE(failed);
        EXPECT_TRUE(quit);
        EXPECT_EQ(loader.StepIndex, 0);
        EXPECT_EQ(boxes, (std::vector<std::pair<std::u16string, std::u16string>>{
                             {u"Quillstream cannot start", Engine::Utf8ToWide(c.text)}}));
        EXPECT_TRUE(std::filesystem::is_empty(Root / "user"));
    }
}

// Step 0 builds every program of the list, not only the one the first frame draws with: one that
// cannot be built ends the start there, once, and no later step runs.
TEST_F(GameLoaderTest, AnyProgramThatFailsEndsTheStartInStepZero)
{
    Put("data/shaders.desc", Scrambled("Shaders={ multiply }\n"));
    std::vector<std::u16string> boxes;
    Engine::SetMessageBoxHook([&](const std::u16string&, const std::u16string& text)
                              { boxes.push_back(text); });
    GameLoader loader;
    for (int pass = 0; pass < 6; ++pass)
    {
        loader.Step();
    }
    Engine::SetMessageBoxHook({});
    const bool failed = MainLoop::StartFailed;
    MainLoop::StartFailed = false;
    MainLoop::QuitRequested = false;

    EXPECT_TRUE(failed);
    EXPECT_EQ(loader.StepIndex, 0);
    EXPECT_FALSE(loader.ProfileRead());
    EXPECT_EQ(boxes, std::vector<std::u16string>{
                         Engine::Utf8ToWide("shader \"multiply_vs.glsl\" is missing or empty")});
    EXPECT_TRUE(std::filesystem::is_empty(Root / "user"));
}

TEST(GameLoader, IsDoneOnlyOnceTheDelayIsSpent)
{
    GameLoader loader;
    loader.StepIndex = GameLoader::kStepCount;
    loader.Delay = 1.0f;
    EXPECT_FALSE(loader.IsDone());
    loader.Delay = 0.0f;
    EXPECT_TRUE(loader.IsDone());
    loader.StepIndex = GameLoader::kStepCount - 1;
    EXPECT_FALSE(loader.IsDone());
}
} // namespace
