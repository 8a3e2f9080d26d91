// The alchemy log over a level, drawn through the real OpenGL renderer (Mesa under Xvfb) with
// the content the builder makes and driven by mouse messages through the window procedure. Each
// state is kept as a picture.

#include "e2e/gl/GameSceneFixture.h"

#include "Engine/Platform/Random.h"
#include "game/board/LevelDesc.h"
#include "game/dialogs/DialogNames.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyElement.h"
#include "game/play/AlchemyLog.h"
#include "game/play/AlchemyLogControl.h"
#include "game/play/AlchemyLogScene.h"
#include "game/shell/LoadingScene.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{

using AlchemyLogGLTest = GLTesting::GameSceneFixture;

// The alchemy log over a level, with the shipped alchemy data and a seeded log: more rows than
// the list holds, dragged upward by press, move and release through the window procedure, then
// closed by a press outside its frame, back to the level.
TEST_F(AlchemyLogGLTest, TheAlchemyLogOverALevelScrollsByDragAndClosesByAPressOutside)
{
    ASSERT_TRUE(Initialised());
    Engine::GameSrand(6);
    Engine::StringTable::Load("alchemy.txt");
    GameAnimations::LoadAnimationsDesc(Engine::DescNode(ReadScrambledText("animations.desc")));
    AlchemyData::Clear();
    AlchemyData::LoadElements("elements.desc");
    for (const char* file : {"reactions.desc", "alchemylevels.desc", "bezier.desc"})
    {
        AlchemyData::LoadFile(file);
    }
    AlchemyLog::Reset();
    for (const AlchemyReaction& reaction : AlchemyData::Reactions())
    {
        if (reaction.UnlockLevel <= AlchemyData::kHiddenUnlockLevel)
        {
            AlchemyLog::LoggedKeys.push_back(reaction.Key);
        }
    }
    // A key that names no element is kept in the log but makes no row.
    AlchemyLog::LoggedKeys.push_back(999999);
    // The labels' geometry, as the alchemy panel of an alchemy level lays it out.
    const AlchemyPieceGeometry savedGeometry = AlchemyElement::Geometry;
    AlchemyElement::Geometry = {{0, 0, 100, 100}, {}, {-60, 28, 60, 50}};

    TheLevelDesc = LevelDesc();
    TheLevelDesc.LoadText("level096.lvl", Engine::Testing::ReadFixture("play/hud.lvl"), false);
    CurrentLevelId = {96, 0};
    TheLoadingScene().SetLevelLoader();
    SceneManager::SwitchTo(&TheLoadingScene());
    for (int i = 0; i < 300 && SceneManager::CurrentScene != &TheGameScene(); ++i)
    {
        Frame();
    }
    ASSERT_EQ(SceneManager::CurrentScene, &TheGameScene());
    for (int i = 0; i < 500 && Board().State != QSField::Input; ++i)
    {
        Frame();
    }

    AlchemyLogScene& log = TheAlchemyLogScene();
    SceneManager::OpenDialog(&log, &TheGameScene());
    for (int i = 0;
         i < 100 && !(SceneManager::CurrentScene == &log && log.State == BaseScene::StateActive);
         ++i)
    {
        Frame();
    }
    ASSERT_EQ(SceneManager::CurrentScene, &log);
    ASSERT_NE(log.List, nullptr);
    EXPECT_EQ(log.List->Rows.size(), AlchemyLog::LoggedKeys.size() - 1);
    ASSERT_TRUE(log.List->Overflows()) << "the shipped reactions fill more than the list";
    for (int i = 0; i < 10; ++i)
    {
        Frame();
    }
    const Engine::Rect clip = log.GetControlRect(AlchemyLogNames::Clip);
    const long listAtTop = RegionSum(clip);
    std::cout << "alchemy log: " << SaveFrame("qs-alchemylog-top.png") << "\n";

    const float top = log.List->ScrollOffset;
    const float x = (clip.x0 + clip.x1) * 0.5f;
    const float y = clip.y1 - 20.0f;
    Mouse(Engine::Msg::LeftButtonDown, {x, y});
    Frame();
    for (int step = 1; step <= 6; ++step)
    {
        Mouse(Engine::Msg::MouseMove, {x, y - 40.0f * step});
        Frame();
    }
    Mouse(Engine::Msg::LeftButtonUp, {x, y - 240.0f});
    for (int i = 0; i < 60; ++i)
    {
        Frame();
    }
    EXPECT_LT(log.List->ScrollOffset, top - 200.0f) << "dragged up, and coasting on";
    EXPECT_GT(log.List->ScrollBarPosition, 0.0f);
    EXPECT_EQ(SceneManager::CurrentScene, &log) << "a release on the list keeps the dialog";
    EXPECT_NE(RegionSum(clip), listAtTop) << "other rows show";
    std::cout << "alchemy log scrolled: " << SaveFrame("qs-alchemylog-scrolled.png") << "\n";

    // A press and release outside the frame: the dialog fades out and the level is back.
    const Engine::Rect border = log.GetControlRect(DialogNames::SceneBorder);
    const Engine::Point outside{border.x0 - 10.0f, (border.y0 + border.y1) * 0.5f};
    ASSERT_GT(outside.x, 0.0f);
    Mouse(Engine::Msg::LeftButtonDown, outside);
    Frame();
    Mouse(Engine::Msg::LeftButtonUp, outside);
    for (int i = 0; i < 100 && SceneManager::CurrentScene != &TheGameScene(); ++i)
    {
        Frame();
    }
    EXPECT_EQ(SceneManager::CurrentScene, &TheGameScene());
    EXPECT_EQ(log.List, nullptr) << "the dialog's controls went with it";
    EXPECT_EQ(Board().State, QSField::Input);

    AlchemyElement::Geometry = savedGeometry;
    AlchemyLog::Reset();
    AlchemyData::Clear();
}

} // namespace
