/*
 * Runs the start-up as a sequence of numbered steps, one for each call of Step, so that frames can
 * pass between them. RunStep maps the index to a step, and the index moves on only when the step
 * reports success and no termination has been requested. The display step may fail and be tried
 * again; the others report success. Order matters, since later steps use what earlier ones loaded:
 * sound needs the settings, and the session count needs the statistics. Once the index is past the
 * end, further calls just run down the remaining delay.
 */
#include "game/shell/GameLoader.h"

#include "Engine/Core/Saturating.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Platform/Clock.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/Random.h"
#include "Engine/Platform/Termination.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteSheets.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Services/Facebook.h"
#include "Engine/Services/FacebookImpl.h"
#include "Engine/Shaders/ShaderList.h"
#include "Engine/Sound/SoundHost.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/DescObstacle.h"
#include "game/dialogs/Comics.h"
#include "game/dialogs/DailyBonuses.h"
#include "game/map/DescMapDrawable.h"
#include "game/map/LevelPacks.h"
#include "game/map/MapLevelIcons.h"
#include "game/map/MapScene.h"
#include "game/map/MapWater.h"
#include "game/map/ScoresTable.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyLog.h"
#include "game/play/AutoTest.h"
#include "game/profile/Analytics.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/CrossPromo.h"
#include "game/profile/GameFacebook.h"
#include "game/profile/GameNotifications.h"
#include "game/profile/InAppPrices.h"
#include "game/profile/Players.h"
#include "game/profile/RequestStore.h"
#include "game/profile/RfmData.h"
#include "game/profile/Settings.h"
#include "game/profile/SpecialOffers.h"
#include "game/profile/Statistics.h"
#include "game/profile/achievements/AchievementManager.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/MainLoop.h"
#include "game/values/CellSize.h"
#include "game/values/DescFile.h"
#include "game/values/GameplaySettings.h"
#include "game/values/LevelId.h"

#include <string>
#include <vector>

namespace
{
// Loaded into Delay when step 0 succeeds. With 4 ms frames Delay goes 10, 6, 2, -2, so it runs out
// on the third completed step, step 0 included.
constexpr float kStartDelayMs = 10.0f;
constexpr const char* kShaderList = "shaders.desc";

// A termination asked for while a step goes through its files: the step stops at the next file
// and reads nothing more.
bool Ending()
{
    return Engine::Termination::Requested();
}

// The preload lists are shipped as plain text; desc files are scrambled.
Engine::DescNode ReadPlainDesc(const std::string& fileName)
{
    return Engine::DescNode(ReadPlainText(fileName));
}

std::vector<std::string> PlainList(const std::string& fileName, const std::string& key)
{
    std::vector<std::string> names;
    ReadPlainDesc(fileName).GetStringList(key, names);
    return names;
}

// The counterpart of PlainList for scrambled files. A missing file reads as empty text, so it
// raises no error here.
std::vector<std::string> ScrambledList(const std::string& fileName, const std::string& key)
{
    std::vector<std::string> names;
    Engine::DescNode(ReadScrambledText(fileName)).GetStringList(key, names);
    return names;
}

void InitFileSystem()
{
    // Both paths must be set before Init, which scans the folders.
    Engine::FileSystem::DataPath = DataPath;
    Engine::FileSystem::UserPath = UserPath;
    Engine::FileSystem::Init();
}

// The alpha masks must be known before the first texture loads.
void LoadPreloadedTextures()
{
    Engine::DescNode preload = ReadPlainDesc("textures.preload");
    std::vector<std::string> names;
    preload.GetStringList("AlphaMaskTextures", names);
    // The names are handed over before the list is cleared and reused for the preload names below.
    Engine::TextureManager::SetAlphaMaskNames(names);
    names.clear();
    preload.GetStringList("PreloadedTextures", names);
    for (const std::string& name : names)
    {
        if (Ending())
        {
            break;
        }
        // A name that yields no texture is skipped, so one bad entry does not stop the preload.
        if (Engine::Texture* texture = Engine::TextureManager::GetTexture(name))
        {
            Engine::Graphics::BindTexture(texture);
        }
    }
    // Leaves none of the preloaded textures bound, also when the loop was cut short.
    Engine::Graphics::BindTexture(nullptr);
    GameTextures::LoadPreloadLists(preload);
}

void LoadFontFiles()
{
    Engine::FontManager::LoadFonts(ScrambledList("fonts.desc", "Fonts"));
    std::vector<std::unique_ptr<Engine::Font>>& fonts = Engine::FontManager::Fonts;
    // The order of the font list matters: the second font becomes the outline of the first. The
    // pointer is borrowed, so the second font must live as long as the first uses it. With fewer
    // than two fonts nothing is linked.
    if (fonts.size() > 1)
    {
        fonts[0]->OutlineFont = fonts[1].get();
    }
}
} // namespace

GameLoader::GameLoader() : BaseLoader(kStepCount, "GameLoader")
{
}

bool GameLoader::IsDone() const
{
    // Both conditions are needed: the steps can be through while the delay is still running.
    return StepIndex >= kStepCount && Delay <= 0.0f;
}

bool GameLoader::ProfileRead() const
{
    // Ignores the delay, so it can turn true some frames before IsDone does.
    return StepIndex >= kStepCount;
}

void GameLoader::Step()
{
    // The program is ending: no more data comes in, and nothing is read that it would save.
    if (Ending() || MainLoop::StartFailed)
    {
        return;
    }
    // Past the last step this falls into the default case and returns true, which lets the delay
    // below keep running down.
    const bool ran = RunStep(StepIndex);
    // A step that a termination cut short is not done.
    if (Ending())
    {
        Engine::Log("Start-up step %d: cut short, the program is ending\n", StepIndex);
        return;
    }
    // The index stays, so the same step runs again on the next call. The delay is not reduced
    // either.
    if (!ran)
    {
        return;
    }
    ++StepIndex;
    Delay -= Engine::FrameDeltaMs;
}

// Only the display step passes its own result on. The others may return early on a termination and
// still yield true here; Step catches that by asking about the termination again before it counts
// the step.
bool GameLoader::RunStep(int index)
{
    switch (index)
    {
    case 0:
        return StepDisplay();
    case 1:
        SceneManager::OnResize();
        // Up for the gap between two steps: StepTexts clears it as soon as it starts.
        SplashFlag = true;
        break;
    case 2:
        StepTexts();
        break;
    case 3:
        StepProfile();
        break;
    case 4:
        StepSound();
        break;
    case 5:
        StepSounds();
        break;
    case 6:
        StepPlayers();
        break;
    case 7:
        StepSocial();
        break;
    case 8:
        StepStatistics();
        break;
    case 9:
        StepAchievements();
        break;
    case 10:
        StepPrices();
        break;
    case 12:
        StepLayouts();
        break;
    case 13:
        StepSprites();
        break;
    case 14:
        StepObstaclesAndOffers();
        break;
    case 15:
        StepMapData();
        break;
    case 16:
        StepAlchemy();
        break;
    case 17:
        StepSeedAndComics();
        break;
    case 18:
        StepSession();
        break;
    // An index without a case, such as 11, does no work and simply uses up one call.
    default:
        break;
    }
    return true;
}

// Can run many times before it succeeds, so the work done once is guarded and a false return means
// another try. The order is fixed: file index, drawable size, shaders, textures, then the settings
// that affect the window. Nothing that needs data may move above the file system block.
bool GameLoader::StepDisplay()
{
    // The renderer is made once; later passes reuse its context.
    if (Engine::TheRenderer == nullptr)
    {
        Engine::Graphics::CreateRenderer();
    }
    Engine::Graphics::Init();
    // Once the index is built, later passes skip the scan together with both folder checks.
    if (!Engine::FileSystem::Initialised)
    {
        InitFileSystem();
        // A termination during the scan left the index cut short: it says nothing of the data.
        if (Engine::Termination::Requested())
        {
            return false;
        }
        // A missing folder is told apart from an empty one, so the failure message names the
        // actual cause.
        if (!Engine::IsFolder(DataPath))
        {
            MainLoop::FailStart("no data folder at " + DataPath);
            return false;
        }
        if (Engine::FileSystem::DataRoot.Children.empty())
        {
            MainLoop::FailStart("the data folder at " + DataPath + " is empty");
            return false;
        }
    }
    // A minimised start has no drawable yet: nothing loads until the window has a size.
    if (Engine::Graphics::ScreenWidth <= 1.0f)
    {
        return false;
    }
    // Checked on its own because ReadScrambledText returns empty text for a missing file, which
    // would hide the reason from the shader loader.
    if (Engine::FileSystem::Find(kShaderList) == nullptr)
    {
        MainLoop::FailStart(std::string("no shader list \"") + kShaderList +
                            "\" in the data folder at " + DataPath);
        return false;
    }
    std::string shaderError;
    if (!Engine::LoadShaders(Engine::DescNode(ReadScrambledText(kShaderList)), shaderError))
    {
        MainLoop::FailStart(shaderError);
        return false;
    }
    // The images are registered before the preload below starts asking for textures by name.
    Engine::TextureManager::RegisterAllImages();
    LoadPreloadedTextures();
    // The preload may have stopped halfway, so the pass ends here and is not counted.
    if (Ending())
    {
        return false;
    }
    ComputeCellSize();
    // Must come before the full-screen and cursor calls below, which apply these values. The full
    // Settings::Load follows later, in StepProfile.
    Settings::LoadDisplay();
    Engine::TextureManager::LoadAtlases("", "");
    if (Ending())
    {
        return false;
    }
    MainLoop::ApplyFullScreen(Settings::FullScreen);
    // There may be no window object; the cursor setting is then not applied.
    if (Engine::TheWindow != nullptr)
    {
        Engine::TheWindow->UseCustomCursor(Settings::CustomCursor);
    }
    // Set last, so a failed pass never starts the delay. Step takes the current frame off it
    // straight away.
    Delay = kStartDelayMs;
    return true;
}

void GameLoader::StepTexts()
{
    SplashFlag = false;
    for (const char* table :
         {"strings.txt", "achievements.txt", "tutorial.txt", "boosters.txt", "alchemy.txt"})
    {
        // Returning here skips the fonts as well, and Step leaves the index where it is.
        if (Ending())
        {
            return;
        }
        Engine::StringTable::Load(table);
    }
    LoadFontFiles();
}

// The order inside counts: the level packs, gameplay values, bonus calendar and offers are all in
// place before the saved settings are read.
void GameLoader::StepProfile()
{
    // The analytics fan-out was started by the main loop before step 0.
    LevelPacks::Load("levelpacks.desc");
    GameplaySettings::Load("gameplay.desc");
    // Built before the settings are read, so that a saved calendar replaces it.
    DailyBonuses::Schedule(false, false);
    SpecialOffers::Load("offers.desc");
    Settings::Load();
    // Written back at once, after the load, so that the defaults in memory cannot overwrite a
    // saved file.
    Settings::Save();
}

// Needs StepProfile to have run, since both switches come from the loaded settings.
void GameLoader::StepSound()
{
    // Without a backend factory the host is not initialised here, but the switches below are still
    // set.
    if (MakeSoundBackend)
    {
        SoundHost::Init(MakeSoundBackend());
    }
    SoundHost::SoundEnabled = Settings::Sound;
    if (!Settings::Sound)
    {
        SoundHost::StopAllSounds();
    }
    SoundHost::SetMusicEnabled(Settings::Music);
}

void GameLoader::StepSounds()
{
    for (const std::string& name : PlainList("sounds.preload", "PreloadedSounds"))
    {
        if (Ending())
        {
            return;
        }
        SoundHost::LoadSound(name);
    }
    // Reached only when the whole list has been gone through; StepPlayers clears it at its start,
    // one step later.
    MusicFlag = true;
}

void GameLoader::StepPlayers()
{
    MusicFlag = false;
    // Loaded ahead of the friend entries and the scores. StepSession also relies on it for the
    // user's level.
    Players::Load();
    RequestStore::BuildFriendEntries();
    ScoresTable::Load();
}

void GameLoader::StepSocial()
{
    Engine::Facebook* social = Engine::Facebook::Instance();
    // Either the service or its implementation may be absent, and start-up then goes on without
    // it.
    if (social != nullptr && social->Impl != nullptr)
    {
        // The listener is set before the user info is requested, so that an answer has somewhere
        // to go.
        social->Impl->SetListener(&TheGameFacebook());
        if (social->Impl->IsLoggedIn())
        {
            social->Impl->RequestUserInfo();
        }
    }
    // Outside the block above, so the notification setting applies with or without the social
    // service.
    TheGameNotifications().SetEnabled(Settings::PushNotifications);
}

void GameLoader::StepStatistics()
{
    // Must precede StepSession, which raises the loaded session count and saves it.
    TheStatistics().Load();
}

void GameLoader::StepAchievements()
{
    AchievementManager::LoadDescriptions();
    AchievementManager::LoadProgress();
}

void GameLoader::StepPrices()
{
    InAppPrices::Resize();
}

void GameLoader::StepLayouts()
{
    // The stage files are looked up before the scenes, the map among them, are laid out.
    TheMapScene().FindStageFiles();
    SceneManager::LayoutAll();
}

void GameLoader::StepSprites()
{
    for (const std::string& file : PlainList("sprites.preload", "PreloadedSprites"))
    {
        if (Ending())
        {
            return;
        }
        Engine::SpriteSheets::Load(file);
    }
    // Done once after the loop, when all the listed sheets are loaded.
    Engine::SpriteSheets::ResolveTextures("");
    GameAnimations::LoadAni("common.ani");
    // The animation list is a separate read, so a termination is checked for once more.
    if (Ending())
    {
        return;
    }
    GameAnimations::LoadAnimationsDesc(Engine::DescNode(ReadScrambledText("animations.desc")));
}

void GameLoader::StepObstaclesAndOffers()
{
    DescObstacle::LoadAll("obstacles.desc");
    GameTextures::LoadFixedTextures();
    // No store has answered yet: the session offer must not rely on product data.
    SpecialOffers::StoreDataMissing = true;
    // Relies on the offers loaded in StepProfile.
    SpecialOffers::StartSessionOffer();
    CrossPromo::LoadDesc("crosspromo.desc");
}

void GameLoader::StepMapData()
{
    DescMapDrawable::LoadAll("mapdecals.desc");
    MapLevelIcons::Load("maplevelicons.desc");
    AutoTest::LoadAll("autotests.desc");
    MapWater::LoadTextures();
}

void GameLoader::StepAlchemy()
{
    // The elements go in first, ahead of the reactions and level files read by the loop.
    AlchemyData::LoadElements("elements.desc");
    for (const char* file : {"reactions.desc", "alchemylevels.desc", "bezier.desc"})
    {
        AlchemyData::LoadFile(file);
    }
    AlchemyLog::Load();
    BoosterHost::UpdateTimers();
}

void GameLoader::StepSeedAndComics()
{
    // The seed has a resolution of one second, so two starts within the same second get the same
    // one. Random numbers drawn in earlier steps do not depend on it.
    Engine::GameSrand(static_cast<uint32_t>(Engine::NowSeconds()));
    Comics::LoadDesc(Comics::PageList);
    RfmData::Load();
}

void GameLoader::StepSession()
{
    Statistics& statistics = TheStatistics();
    // Raised and saved before it is reported, so the number sent to analytics is the one handed to
    // the save.
    Engine::SaturatingIncrement(statistics.CurrentGameSession);
    statistics.Save();
    Analytics::OnGameSessionStarted(statistics.CurrentGameSession);
    Analytics::OnCurrentLevel(LevelId::FromName(Players::GetUserLevel()));
}

GameLoader& TheGameLoader()
{
    // Constructed on the first call; later calls return the same loader with its progress.
    static GameLoader loader;
    return loader;
}
