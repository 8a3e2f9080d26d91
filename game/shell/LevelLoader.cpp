#include "game/shell/LevelLoader.h"

#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "game/board/AutoPlayField.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/play/AlchemyField.h"
#include "game/play/AutoTest.h"
#include "game/play/GameScene.h"
#include "game/play/Tutorials.h"
#include "game/profile/GameAdHost.h"
#include "game/profile/GameSignal.h"
#include "game/profile/Statistics.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameTextures.h"
#include "game/shell/LevelPreload.h"

namespace
{
}

LevelLoader::LevelLoader() : BaseLoader(kStepCount, "LevelLoader")
{
}

void LevelLoader::DeleteField()
{
    DeleteTheField();
}

void LevelLoader::Step()
{
    switch (StepIndex)
    {
    case 0:
        // That tutorial would replace the level's own; nothing sets it pending.
        if (Tutorials::StartBoosterTutorialPending)
        {
            Tutorials::Reset();
        }
        TheLevelDesc.PostLoad();
        // Every level load brings the next interstitial nearer.
        TheGameAdHost().OnLevelLoaded();
        break;
    case 1:
        GameTextures::ResetColorPermutation();
        GameAnimations::SetColorIndexMap(TheLevelDesc.Subset);
        break;
    case 2:
        CreateField();
        break;
    case 3:
        for (const char* file : {"characters.ani", "game.ani", "game_scenes.ani"})
        {
            GameAnimations::LoadAni(file);
        }
        break;
    case 4:
        LoadField();
        break;
    case 5:
    case 7:
        // Twice on purpose: the mode icons released in between may share the map's pages.
        GameAnimations::ReleaseMapAtlases();
        break;
    case 6:
        GameTextures::ReleaseModeIcons();
        break;
    case 8:
        TheLevelDesc.StartLevel();
        break;
    case 9:
        GameTextures::BindBoosterAndFieldTextures();
        break;
    case 10:
        // Decoded here rather than on their first use during the level's first moves; and the
        // renderer's kept picture copied once, whose code a software renderer compiles at its
        // first use, so that the level's intro or first playable frame does not pay for it.
        LevelPreload::DecodeAll();
        Engine::Graphics::WarmUpSavings();
        break;
    case 11:
        BindCharacterTextures();
        break;
    case 12:
        CentreTutorial();
        break;
    case 13:
        TheStatistics().OnLevelStart();
        LevelStartedSignal.Fire();
        break;
    case 14:
        if (TheLevelDesc.Mode == LevelMode::Alchemy)
        {
            GameAnimations::BindAlchemyAtlases();
        }
        else
        {
            GameAnimations::BindMatch3Atlases();
        }
        break;
    case 15:
        TheGameScene().BaseScene::BindTextures();
        break;
    default:
        break;
    }
    ++StepIndex;
}

void LevelLoader::CreateField()
{
    if (AutoTestsEnabled())
    {
        ReplaceTheField<AutoPlayField>();
    }
    else if (TheLevelDesc.Mode == LevelMode::Alchemy)
    {
        ReplaceTheField<AlchemyField>();
    }
    else
    {
        ReplaceTheField<QSField>();
    }
}

void LevelLoader::LoadField()
{
    TheLevelDesc.ApplyStartBoosters();
    TheGameScene().CenterField();
    if (TheField != nullptr)
    {
        TheField->LoadLevel();
    }
    if (QSField* board = ChainBoard(); board != nullptr)
    {
        board->AutotestMode = AutoTestsEnabled();
    }
}

void LevelLoader::BindCharacterTextures()
{
    for (const std::string& name : GameTextures::CharacterTextures)
    {
        if (Engine::Texture* texture = Engine::TextureManager::GetTexture(name))
        {
            Engine::Graphics::BindTexture(texture);
        }
    }
    Engine::Graphics::BindTexture(nullptr);
}

void LevelLoader::CentreTutorial()
{
    if (TheField == nullptr)
    {
        return;
    }
    const Engine::Rect& rect = TheField->FieldRect;
    Tutorials::SetCenter({(rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f});
}
