// A fixture level loaded by the level loader and entered in the game scene, drawn through the
// real OpenGL renderer (Mesa under Xvfb) with the content the builder makes, and played by mouse
// messages through the window procedure: a chain of three is pressed, dragged and released, and
// the HUD's moves and score change once the flights land. The frame is kept as a picture.

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Messages.h"
#include "Engine/Platform/Random.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SpriteSheets.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/ShaderList.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/AnimNames.h"
#include "game/board/DescObstacle.h"
#include "game/board/LevelDesc.h"
#include "game/board/MoveFinder.h"
#include "game/board/QSField.h"
#include "game/play/GameFXHost.h"
#include "game/play/GameScene.h"
#include "game/scenes/BaseLoader.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/scenes/ScoreControl.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainLoop.h"
#include "game/shell/TitleScreen.h"
#include "game/values/CellSize.h"
#include "game/values/DescFile.h"
#include "game/values/GameplaySettings.h"
#include "game/values/LevelId.h"

#include "Engine/Effects/FXBase.h"

#include "e2e/gl/GLTestWindow.h"
#include "e2e/gl/GameSceneFixture.h"
#include "support/Fixtures.h"
#include "support/RecordingSoundImpl.h"
#include "support/TempFolder.h"
#include <GL/glew.h>

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Engine::Graphics;

class GameSceneGLTest : public GLTesting::GameSceneFixture
{
protected:
    // The atlases, the decal prefixes and the gradients, as start-up finds them.
    static void LoadStartUpPictures()
    {
        GameTextures::LoadPreloadLists(Engine::DescNode(ReadPlainText("textures.preload")));
        Engine::TextureManager::LoadAtlases("", "");
        GameTextures::LoadFieldDecals();
    }

    // The loading scene runs the level loader into the game scene, whose board then waits for
    // the player.
    static void LoadToInput()
    {
        TheLoadingScene().SetLevelLoader();
        SceneManager::SwitchTo(&TheLoadingScene());
        for (int i = 0; i < 100 && SceneManager::CurrentScene != &TheLoadingScene(); ++i)
        {
            Frame();
        }
        ASSERT_EQ(SceneManager::CurrentScene, &TheLoadingScene());
        for (int i = 0; i < 300 && SceneManager::CurrentScene != &TheGameScene(); ++i)
        {
            Frame();
        }
        ASSERT_EQ(SceneManager::CurrentScene, &TheGameScene());
        for (int i = 0; i < 500 && Board().State != QSField::Input; ++i)
        {
            Frame();
        }
        ASSERT_EQ(Board().State, QSField::Input);
    }
};

TEST_F(GameSceneGLTest, FixtureLevelIsPlayedByMouseAndItsHudCountsTheLandedChain)
{
    ASSERT_TRUE(Initialised());
    Engine::GameSrand(5);
    TheLevelDesc = LevelDesc();
    TheLevelDesc.LoadText("level099.lvl", Engine::Testing::ReadFixture("play/hud.lvl"), false);
    CurrentLevelId = {99, 0};

    // The loading scene runs the level loader and switches to the game scene.
    TheLoadingScene().SetLevelLoader();
    SceneManager::SwitchTo(&TheLoadingScene());
    for (int i = 0; i < 200 && SceneManager::CurrentScene != &TheGameScene(); ++i)
    {
        Frame();
    }
    ASSERT_EQ(SceneManager::CurrentScene, &TheGameScene());
    ASSERT_NE(dynamic_cast<QSField*>(TheField), nullptr);
    // The goal display: the character with the header and the goals, then the icons fly.
    bool goalShot = false;
    bool iconsFlew = false;
    for (int i = 0; i < 500 && Board().State != QSField::Input; ++i)
    {
        Frame();
        if (!goalShot && Board().State == QSField::GoalShown && Board().GoalTimer < 900.0f)
        {
            std::cout << "goal display: " << SaveFrame("gamescene-goal.png") << "\n";
            goalShot = true;
        }
        iconsFlew = iconsFlew || std::any_of(TheFXHost.Active.begin(), TheFXHost.Active.end(),
                                             [](const auto& fx) { return fx->Layer == 7; });
    }
    ASSERT_EQ(Board().State, QSField::Input) << "the intro and the goal display end";
    EXPECT_TRUE(goalShot);
    EXPECT_TRUE(iconsFlew) << "the goal icons flew to the HUD";
    Frame();

    GameScene& scene = TheGameScene();
    ASSERT_NE(scene.Score, nullptr);
    scene.UpdateLayoutOffset();
    const Engine::Rect movesText = scene.HudRect("rect_tp_text_moves");
    const long movesBefore = RegionSum(movesText);
    std::cout << "level start: " << SaveFrame("gamescene-start.png") << "\n";
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 0);
    EXPECT_EQ(TheLevelDesc.Score, 0);

    // The red chain of the top row, pressed, dragged and released through the window procedure.
    Mouse(Engine::Msg::LeftButtonDown, Board().GetCell(0, 0)->centre);
    Frame();
    Mouse(Engine::Msg::MouseMove, Board().GetCell(0, 1)->centre);
    Frame();
    Mouse(Engine::Msg::MouseMove, Board().GetCell(0, 2)->centre);
    Frame();
    Mouse(Engine::Msg::LeftButtonUp, Board().GetCell(0, 2)->centre);
    for (int i = 0; i < 150; ++i)
    {
        Frame();
    }

    EXPECT_EQ(TheLevelDesc.MovesUsed(), 1);
    EXPECT_GT(TheLevelDesc.Score, 0) << "the score flights landed";
    EXPECT_EQ(scene.Score->Value, TheLevelDesc.Score) << "the digits follow the score";
    EXPECT_FALSE(scene.LifeNotYetTaken) << "the first move took the life";
    EXPECT_NE(RegionSum(movesText), movesBefore) << "12 moves left became 11";
    std::cout << "after the chain: " << SaveFrame("gamescene-after.png") << "\n";
}

// The palette of the chip looks "1" to "6"; a chip is classified by the nearest of them.
const std::array<std::array<int, 3>, 6> kChipPalette = {{
    {0xE8, 0x41, 0x3C},
    {0xF3, 0x9C, 0x21},
    {0xF6, 0xD5, 0x30},
    {0x4C, 0xC3, 0x5A},
    {0x3C, 0x8C, 0xE8},
    {0xA3, 0x5A, 0xD8},
}};

int NearestLook(const uint8_t* rgb)
{
    int best = -1;
    long bestDistance = 0;
    for (int look = 0; look < static_cast<int>(kChipPalette.size()); ++look)
    {
        long distance = 0;
        for (int i = 0; i < 3; ++i)
        {
            const long d = static_cast<long>(rgb[i]) - kChipPalette[look][i];
            distance += d * d;
        }
        if (best < 0 || distance < bestDistance)
        {
            best = look;
            bestDistance = distance;
        }
    }
    return best;
}

// The look a colour of the board must have: its Subset name through the level's permutation.
int ExpectedLook(int32_t type)
{
    const std::string name = AnimNames::ColourName(type);
    return name.empty() ? -1 : name[0] - '1';
}

TEST_F(GameSceneGLTest, DrawnChipsKeepTheLookOfTheirColourMoveAfterMove)
{
    ASSERT_TRUE(Initialised());
    // A seed whose level start shuffles the colours away from their order.
    Engine::GameSrand(11);
    TheLevelDesc = LevelDesc();
    TheLevelDesc.LoadText("level098.lvl", Engine::Testing::ReadFixture("play/looks.lvl"), false);
    CurrentLevelId = {98, 0};
    TheLoadingScene().SetLevelLoader();
    SceneManager::SwitchTo(&TheLoadingScene());
    for (int i = 0; i < 200 && SceneManager::CurrentScene != &TheLoadingScene(); ++i)
    {
        Frame();
    }
    for (int i = 0; i < 200 && SceneManager::CurrentScene != &TheGameScene(); ++i)
    {
        Frame();
    }
    ASSERT_EQ(SceneManager::CurrentScene, &TheGameScene());
    const std::vector<int32_t>& permutation = GameTextures::ColorPermutation();
    ASSERT_FALSE(std::is_sorted(permutation.begin(), permutation.end()))
        << "the level start shuffled the colours";

    const auto waitForInput = [this]
    {
        for (int i = 0; i < 600 && (Board().State != QSField::Input ||
                                    Board().Finder->searchState != MoveFinder::Done);
             ++i)
        {
            Frame();
        }
        Frame();
    };
    for (int move = 0; move <= 6; ++move)
    {
        waitForInput();
        ASSERT_EQ(Board().State, QSField::Input) << "move " << move;
        int width = 0;
        int height = 0;
        const std::vector<uint8_t> pixels = ReadFrame(width, height);
        int wrong = 0;
        for (int row = 0; row < QSField::kSize; ++row)
        {
            for (int column = 0; column < QSField::kSize; ++column)
            {
                const BoardCell& cell = *Board().GetCell(row, column);
                if (cell.type < 0 || cell.type >= static_cast<int32_t>(TheLevelDesc.Subset.size()))
                {
                    continue;
                }
                // Just below the chip's centre, clear of its highlight.
                const int x = static_cast<int>(cell.centre.x);
                const int y = static_cast<int>(cell.centre.y + CellSize * 0.1f);
                ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height);
                const int seen = NearestLook(&pixels[(static_cast<size_t>(y) * width + x) * 4]);
                if (seen != ExpectedLook(cell.type))
                {
                    ++wrong;
                    ADD_FAILURE() << "move " << move << ": cell (" << row << ", " << column
                                  << ") of colour " << cell.type << " looks like " << seen + 1
                                  << ", not " << ExpectedLook(cell.type) + 1;
                }
            }
        }
        if (wrong > 0 || move == 6)
        {
            std::cout << "after " << move << " moves: " << SaveFrame("gamescene-looks.png") << "\n";
        }
        ASSERT_EQ(wrong, 0) << "move " << move;
        if (move == 6)
        {
            break;
        }
        // The best move, drawn by mouse through the window procedure.
        ASSERT_FALSE(Board().Finder->moves.empty());
        const std::vector<BoardPoint> chain = Board().Finder->moves.front().cells;
        Mouse(Engine::Msg::LeftButtonDown, Board().GetCell(chain.front())->centre);
        Frame();
        for (size_t i = 1; i < chain.size(); ++i)
        {
            Mouse(Engine::Msg::MouseMove, Board().GetCell(chain[i])->centre);
            Frame();
        }
        Mouse(Engine::Msg::LeftButtonUp, Board().GetCell(chain.back())->centre);
        Frame();
        ASSERT_EQ(TheLevelDesc.MovesUsed(), move) << "the chain is being removed";
        for (int i = 0; i < 100 && TheLevelDesc.MovesUsed() == move; ++i)
        {
            Frame();
        }
        ASSERT_EQ(TheLevelDesc.MovesUsed(), move + 1);
    }
}

// A sound back-end that also lists the files it was given to decode.
class DecodeCountingSound : public RecordingSoundImpl
{
public:
    DecodeCountingSound(Log& log, std::vector<std::string>& loads)
        : RecordingSoundImpl(log), loads_(loads)
    {
    }
    int32_t LoadSample(const void* data, uint32_t length) override
    {
        loads_.emplace_back(static_cast<const char*>(data), length);
        return RecordingSoundImpl::LoadSample(data, length);
    }

private:
    std::vector<std::string>& loads_;
};

// The recording sound host goes when the test ends, also at a failed assertion.
struct RecordedSound
{
    RecordedSound() = default;
    RecordedSound(const RecordedSound&) = delete;
    RecordedSound& operator=(const RecordedSound&) = delete;
    ~RecordedSound() { RecordingSoundImpl::Remove(); }
};

// The loader decodes every picture and sound of the level: once the game scene takes over,
// the goal display, a chain with a bonus, its blast, the falls and the flights decode nothing.
TEST_F(GameSceneGLTest, ALevelDecodesNothingOnceTheLoaderIsDone)
{
    ASSERT_TRUE(Initialised());
    Engine::GameSrand(9);
    // Start-up's share: the texture lists and the mode atlases.
    std::string preload;
    ASSERT_TRUE(Engine::FileSystem::ReadText("textures.preload", preload, false));
    GameTextures::LoadPreloadLists(Engine::DescNode(preload));
    GameAnimations::LoadAnimationsDesc(Engine::DescNode(ReadScrambledText("animations.desc")));
    SceneManager::LayoutAll();
    // Every sound file reads as its name; decodes are counted by name.
    RecordingSoundImpl::Log log;
    std::vector<std::string> soundLoads;
    bool started = false;
    std::vector<std::string> lateTextures;
    const RecordedSound recorded;
    RecordingSoundImpl::Install(log);
    SoundHost::Init(std::make_unique<DecodeCountingSound>(log, soundLoads));
    const GLTesting::DecodeObserver observer(
        [&](const std::string& name)
        {
            if (started)
            {
                lateTextures.push_back(name);
            }
        });
    const auto frame = [&]
    {
        // A new loader is not done until its last step.
        started = started || TheLoadingScene().Loader->IsDone();
        Frame();
        SoundHost::Update(20.0f);
    };

    TheLevelDesc = LevelDesc();
    TheLevelDesc.LoadText("level098.lvl", Engine::Testing::ReadFixture("play/preload.lvl"), false);
    CurrentLevelId = {98, 0};
    TheLoadingScene().SetLevelLoader();
    SceneManager::SwitchTo(&TheLoadingScene());
    // The game scene of the test before is still current until the switch.
    for (int i = 0; i < 300 && !(started && SceneManager::CurrentScene == &TheGameScene()); ++i)
    {
        frame();
    }
    ASSERT_TRUE(started);
    ASSERT_EQ(SceneManager::CurrentScene, &TheGameScene());
    const size_t loadedByTheLoader = soundLoads.size();
    for (int i = 0; i < 500 && Board().State != QSField::Input; ++i)
    {
        frame();
    }
    ASSERT_EQ(Board().State, QSField::Input);
    // The top row's chain ends on its bonus chip, which blasts beside the plate below.
    Mouse(Engine::Msg::LeftButtonDown, Board().GetCell(0, 0)->centre);
    frame();
    Mouse(Engine::Msg::MouseMove, Board().GetCell(0, 1)->centre);
    frame();
    Mouse(Engine::Msg::MouseMove, Board().GetCell(0, 2)->centre);
    frame();
    Mouse(Engine::Msg::LeftButtonUp, Board().GetCell(0, 2)->centre);
    for (int i = 0; i < 300; ++i)
    {
        frame();
    }
    EXPECT_EQ(TheLevelDesc.MovesUsed(), 1);
    EXPECT_GT(log.plays.size(), 0u) << "the move played its sounds";
    const std::vector<std::string> lateSounds(
        soundLoads.begin() + static_cast<std::ptrdiff_t>(loadedByTheLoader), soundLoads.end());
    EXPECT_EQ(lateTextures, std::vector<std::string>{});
    EXPECT_EQ(lateSounds, std::vector<std::string>{});
}

// The pixels of one drawing, the opaque pictures drawn as they blend and then unblended.
struct BlendedAndUnblended
{
    std::vector<uint8_t> blended;
    std::vector<uint8_t> again;
    std::vector<uint8_t> unblended;
};

// A blend reads the pixel under it for nothing when the picture and its colour are opaque, so the
// graphics layer draws such a picture in an alpha blend with blending off; every pixel stays as it
// was.
//
// Opaque pictures (the title, the splash, the loading background, the level's background) are
// drawn with blending off; every pixel of those screens and of a level frame stays the same.
TEST_F(GameSceneGLTest, OpaquePicturesDrawnUnblendedLeaveEveryPixelAsItWas)
{
    ASSERT_TRUE(Initialised());
    Engine::GameSrand(4);
    // Frames are drawn with no time passing, so each drawing shows the same moment.
    const auto draw = [](const std::function<void()>& paint)
    {
        Engine::FrameDeltaMs = 0.0f;
        BlendedAndUnblended result;
        int width = 0;
        int height = 0;
        for (std::vector<uint8_t>* pixels : {&result.blended, &result.again, &result.unblended})
        {
            Engine::FrameSavings savings;
            savings.opaqueUnblended = pixels == &result.unblended;
            Engine::Graphics::UseSavings(savings);
            GLTesting::BeginFrame();
            paint();
            *pixels = ReadFrame(width, height);
        }
        Engine::Graphics::UseSavings(Engine::FrameSavings{});
        return result;
    };
    const auto expectSame = [](const BlendedAndUnblended& frame, const char* what)
    {
        ASSERT_EQ(frame.again, frame.blended) << what << ": the drawing repeats itself";
        size_t differing = 0;
        for (size_t i = 0; i < frame.blended.size(); ++i)
        {
            differing += frame.blended[i] != frame.unblended[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << what;
    };

    TitleScreen& title = TheTitleScreen();
    ASSERT_NE(title.LoadTitleTexture(), nullptr);
    title.SplashTimer = 0.0f;
    const BlendedAndUnblended titleFrame = draw([&] { title.Draw(nullptr); });
    EXPECT_TRUE(title.LoadTitleTexture()->opaque) << "a JPEG picture has no alpha";
    expectSame(titleFrame, "title");
    title.SplashCounter = 1;
    title.SplashTimer = 1000.0f;
    expectSame(draw([&] { title.Draw(nullptr); }), "splash");
    title.SplashTimer = -1.0f;
    title.SplashCounter = 0;

    TheLevelDesc = LevelDesc();
    TheLevelDesc.LoadText("level097.lvl", Engine::Testing::ReadFixture("play/preload.lvl"), false);
    CurrentLevelId = {97, 0};
    TheLoadingScene().SetLevelLoader();
    SceneManager::SwitchTo(&TheLoadingScene());
    for (int i = 0; i < 100 && SceneManager::CurrentScene != &TheLoadingScene(); ++i)
    {
        Frame();
    }
    ASSERT_EQ(SceneManager::CurrentScene, &TheLoadingScene());
    expectSame(draw([] { MainLoop::Render(); }), "loading scene");

    for (int i = 0; i < 300 && SceneManager::CurrentScene != &TheGameScene(); ++i)
    {
        Frame();
    }
    ASSERT_EQ(SceneManager::CurrentScene, &TheGameScene());
    for (int i = 0; i < 500 && Board().State != QSField::Input; ++i)
    {
        Frame();
    }
    ASSERT_EQ(Board().State, QSField::Input);
    // A chain held: the chips outside its colour are dimmed over the background.
    Mouse(Engine::Msg::LeftButtonDown, Board().GetCell(0, 0)->centre);
    Frame();
    Mouse(Engine::Msg::MouseMove, Board().GetCell(0, 1)->centre);
    Frame();
    const BlendedAndUnblended level = draw([] { MainLoop::Render(); });
    expectSame(level, "level frame");
    Mouse(Engine::Msg::LeftButtonUp, Board().GetCell(0, 1)->centre);
    Frame();
}

// A shipped level with a background of its own, a gradient and decals, drawn by the real
// renderer: each of the three shows, for taking it away changes the frame.
TEST_F(GameSceneGLTest, AShippedLevelShowsItsOwnBackgroundGradientAndDecals)
{
    ASSERT_TRUE(Initialised());
    Engine::GameSrand(6);
    LoadStartUpPictures();
    TheLevelDesc = LevelDesc();
    CurrentLevelId = {7, 0};
    TheLevelDesc.Load(LevelId::ToFileName(CurrentLevelId), false);
    ASSERT_NE(TheLevelDesc.BackgroundTexture, nullptr);
    ASSERT_NE(TheLevelDesc.GradientTexture, nullptr);
    ASSERT_FALSE(TheLevelDesc.Decals.empty());
    for (const Decal& decal : TheLevelDesc.Decals)
    {
        ASSERT_NE(decal.Texture, nullptr) << decal.Name;
    }

    // The loader places the decals around the new field.
    ASSERT_NO_FATAL_FAILURE(LoadToInput());
    // Each decal draws its own part of the field atlas, even when the old board drew the page
    // before the loader bound the sprites.
    for (const Decal& decal : TheLevelDesc.Decals)
    {
        EXPECT_LT(decal.Texture->uvScaleX, 1.0f) << decal.Name;
        EXPECT_LT(decal.Texture->uvScaleY, 1.0f) << decal.Name;
    }

    // Drawn with no time passing, so every drawing shows the same moment.
    const auto draw = []
    {
        Engine::FrameDeltaMs = 0.0f;
        GLTesting::BeginFrame();
        MainLoop::Render();
        int width = 0;
        int height = 0;
        return ReadFrame(width, height);
    };
    const std::vector<uint8_t> decorated = draw();
    ASSERT_EQ(draw(), decorated) << "the drawing repeats itself";
    std::cout << "decorated level: " << SaveFrame("qs-gamescene-decorated.png") << "\n";

    Engine::Texture* const background = TheLevelDesc.BackgroundTexture;
    Engine::Texture* const gradient = TheLevelDesc.GradientTexture;
    const std::vector<Decal> decals = TheLevelDesc.Decals;
    const struct
    {
        const char* what;
        std::function<void()> takeAway;
    } cases[] = {
        {"the background", [] { TheLevelDesc.BackgroundTexture = nullptr; }},
        {"the gradient", [] { TheLevelDesc.GradientTexture = nullptr; }},
        {"the decals", [] { TheLevelDesc.Decals.clear(); }},
    };
    for (const auto& c : cases)
    {
        c.takeAway();
        const std::vector<uint8_t> without = draw();
        TheLevelDesc.BackgroundTexture = background;
        TheLevelDesc.GradientTexture = gradient;
        TheLevelDesc.Decals = decals;
        size_t changed = 0;
        for (size_t i = 0; i + 3 < without.size(); i += 4)
        {
            changed += std::equal(&without[i], &without[i + 3], &decorated[i]) ? 0 : 1;
        }
        EXPECT_GT(changed, 500u) << c.what << " is not drawn";
    }
}

// Level 5 asks for two kinds of drops: once its goal display has flown the icons to the HUD,
// each goal slot shows its own picture, neither the white of a picture the data lacks nor the
// other drop's.
TEST_F(GameSceneGLTest, LevelFiveShowsAPictureForEachOfItsDropGoals)
{
    ASSERT_TRUE(Initialised());
    Engine::GameSrand(6);
    LoadStartUpPictures();
    TheLevelDesc = LevelDesc();
    CurrentLevelId = {5, 0};
    SceneRequests::Current().PrepareLevel(CurrentLevelId);
    ASSERT_NO_FATAL_FAILURE(LoadToInput());
    // The icons have landed in their slots.
    Frames(40);
    const std::vector<LevelGoal>& goals = TheLevelDesc.Goals.Items;
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_EQ(goals[0].GoalName, "goal_drop1");
    EXPECT_EQ(goals[1].GoalName, "goal_drop2");

    GameScene& scene = TheGameScene();
    std::vector<Engine::Rect> icons;
    scene.HudGoals.LayoutRects(goals.size(), icons);
    ASSERT_GE(icons.size(), goals.size());
    int width = 0;
    int height = 0;
    const std::vector<uint8_t> frame = ReadFrame(width, height);
    std::cout << "level 5's goals: " << SaveFrame("qs-level5-hud.png") << "\n";
    // The mean colour of the middle half of each icon's rect.
    std::vector<std::array<long, 3>> means;
    for (size_t g = 0; g < goals.size(); ++g)
    {
        const Engine::Rect& r = icons[g];
        const float qx = (r.x1 - r.x0) * 0.25f;
        const float qy = (r.y1 - r.y0) * 0.25f;
        std::array<long, 3> sum{};
        long count = 0;
        for (int y = static_cast<int>(r.y0 + qy); y < static_cast<int>(r.y1 - qy); ++y)
        {
            for (int x = static_cast<int>(r.x0 + qx); x < static_cast<int>(r.x1 - qx); ++x)
            {
                const size_t at = (static_cast<size_t>(y) * width + x) * 4;
                for (size_t k = 0; k < 3; ++k)
                {
                    sum[k] += frame[at + k];
                }
                ++count;
            }
        }
        ASSERT_GT(count, 0);
        for (long& channel : sum)
        {
            channel /= count;
        }
        EXPECT_FALSE(sum[0] > 235 && sum[1] > 235 && sum[2] > 235)
            << goals[g].GoalName << " is drawn as a blank white square";
        means.push_back(sum);
    }
    const long apart = std::abs(means[0][0] - means[1][0]) + std::abs(means[0][1] - means[1][1]) +
                       std::abs(means[0][2] - means[1][2]);
    EXPECT_GT(apart, 60) << "the two kinds of drops look alike";
}

} // namespace
