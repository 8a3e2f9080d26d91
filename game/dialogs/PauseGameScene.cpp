/*
 * Runs the pause dialog of a level: resume, replay, back to the map, and the sound and music
 * switches. OnButton either closes the dialog, toggles a switch, or requests another scene and
 * then ends the level through EndLevel, which reports the reason to the statistics. The dialog
 * lies over a parent scene, and Leave takes that parent along when the player goes elsewhere.
 */
#include "game/dialogs/PauseGameScene.h"

#include "Engine/Strings/StringTable.h"
#include "game/board/LevelDesc.h"
#include "game/dialogs/DialogNames.h"
#include "game/dialogs/SelectBoosterScene.h"
#include "game/profile/Statistics.h"
#include "game/scenes/Button.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/values/ControlId.h"
#include "game/values/SceneId.h"

PauseGameScene::PauseGameScene() : DialogScene(SceneId::PauseGame)
{
    DescNames.push_back("common2");
    DescNames.push_back("pause");
    LayoutName = "scene_pause";
}

PauseGameScene& ThePauseGameScene()
{
    static PauseGameScene scene;
    return scene;
}

void PauseGameScene::Leave(bool returningToParent)
{
    // Taken before the base forgets it.
    BaseScene* parent = Parent;
    DialogScene::Leave(returningToParent);
    // Going back to the parent leaves it running. When another scene takes over, the parent has to
    // be left too, since the dialog stands between it and the switch.
    if (!returningToParent && parent != nullptr)
    {
        parent->Leave(false);
    }
}

void PauseGameScene::Draw(const float*)
{
    DrawControl(DialogNames::MountRibbon);
    DrawTextFitted(Engine::StringTable::Get("pause_header"), DialogNames::Header, true, false);
    GUIButtonManager::DrawSceneControls(this, 0);
}

void PauseGameScene::LayOutButtons(bool create)
{
    const Engine::Point none;
    if (create)
    {
        ResumeButton = CreateButtonWithText(ControlId::Play, PauseNames::Resume,
                                            PauseNames::ResumeHl, "", none);
        SetButtonTextures(ResumeButton, DialogNames::Green, DialogNames::GreenHl);
        ReplayButton =
            CreateButton(ControlId::Restart, PauseNames::Replay, PauseNames::ReplayHl, "", none);
        MapButton = CreateButton(ControlId::Map, PauseNames::Map, PauseNames::MapHl, "", none);
        SoundButton = CreateButton(ControlId::Sound, DialogNames::SoundToggle,
                                   DialogNames::SoundToggleHl, "", none);
        MusicButton = CreateButton(ControlId::Music, DialogNames::MusicToggle,
                                   DialogNames::MusicToggleHl, "", none);
        SetSoundButtonTextures(SoundButton);
        SetMusicButtonTextures(MusicButton);
    }
    // Placing and labelling are repeated on each pass, while creation and the pictures above are
    // done once.
    PlaceButton(ResumeButton, PauseNames::Resume, PauseNames::ResumeHl, none);
    SetButtonLabelFromKey(ResumeButton, "pause_resume", PauseNames::ResumeText,
                          PauseNames::ResumeHlText, 0, none);
    PlaceButton(ReplayButton, PauseNames::Replay, PauseNames::ReplayHl, none);
    PlaceButton(MapButton, PauseNames::Map, PauseNames::MapHl, none);
    PlaceButton(SoundButton, DialogNames::SoundToggle, DialogNames::SoundToggleHl, none);
    PlaceButton(MusicButton, DialogNames::MusicToggle, DialogNames::MusicToggleHl, none);
}

bool PauseGameScene::OnButton(GUIElement* clicked)
{
    // After ForgetButtons all the button pointers are null, so a null click would otherwise be
    // taken for resume.
    if (clicked == nullptr)
    {
        return false;
    }
    if (clicked == ResumeButton)
    {
        // Resuming reports no level end, because the same level goes on.
        OnBack();
    }
    else if (clicked == ReplayButton)
    {
        // Alchemy levels go straight to the loading scene; the other modes pass through the
        // booster selection first.
        if (TheLevelDesc.Mode == LevelMode::Alchemy)
        {
            // The loader is chosen before the switch, so the request is in place when the loading
            // scene takes over.
            SceneRequests::Current().SetLevelLoader();
            SceneManager::SwitchTo(SceneManager::Scene(SceneId::Loading));
        }
        else
        {
            SceneManager::SwitchTo(&TheSelectBoosterScene());
        }
        EndLevel(SessionRecord::EndRestart);
    }
    else if (clicked == MapButton)
    {
        SceneRequests::Current().SetMapLoader();
        SceneManager::SwitchTo(SceneManager::Scene(SceneId::Loading));
        EndLevel(SessionRecord::EndExitToMap);
    }
    else if (clicked == SoundButton)
    {
        ToggleSound(SoundButton);
    }
    else if (clicked == MusicButton)
    {
        ToggleMusic(MusicButton);
    }
    return false;
}

void PauseGameScene::EndLevel(int reason)
{
    // The reason must be in the record before OnLevelEnd is called, or the report would go out
    // with the previous value.
    TheLevelDesc.StatRecord.LevelEndReason = reason;
    TheStatistics().OnLevelEnd(false);
}

void PauseGameScene::ForgetButtons()
{
    ResumeButton = nullptr;
    ReplayButton = nullptr;
    MapButton = nullptr;
    SoundButton = nullptr;
    MusicButton = nullptr;
}

bool PauseGameScene::ClosesOnTouchOutside() const
{
    // A stray touch beside the panel must not resume the level.
    return false;
}
