// An alchemy level drawn through the real OpenGL renderer (Mesa under Xvfb) with the content the
// builder makes: the level loader builds the field, the goal is pressed away, and a press during
// the task intro lands the fed pieces on the panel's spots at once. Each state is kept as a
// picture.

#include "e2e/gl/GameSceneFixture.h"

#include "Engine/Platform/Random.h"
#include "game/board/LevelDesc.h"
#include "game/play/AlchemyData.h"
#include "game/play/AlchemyElement.h"
#include "game/play/AlchemyField.h"
#include "game/play/AlchemyLog.h"
#include "game/scenes/SceneRequests.h"
#include "game/shell/LoadingScene.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>

namespace
{

using AlchemyFieldGLTest = GLTesting::GameSceneFixture;

bool Inside(const Engine::Rect& r, const Engine::Point& p)
{
    return p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1;
}

Engine::Point CentreOf(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

// Every piece of the current task stands still on a spot of its own.
void ExpectPiecesOnSpots(AlchemyField& field)
{
    auto* pieces = field.CurrentPieces();
    ASSERT_NE(pieces, nullptr);
    ASSERT_FALSE(pieces->empty());
    std::set<size_t> taken;
    for (const auto& piece : *pieces)
    {
        EXPECT_FALSE(piece->Flies());
        const Engine::Point c = CentreOf(piece->Rect);
        bool onSpot = false;
        for (size_t j = 0; j < field.Spots.size(); ++j)
        {
            if (Inside(field.Spots[j], c))
            {
                onSpot = true;
                taken.insert(j);
            }
        }
        EXPECT_TRUE(onSpot) << piece->Name() << " at " << c.x << ", " << c.y;
    }
    EXPECT_EQ(taken.size(), pieces->size()) << "one piece a spot";
}

TEST_F(AlchemyFieldGLTest, TheFirstAlchemyLevelFeedsItsPiecesOntoThePanelsSpots)
{
    ASSERT_TRUE(Initialised());
    Engine::GameSrand(5);
    Engine::StringTable::Load("alchemy.txt");
    GameAnimations::LoadAnimationsDesc(Engine::DescNode(ReadScrambledText("animations.desc")));
    AlchemyData::Clear();
    AlchemyData::LoadElements("elements.desc");
    for (const char* file : {"reactions.desc", "alchemylevels.desc", "bezier.desc"})
    {
        AlchemyData::LoadFile(file);
    }
    AlchemyLog::Reset();

    CurrentLevelId = {4, 1};
    SceneRequests::Current().PrepareLevel(CurrentLevelId);
    ASSERT_NE(AlchemyData::CurrentLevel, nullptr);
    TheLoadingScene().SetLevelLoader();
    SceneManager::SwitchTo(&TheLoadingScene());
    for (int i = 0; i < 300 && SceneManager::CurrentScene != &TheGameScene(); ++i)
    {
        Frame();
    }
    ASSERT_EQ(SceneManager::CurrentScene, &TheGameScene());
    AlchemyField* field = GetAlchemyField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Spots.size(), 8u) << "the shipped panel's ring";
    EXPECT_NE(field->PanelTexture, nullptr);
    for (const Engine::Rect& spot : field->Spots)
    {
        EXPECT_TRUE(Inside(field->FieldRect, CentreOf(spot)));
    }

    // The goal shows until a press; the task intro follows at once.
    for (int i = 0; i < 200 && !field->IsGoalState(); ++i)
    {
        Frame();
    }
    ASSERT_TRUE(field->IsGoalState());
    const Engine::Point centre = field->FieldCentre();
    Mouse(Engine::Msg::LeftButtonDown, centre);
    Mouse(Engine::Msg::LeftButtonUp, centre);
    ASSERT_EQ(field->State, AlchemyField::TaskIntro);
    for (int i = 0; i < 300 && field->CurrentPieces()->empty(); ++i)
    {
        Frame();
    }
    ASSERT_FALSE(field->CurrentPieces()->empty()) << "the start elements are fed";
    Frame();
    std::cout << "alchemy pieces flying: " << SaveFrame("qs-alchemy-feeding.png") << "\n";
    EXPECT_TRUE(field->CurrentPieces()->front()->Flies());

    // A press lands every piece on its spot at once.
    Mouse(Engine::Msg::LeftButtonDown, centre);
    Mouse(Engine::Msg::LeftButtonUp, centre);
    EXPECT_EQ(field->State, AlchemyField::TaskIntro);
    ExpectPiecesOnSpots(*field);
    for (int i = 0; i < 300 && field->State != AlchemyField::Waiting; ++i)
    {
        Frame();
    }
    EXPECT_EQ(field->State, AlchemyField::Waiting) << "the level waits for the player";
    for (int i = 0; i < 20; ++i)
    {
        Frame();
    }
    ExpectPiecesOnSpots(*field);
    EXPECT_TRUE(field->CanPause()) << "the level goes on";
    EXPECT_EQ(SceneManager::CurrentScene, &TheGameScene());
    std::cout << "alchemy panel fed: " << SaveFrame("qs-alchemy-fed.png") << "\n";

    AlchemyData::CurrentLevel = nullptr;
    AlchemyLog::Reset();
}

} // namespace
