// The timed sequence the map runs on every Enter: it waits for the decorations of a level just
// passed, lets the icon reveal run, walks the player's figure on, opens the clouds of a newly
// reached stage, shows the last-level marker, may ask for a rating and may start the next level
// by itself.
#include "game/map/MapScene.h"

#include "game/board/LevelDesc.h"
#include "game/profile/CrossPromo.h"
#include "game/profile/ProgressFunnel.h"
#include "game/profile/Settings.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"

#include <array>

namespace
{

constexpr int kLastState = 7;
// The timer each state starts with; -1: the state is left by another event, or never.
constexpr std::array<float, kLastState + 1> kStateTimers = {100.0f, -1.0f,  100.0f, 750.0f,
                                                            300.0f, 100.0f, 100.0f, -1.0f};

} // namespace

void MapScene::AdvanceSequence()
{
    if (SequenceState >= kLastState)
    {
        return;
    }
    ++SequenceState;
    SequenceTimer = kStateTimers[static_cast<size_t>(SequenceState)];
    RunSequenceStep();
}

void MapScene::RunSequenceStep()
{
    switch (SequenceState)
    {
    case 2:
        StartAvatarAnimations();
        OpenStageClouds();
        break;
    case 3:
        UpdatePlayerAvatarPath();
        break;
    case 4:
        ShowLastLevelMarker();
        Funnel::OnMapSequenceStep(PlayerAvatar.From);
        break;
    case 5:
        AskForRating();
        break;
    case 6:
        if (AutoOpen && ShouldStartNextLevel())
        {
            CurrentLevelId = PlayerAvatar.To;
            StartLevel();
        }
        break;
    default:
        break;
    }
}

void MapScene::AskForRating()
{
    if (DecorationWait > 0.0f || ZoomTime > 0.0f || ZoomStayTimer > 0.0f)
    {
        return;
    }
    if (!TheLevelDesc.IsFieldInWinState())
    {
        return;
    }
    const bool survey = Settings::ShouldAskSurvey(CurrentLevelId);
    const bool rate = Settings::ShouldAskRate(CurrentLevelId);
    if ((!survey && !rate) || !CrossPromo::RatePromptAllowed)
    {
        return;
    }
    SceneRequests::Current().AskRate(survey, this);
}

bool MapScene::ShouldStartNextLevel() const
{
    // Only a won level with somewhere to walk to starts the next one: a loss, a close on the
    // level end or the last level of the game leaves the player on the map.
    if (!PlayerAvatar.HasWalk() || !TheLevelDesc.IsFieldInWinState())
    {
        return false;
    }
    // Level 1 and alchemy levels come straight back to the map, so the level just played is
    // still the current one; otherwise the level end's next button set the next level.
    const bool skippedLevelEnd = CurrentLevelId == LevelId{1, LevelKind::Match3} ||
                                 CurrentLevelId.kind == LevelKind::Alchemy;
    return skippedLevelEnd || CurrentLevelId == PlayerAvatar.To;
}
