// The shipped tutorials played through the real OpenGL renderer (Mesa under Xvfb) with the
// content the builder makes, by mouse messages through the window procedure: level 1 teaches its
// chain on a first launch and shows no tutorial once it is completed; level 4 gives a lightning
// and walks the player through picking, aiming and applying it. Each step is kept as a picture.

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Effects/FXManager.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Messages.h"
#include "Engine/Platform/Random.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SpriteSheets.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/ShaderList.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/map/DescObstacle.h"
#include "game/map/LevelPack.h"
#include "game/map/LevelPacks.h"
#include "game/play/GameFXHost.h"
#include "game/play/GameScene.h"
#include "game/play/Tutorial.h"
#include "game/play/Tutorials.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/Settings.h"
#include "game/shell/CellSize.h"
#include "game/shell/DescFile.h"
#include "game/shell/GUIButtonManager.h"
#include "game/shell/GameAnimations.h"
#include "game/shell/GameTextures.h"
#include "game/shell/GameplaySettings.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainLoop.h"
#include "game/shell/SceneManager.h"
#include "game/shell/TimePartButton.h"

#include "e2e/gl/GLTestWindow.h"
#include "support/Fixtures.h"
#include "support/TempFolder.h"
#include <GL/glew.h>

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{

class TutorialGLTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Initialised() = GLTesting::OpenWindow();
        UserFolder() = std::make_unique<Engine::Testing::TempFolder>("qs-tutorial");
        Engine::FileSystem::DataPath = QS_DATA_DIR;
        Engine::FileSystem::UserPath = UserFolder()->Path().string();
        Engine::FileSystem::Init();
        Engine::TextureManager::RegisterAllImages();
        Engine::LoadShaders(Engine::DescNode(std::string("Shaders={ default, multiply }")));
        Engine::SpriteSheets::Load("sprites.desc");
        Engine::SpriteSheets::ResolveTextures("");
        DescObstacle::LoadAll("obstacles.desc");
        std::vector<std::string> fonts;
        Engine::DescNode(ReadScrambledText("fonts.desc")).GetStringList("Fonts", fonts);
        Engine::FontManager::LoadFonts(fonts);
        Engine::FontManager::Loaded = true;
        for (const char* table : {"strings.txt", "tutorial.txt"})
        {
            Engine::StringTable::Load(table);
        }
        GameplaySettings::Load("gameplay.desc");
        LevelPacks::Load("levelpacks.desc");
        CellSize = 90.0f;
        GameAnimations::LoadAni("common.ani");
        GameTextures::LoadFixedTextures();
    }

    static void TearDownTestSuite()
    {
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        GUIButtonManager::DestroyAll();
        DeleteTheField();
        DescObstacle::Clear();
        GameTextures::Clear();
        LevelPacks::Clear();
        Engine::SpriteSheets::DeleteAll();
        Engine::AnimationCache::DeleteAll();
        Engine::AnimationCache::DeleteAtlases();
        Engine::FontManager::DeleteAll();
        Engine::TextureManager::DeleteAll();
        Tutorials::InitStatics();
        GLTesting::CloseWindow();
        UserFolder().reset();
    }

    static void Frame()
    {
        Engine::FrameDeltaMs = 20.0f;
        SceneManager::ApplyPending();
        if (SceneManager::CurrentScene != nullptr)
        {
            SceneManager::CurrentScene->Update();
        }
        GUIButtonManager::Update();
        Engine::AnimationCache::UpdateAll();
        TheFXHost.Update();
        BoosterHost::CheckTimers();
        MainLoop::Render();
    }

    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    static void Mouse(uint32_t message, Engine::Point p)
    {
        MainLoop::WindowProc(*Engine::TheWindow, message, 0,
                             Engine::MakePointLParam(static_cast<int>(p.x), static_cast<int>(p.y)));
    }

    static void Touch(Engine::Point p)
    {
        Mouse(Engine::Msg::LeftButtonDown, p);
        Frame();
        Mouse(Engine::Msg::LeftButtonUp, p);
        Frame();
    }

    static QSField& Board() { return *static_cast<QSField*>(TheField); }
    static Engine::Point CellCentre(int32_t row, int32_t column)
    {
        return Board().GetCell(row, column)->centre;
    }

    // The level prepared as the map prepares it, loaded and played up to its first input.
    static void Play(const LevelId& level)
    {
        CurrentLevelId = level;
        SceneManager::PrepareLevel(level);
        TheLoadingScene().SetLevelLoader();
        SceneManager::SwitchTo(&TheLoadingScene());
        for (int i = 0; i < 300 && SceneManager::CurrentScene != &TheGameScene(); ++i)
        {
            Frame();
        }
        ASSERT_EQ(SceneManager::CurrentScene, &TheGameScene());
        for (int i = 0; i < 600 && Board().State != QSField::Input; ++i)
        {
            Frame();
        }
        ASSERT_EQ(Board().State, QSField::Input);
        // The character's entry.
        Frames(40);
    }

    // Back to the map's side: the scene left, as the level end leaves it.
    static void Leave()
    {
        TheGameScene().Leave(false);
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
    }

    static bool CharacterShown()
    {
        const Engine::SpineAnimation* character = GameAnimations::FindTutorialCharacter();
        return character != nullptr && character->playing;
    }

    static std::string SaveFrame(const std::string& name)
    {
        const int width = Engine::TheRenderer->GetWidth();
        const int height = Engine::TheRenderer->GetHeight();
        std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        std::vector<uint8_t> rows(bottomUp.size());
        const size_t stride = static_cast<size_t>(width) * 4;
        for (int y = 0; y < height; ++y)
        {
            std::copy_n(&bottomUp[(height - 1 - y) * stride], stride, &rows[y * stride]);
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_RGBA;
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        png_image_write_to_file(&image, path.c_str(), 0, rows.data(), width * 4, nullptr);
        std::cout << name << ": " << path << "\n";
        return path;
    }

    static std::string SavedSettings()
    {
        std::string text = Engine::Testing::ReadWholeFile(UserFolder()->Path() / "settings.txt");
        Engine::ScrambleBytes(text);
        return text;
    }

    static bool& Initialised()
    {
        static bool initialised = false;
        return initialised;
    }
    static std::unique_ptr<Engine::Testing::TempFolder>& UserFolder()
    {
        static std::unique_ptr<Engine::Testing::TempFolder> folder;
        return folder;
    }
};

TEST_F(TutorialGLTest, LevelOneTeachesItsChainOnAFirstLaunchAndNotAgain)
{
    ASSERT_TRUE(Initialised());
    Engine::GameSrand(3);
    Tutorials::InitStatics();
    LevelPacks::ReadProgress(Engine::DescNode(std::string()));
    Play({1, 0});

    // The welcome: the character speaks; the board waits for a touch.
    ASSERT_EQ(Tutorials::CurrentStepIndex(), 0);
    EXPECT_TRUE(CharacterShown());
    SaveFrame("qs-tutorial-1-text.png");
    Touch(CellCentre(1, 1));
    ASSERT_EQ(Tutorials::CurrentStepIndex(), 1) << "a touch closes the text";
    EXPECT_EQ(TheLevelDesc.MovesUsed, 0) << "the touch made no move";
    Frames(20);
    SaveFrame("qs-tutorial-2-chain.png");

    // Any other chain is refused; the three fixed chips in the sixth row are the lesson.
    Mouse(Engine::Msg::LeftButtonDown, CellCentre(0, 0));
    Frame();
    Mouse(Engine::Msg::LeftButtonUp, CellCentre(0, 0));
    Frame();
    EXPECT_EQ(Tutorials::CurrentStepIndex(), 1);
    Mouse(Engine::Msg::LeftButtonDown, CellCentre(5, 2));
    Frame();
    Mouse(Engine::Msg::MouseMove, CellCentre(5, 3));
    Frame();
    Mouse(Engine::Msg::MouseMove, CellCentre(5, 4));
    Frame();
    SaveFrame("qs-tutorial-3-dragging.png");
    Mouse(Engine::Msg::LeftButtonUp, CellCentre(5, 4));
    for (int i = 0;
         i < 300 && !(Board().State == QSField::Input && Tutorials::CurrentStepIndex() == 2); ++i)
    {
        Frame();
    }
    ASSERT_EQ(Tutorials::CurrentStepIndex(), 2) << "the chain was made";
    EXPECT_EQ(TheLevelDesc.MovesUsed, 1);
    Frames(30);
    SaveFrame("qs-tutorial-4-moves.png");

    Touch(CellCentre(3, 3));
    EXPECT_FALSE(Tutorials::HasCurrentStep());
    EXPECT_NE(SavedSettings().find("Complete={ 1, 0 }"), std::string::npos) << SavedSettings();
    Frames(40);
    EXPECT_FALSE(CharacterShown()) << "the character left";
    SaveFrame("qs-tutorial-5-done.png");
    Leave();

    // The completed tutorial's steps are all first-launch ones: a replay shows none.
    Play({1, 0});
    EXPECT_FALSE(Tutorials::HasCurrentStep());
    EXPECT_FALSE(CharacterShown());
    SaveFrame("qs-tutorial-6-replay.png");
    Leave();
}

TEST_F(TutorialGLTest, LevelFourGivesALightningAndTeachesItsUse)
{
    ASSERT_TRUE(Initialised());
    Engine::GameSrand(4);
    Tutorials::InitStatics();
    LevelPacks::ReadProgress(Engine::DescNode(std::string()));
    for (int32_t number = 1; number <= 3; ++number)
    {
        LevelId opened;
        LevelPacks::FindByLevelId(number)->SetStars({number, 0}, 1);
        LevelPacks::AdvanceAfterPass({number, 0}, opened);
    }
    // What the last pass did: the refills of the actions the player has none of start.
    BoosterHost::UpdateTimers();
    ASSERT_TRUE(BoosterHost::IsUnlocked(4)) << "lightning unlocks with level 4";
    BoosterHost::Find(4)->Count = 0;
    Play({4, 0});

    ASSERT_EQ(Tutorials::CurrentStepIndex(), 0);
    EXPECT_EQ(BoosterHost::Find(4)->Count, 1) << "the lesson's gift";
    GameScene& scene = TheGameScene();
    const auto lightning =
        std::find_if(scene.ActionButtons.begin(), scene.ActionButtons.end(),
                     [](const GameScene::ActionButtonEntry& entry) { return entry.ActionId == 4; });
    ASSERT_NE(lightning, scene.ActionButtons.end());
    SaveFrame("qs-booster-1-gift.png");
    Touch(CellCentre(1, 1));
    ASSERT_EQ(Tutorials::CurrentStepIndex(), 1);
    Frames(10);
    SaveFrame("qs-booster-2-pick.png");

    Touch(lightning->Button->NormalCentre);
    ASSERT_EQ(Board().State, QSField::BoosterTarget) << "picked";
    ASSERT_EQ(Tutorials::CurrentStepIndex(), 2);
    Frames(10);
    SaveFrame("qs-booster-3-aim.png");
    // Only the lesson's cell can be aimed at.
    Touch(CellCentre(0, 0));
    EXPECT_EQ(Tutorials::CurrentStepIndex(), 2);
    Touch(CellCentre(3, 3));
    ASSERT_EQ(Tutorials::CurrentStepIndex(), 3);
    Frames(10);
    ASSERT_NE(scene.ApplyButton, nullptr);
    ASSERT_TRUE(scene.ApplyButton->Visible);
    SaveFrame("qs-booster-4-apply.png");

    Touch(scene.ApplyButton->NormalCentre);
    EXPECT_EQ(Board().Cells[3][3].bonusMask & (1u << 3), 1u << 3) << "both lines on the chip";
    EXPECT_EQ(BoosterHost::Find(4)->Count, 0);
    ASSERT_EQ(Tutorials::CurrentStepIndex(), 4);
    for (int i = 0; i < 100 && Board().State != QSField::Input; ++i)
    {
        Frame();
    }
    Frames(30);
    SaveFrame("qs-booster-5-explained.png");
    Touch(CellCentre(0, 6));
    EXPECT_FALSE(Tutorials::HasCurrentStep());
    EXPECT_NE(SavedSettings().find("Complete={ 4, 0 }"), std::string::npos) << SavedSettings();
    Leave();
}

} // namespace
