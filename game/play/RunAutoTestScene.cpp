/*
 * Runs one automatic test game in the game scene and counts it. Enter starts the level and applies
 * the current test's settings, Update waits until the field is gone or can no longer be paused,
 * and then switches to the start scene. Leave books the result and the finished run, from which
 * the start scene decides whether to repeat the test or move on. The pause button asks for a stop
 * of the whole series.
 */
#include "game/play/RunAutoTestScene.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Fonts/Font.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Render/Graphics.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/board/MoveFinder.h"
#include "game/board/QSField.h"
#include "game/play/AutoTest.h"
#include "game/play/StartAutoTestScene.h"
#include "game/play/Tutorials.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GUIElement.h"
#include "game/scenes/SceneManager.h"
#include "game/values/CellSize.h"
#include "game/values/ControlId.h"

#include <algorithm>

namespace
{
const Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The chain board's move finder, still owned by the board; null when there is no chain board or it
// has no finder, so callers have to check.
MoveFinder* Finder()
{
    QSField* board = ChainBoard();
    return board != nullptr ? board->Finder.get() : nullptr;
}
} // namespace

RunAutoTestScene::RunAutoTestScene()
{
}

void RunAutoTestScene::Enter()
{
    DrawField = false;
    // The game scene's start without the player's profile: the player's level stays, no life or
    // try is taken, and no tutorial plays (cleared, and with it a granting step's gifts).
    Tutorials::Reset();
    Show();
    BeginLevel();
    LifeNotYetTaken = false;
    const AutoTest* test = CurrentAutoTest();
    if (MoveFinder* finder = Finder(); finder != nullptr && test != nullptr)
    {
        finder->hintPercentage = test->GoodHintsPctg;
    }
    if (test != nullptr)
    {
        // Written to the shared level description, so it holds for this level's end and not just
        // inside this scene.
        TheLevelDesc.EndLevelBonusEnabled = test->AddEndLevelBonus;
    }
}

void RunAutoTestScene::Leave(bool returningToParent)
{
    BaseScene::Leave(returningToParent);
    // The next run starts with fresh controls, its score digits among them.
    ReleaseControls();
    if (AutoTest* test = CurrentAutoTest())
    {
        // The result line is added before the count goes up, so RunsDone still holds the number of
        // earlier runs while it is made.
        test->AddResultLine();
        ++test->RunsDone;
    }
}

void RunAutoTestScene::Update()
{
    UpdateHud();
    // A stop request is not looked at here: the run plays to its end, and the start scene then
    // acts on the request.
    if (TheField == nullptr || !TheField->CanPause())
    {
        SceneManager::SwitchTo(&TheStartAutoTestScene());
    }
}

std::string RunAutoTestScene::StatusText()
{
    const AutoTest* test = CurrentAutoTest();
    if (test == nullptr)
    {
        return "";
    }
    const int32_t movesLeft = TheLevelDesc.MovesLeft();
    // Index and finished runs count from 0 and are shown from 1: index 0 of 3 tests with 4 of 10
    // runs done reads "Test 1/3 Run 5/10".
    std::string text = "Test " + std::to_string(AutoTestIndex + 1) + "/" +
                       std::to_string(AutoTestList.size()) + " Run " +
                       std::to_string(test->RunsDone + 1) + "/" + std::to_string(test->Runs) +
                       " Moves Left " + std::to_string(movesLeft) + " ";
    if (AutoTestForceStop)
    {
        text += "Force stop";
    }
    return text;
}

void RunAutoTestScene::Draw(const float* tint)
{
    // The scene is drawn first so that the two lines of text lie on top of it.
    GameScene::Draw(tint);
    Engine::FontManager::SetColor(0, kWhite);
    Engine::Font* font = Engine::FontManager::Current();
    if (font == nullptr || font->LineHeight <= 0.0f || TheField == nullptr)
    {
        return;
    }
    const float scale = CellSize * 0.4f / font->LineHeight;
    if (scale <= 0.0f)
    {
        return;
    }
    const Engine::Rect& field = TheField->FieldRect;
    font->DrawText(Engine::Utf8ToWide(StatusText()),
                   {(field.x0 + field.x1) / 2.0f, field.y1 - CellMargin / 2.0f}, scale, scale, true,
                   true, false);
    const MoveFinder* finder = Finder();
    const size_t moves = finder != nullptr ? finder->moves.size() : 0;
    font->DrawText(Engine::Utf8ToWide("Hints num: " + std::to_string(moves)),
                   {Engine::Graphics::ScreenWidth / 2.0f, 0.0f}, scale, scale, true, false, false);
}

void RunAutoTestScene::DrawUnder(const float*)
{
    // Enter clears DrawField, so the board stays hidden during a run unless the flag is set again
    // afterwards.
    if (DrawField && TheField != nullptr)
    {
        TheField->Draw();
    }
}

void RunAutoTestScene::OnTouchUp(float x, float y)
{
    const GUIElement* released = GUIButtonManager::Release(x, y);
    if (released != nullptr && released->ControlId == ControlId::Pause)
    {
        // Pause does not pause here but switches the stop request, so a second touch before the
        // run ends takes it back.
        AutoTestForceStop = !AutoTestForceStop;
    }
}

RunAutoTestScene& TheRunAutoTestScene()
{
    static RunAutoTestScene scene;
    return scene;
}
