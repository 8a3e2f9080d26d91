// The map's input: a press on an open level, a drag that scrolls (with its fling), the buttons,
// and the start of the pressed level.
#include "game/map/MapScene.h"

#include "game/board/LevelDesc.h"
#include "game/map/LevelPack.h"
#include "game/profile/Analytics.h"
#include "game/profile/CrossPromo.h"
#include "game/profile/ProgressFunnel.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/values/ControlId.h"
#include "game/values/SceneId.h"

#include <cmath>

namespace
{
} // namespace

// While one of these timers runs, the map takes no presses, drags or level starts. OnTouchUp asks
// only after the buttons have had their release, so the resource buttons still work during a wait.
bool MapScene::InputWaits() const
{
    return DecorationWait > 0.0f || ZoomTime > 0.0f || ZoomStayTimer > 0.0f;
}

void MapScene::OnTouchDown(float x, float y)
{
    if (GUIButtonManager::Press(x, y) != nullptr || InputWaits())
    {
        return;
    }
    PressPoint = {x, y};
    // Set for a press anywhere on the map, also on no level: OnTouchMove scrolls only while it is
    // true.
    LevelPressed = true;
    FindPressedLevel(PressPoint);
    const bool inside = PressedStage >= 0 && static_cast<size_t>(PressedStage) < Stages.size();
    const LevelPack* pack = inside ? Stages[static_cast<size_t>(PressedStage)].Pack : nullptr;
    // The placeholder stage has no pack, so a press there ends up without a level, just like a
    // press on a locked one.
    if (pack == nullptr || !pack->IsOpen(PressedLevel))
    {
        PressedLevel = LevelId{};
    }
    Scroller.Begin(PressPoint);
}

// Only the vertical distance counts against the slop, so a sideways drag keeps an open level
// pressed.
void MapScene::OnTouchMove(float x, float y)
{
    if (GUIButtonManager::Move(x, y) != nullptr || InputWaits())
    {
        return;
    }
    // A small wobble keeps an open level pressed.
    if (PressedLevel.number != -1 && std::fabs(y - PressPoint.y) < kPressSlopPixels)
    {
        return;
    }
    if (!LevelPressed || (x == PressPoint.x && y == PressPoint.y))
    {
        return;
    }
    // PressPoint follows the finger, so each move adds only its own step: from 300 to 340 scrolls
    // by 40, then on to 350 by 10. Clearing the level and stage keeps OnTouchUp from starting a
    // level after a drag.
    ClampScroll(Scroll + (y - PressPoint.y));
    PressedLevel = LevelId{};
    PressedStage = -1;
    PressPoint = {x, y};
    Scroller.AddSample(PressPoint);
}

void MapScene::OnTouchUp(float x, float y)
{
    GUIElement* released = GUIButtonManager::Release(x, y);
    // The add buttons open the shop and the lives refill over the map.
    if (HandleResourceButtons(released))
    {
        LevelPressed = false;
        return;
    }
    if (InputWaits())
    {
        return;
    }
    if (released != nullptr)
    {
        OnButtonReleased(*released);
    }
    else
    {
        Scroller.End({x, y});
    }
    const bool inside = PressedStage >= 0 && static_cast<size_t>(PressedStage) < Stages.size();
    const LevelPack* pack = inside ? Stages[static_cast<size_t>(PressedStage)].Pack : nullptr;
    if (LevelPressed && pack != nullptr && pack->IsOpen(PressedLevel))
    {
        OnLevelReleased();
    }
    LevelPressed = false;
}

void MapScene::OnButtonReleased(const GUIElement& released)
{
    // The messages and social buttons are never visible here.
    if (&released == SettingsButton)
    {
        SceneManager::OpenDialog(SceneManager::Scene(SceneId::Settings), this);
        return;
    }
    if (&released == ExitButton)
    {
        SceneManager::OpenDialog(SceneManager::Scene(SceneId::QuitGame), this);
        return;
    }
    // The button's position in SideButtons is the item index that CrossPromo gets, so the order of
    // the array matters.
    for (size_t i = 0; i < SideButtons.size(); ++i)
    {
        if (&released == SideButtons[i])
        {
            CrossPromo::OpenItem(i);
        }
    }
}

void MapScene::OnLevelReleased()
{
    // Comics leave before CurrentLevelId is touched, so the current level stays what it was.
    if (PressedLevel.kind == LevelKind::Comics)
    {
        Analytics::OnControlPressed(SceneId::Map, ControlId::Comics);
        SceneManager::SwitchTo(SceneManager::Scene(SceneId::Comics));
        return;
    }
    // StartLevel reads CurrentLevelId, so it has to be set first.
    CurrentLevelId = PressedLevel;
    StartLevel();
    if (TheLevelDesc.Mode == LevelMode::Alchemy)
    {
        GameSounds::PlayMapSound(GameSounds::MapSound::StartAlchemyLevel);
    }
    else
    {
        GameSounds::PlayUiSound(GameSounds::EffectSound::Click);
    }
    Analytics::OnControlPressed(SceneId::Map, ControlId::Level);
    Funnel::OnMapLevelPressed(CurrentLevelId);
}

// Reached from a tap and from the map sequence. Alchemy levels zoom in over the map, the first
// match-3 level goes straight to loading, and the others pass through the booster choice.
void MapScene::StartLevel()
{
    // State 6 of the sequence tests this flag, so clearing it keeps the sequence from starting a
    // level on top of this one.
    AutoOpen = false;
    SceneRequests::Current().PrepareLevel(CurrentLevelId);
    if (TheLevelDesc.Mode == LevelMode::Alchemy)
    {
        // The camera zooms into the icon while the level loads; the map stays underneath.
        SceneRequests::Current().StartAlchemyLevel(GetLevelPosition(CurrentLevelId), this);
        return;
    }
    if (CurrentLevelId != LevelId{1, LevelKind::Match3})
    {
        SceneManager::SwitchTo(SceneManager::Scene(SceneId::SelectBooster));
        return;
    }
    LoadLevel();
}

void MapScene::LoadLevel()
{
    // The loader is chosen before the switch, so it is in place when the Loading scene takes over.
    SceneRequests::Current().SetLevelLoaderWithTextures();
    SceneManager::SwitchTo(SceneManager::Scene(SceneId::Loading));
}
