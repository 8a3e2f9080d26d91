/*
 * Runs one level on screen from entry to exit. Enter shows the layout and resets the per-level
 * state; each frame UpdateHud advances TheLevelDesc, charges the try, sets button visibility and
 * plays the task panel's animations, after which Update switches scene once the field can no
 * longer pause. DrawUnder paints the field and Draw the HUD over it, both at the cell size
 * PlaceField recorded. Touches go to the buttons first and then to the field as well. Leave tears
 * the scene down and books the result through FinishLevel, which reads TheField, TheLevelDesc and
 * CurrentLevelId, so these must still describe the level being left.
 */
#include "game/play/GameScene.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/Saturating.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Sound/SoundHost.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/play/AlchemyField.h"
#include "game/play/AlchemyLogScene.h"
#include "game/play/Tutorial.h"
#include "game/play/Tutorials.h"
#include "game/profile/Analytics.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/GameNotifications.h"
#include "game/profile/GameSignal.h"
#include "game/profile/LivesRefillTimer.h"
#include "game/profile/Players.h"
#include "game/profile/ProgressFunnel.h"
#include "game/profile/RfmData.h"
#include "game/profile/Settings.h"
#include "game/profile/Statistics.h"
#include "game/profile/achievements/AchievementManager.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/scenes/TimePartButton.h"
#include "game/values/CellSize.h"
#include "game/values/GameplaySettings.h"
#include "game/values/LevelProgress.h"
#include "game/values/SceneId.h"

#include <algorithm>
#include <cmath>

GameSceneLinks GameScene::Links;
// Static, so it counts on from level to level: the first level plays the odd track, the second the
// even one, and so on.
int GameScene::MusicCounter = 1;

namespace
{

constexpr int kLivesFullNotification = 0;

// Without a field the level counts as not won, so FinishLevel then books no pass, stars or life.
bool FieldWon()
{
    return TheField != nullptr && TheField->IsWinState();
}

// The scene's links are optional hooks: an empty one is skipped, so callers need no check of their
// own.
template <typename Link, typename... Args> void Call(const Link& link, Args&&... args)
{
    if (link)
    {
        link(std::forward<Args>(args)...);
    }
}

// Last step of a task's completion: UpdateHud moves the window state from 2 to 3 when the
// animation starts, and this moves the index on and sets 4 when it ends.
void CompleteTaskShown()
{
    ++TheLevelDesc.TaskWindowIndex;
    TheLevelDesc.TaskWindowState = 4;
}

// Plays a task-panel animation on the layout animation; when it completes the scene goes back to
// "active" and `then` (if any) runs. Without the layout animation (or that animation) there is
// nothing to wait for and `then` runs at once.
void PlayThen(GameScene& scene, const std::string& name, void (*then)())
{
    scene.PlayLayoutAnimation({name, 0.0f, false});
    Engine::SpineAnimation* layout = scene.LayoutAnimation;
    if (layout == nullptr || !layout->playing)
    {
        if (then != nullptr)
        {
            then();
        }
        return;
    }
    // Recorded only after the animation has started. UpdateHud compares this name with the track's
    // current one to notice that something else has replaced it.
    scene.PanelAnimation = name;
    scene.PanelThen = then;
    // The lambda captures nothing, so the scene travels through the user pointer and must outlive
    // the animation; TheGameScene's static instance does.
    layout->completionCallback = [](Engine::SpineAnimation&, void* user)
    { static_cast<GameScene*>(user)->FinishPanelAnimation(true); };
    layout->completionUser = &scene;
}

// Whether the scene lies under the current scene, however many dialogs lie between.
bool UnderCurrentScene(const BaseScene& scene)
{
    constexpr int kMostDialogs = 8;
    // The search starts at the current scene's parent, so the current scene itself gives false.
    // With a pause dialog opened over the level, the first step already finds it.
    const BaseScene* under =
        SceneManager::CurrentScene != nullptr ? SceneManager::CurrentScene->Parent : nullptr;
    // The depth limit ends the walk even if the parent links form a ring.
    for (int depth = 0; under != nullptr && depth < kMostDialogs; ++depth)
    {
        if (under == &scene)
        {
            return true;
        }
        under = under->Parent;
    }
    return false;
}

// While the level lies under a dialog, CellSize is the window's: the level is drawn at the cell
// size its field was laid out at.
class FieldCellsForDrawing
{
public:
    // The answer is kept from construction, so the destructor undoes the narrowing exactly when
    // this object made it, even if the current scene changes in between.
    explicit FieldCellsForDrawing(const GameScene& scene) : underDialog_(UnderCurrentScene(scene))
    {
        if (underDialog_)
        {
            NarrowCellSize(scene.FieldCellSize);
        }
    }
    ~FieldCellsForDrawing()
    {
        if (underDialog_)
        {
            RestoreCellSize();
        }
    }
    // A copy would restore the cell size a second time, possibly while the original still needs it
    // narrowed.
    FieldCellsForDrawing(const FieldCellsForDrawing&) = delete;
    FieldCellsForDrawing& operator=(const FieldCellsForDrawing&) = delete;

private:
    bool underDialog_;
};

} // namespace

GameScene::GameScene() : BaseScene(SceneId::Game)
{
    DescNames.push_back("gamescene");
    DescNames.push_back("levelgoal");
    DescNames.push_back("common2");
    DescNames.push_back("alchemy");
    DescNames.push_back("resources");
    LayoutName = "scene_gamescene";
}

// Built on the first call and then shared, so per-level state survives from one level to the next
// unless BeginLevel or Leave resets it.
GameScene& TheGameScene()
{
    static GameScene scene;
    return scene;
}

// ---- Lifecycle ----

void GameScene::Enter()
{
    Show();
    Players::UpdateLevel(Players::UserId(), LevelId::ToFileName(CurrentLevelId));
    Tutorials::Start(CurrentLevelId);
    BeginLevel();
}

void GameScene::BeginLevel()
{
    // A panel animation left over from the previous level must not run its follow-up here, where
    // it would advance the new level's task window.
    PanelThen = nullptr;
    PanelAnimation.clear();
    Engine::SaturatingIncrement(TheStatistics().LevelsStarted);
    // Spin prices restart with every level.
    SceneRequests::Current().ResetWheelSpins();
    GoalSoundPending = true;
    // Re-arms TakeLife, which charges at most once until the next BeginLevel.
    LifeNotYetTaken = true;

    const std::string track = GameplayMusicName(MusicCounter++);
    SoundHost::LoadMusic(track);
    const auto handle = SoundHost::Musics.find(track);
    // The track is looked up after loading; if it has no entry, nothing is started.
    if (handle != SoundHost::Musics.end())
    {
        SoundHost::PlayMusic(handle->second, false);
    }
}

std::string GameScene::GameplayMusicName(int levelCount)
{
    // Odd counts give the first track and even ones the second: 1 gives music_gameplay1, 2 gives
    // music_gameplay2, 3 gives music_gameplay1 again.
    return levelCount % 2 != 0 ? "music_gameplay1.ogg" : "music_gameplay2.ogg";
}

void GameScene::Leave(bool)
{
    GameAnimations::StopTutorialCharacter();
    ReleaseLayoutAnimation();
    DestroyControls();
    RequestedState = StateInactive;
    Parent = nullptr;
    for (const auto& instance : Engine::AnimationCache::Instances)
    {
        // Instances marked to be kept play on into the next scene, such as the finished alchemy
        // level's glow and its carried elements.
        if (!instance->keepAcrossScenes)
        {
            instance->Stop();
        }
    }
    FinishLevel();
    ReleaseControls();
}

void GameScene::FinishPanelAnimation(bool completed)
{
    // The follow-up is taken out and both fields cleared before it runs, so it can start another
    // panel animation without having that one's state wiped here.
    void (*then)() = PanelThen;
    PanelThen = nullptr;
    PanelAnimation.clear();
    // Cut short, the track belongs to what replaced it.
    if (completed)
    {
        PlayLayoutAnimation({"active", 0.0f, true});
    }
    if (then != nullptr)
    {
        then();
    }
}

void GameScene::ReleaseControls()
{
    GUIButtonManager::DestroyAll();
    // The pointers are cleared together with the controls, since OnTouchUp and UpdateHud would
    // otherwise go on using destroyed buttons.
    ForgetControls();
}

void GameScene::ForgetControls()
{
    PauseButton = nullptr;
    ApplyButton = nullptr;
    CancelButton = nullptr;
    AlchemyLogButton = nullptr;
    Score = nullptr;
    ActionButtons.clear();
}

void GameScene::Show()
{
    BaseScene::Show();
    Reload();
    ControlsCreated = true;
}

void GameScene::DestroyControls()
{
    ControlsCreated = false;
    // A dialog opens over the level, or the level is left: the board's smaller cells are its
    // own.
    RestoreCellSize();
}

void GameScene::Reload()
{
    ReloadPending = true;
    Layout(false);
    if (TheField == nullptr)
    {
        return;
    }
    // Fits the field beside the HUD, so Layout has to run first to place the HUD for the new
    // window size.
    PlaceField(true);
    TheField->OnResume();
    // A new window size reaches every scene; only the current level keeps the narrowed cells.
    if (SceneManager::CurrentScene != this)
    {
        RestoreCellSize();
    }
}

void GameScene::CenterField()
{
    // Puts the field in the middle of the window at the full cell size, ignoring the HUD.
    PlaceField(false);
}

void GameScene::PlaceField(bool besideHud)
{
    Engine::Point centre{Engine::Graphics::ScreenWidth / 2.0f,
                         Engine::Graphics::ScreenHeight / 2.0f};
    // From the window's cell size: a narrowing for an earlier layout no longer holds.
    RestoreCellSize();
    if (besideHud)
    {
        FitFieldBesideHud(centre);
    }
    // Remembered after any fitting, because drawing under a dialog needs this size again once
    // CellSize is back to the window's.
    FieldCellSize = CellSize;
    if (TheField != nullptr)
    {
        TheField->SetCenter(centre);
    }
    LayoutAlchemyPanel();
    TheLevelDesc.PlaceDecals(centre);
}

void GameScene::BindTextures()
{
    BaseScene::BindTextures();
}

void GameScene::ReleaseTextures()
{
}

void GameScene::OnAppExit()
{
    if (TheField != nullptr)
    {
        TheField->CancelInput();
    }
}

Engine::Point GameScene::GetCenter()
{
    return {Engine::Graphics::ScreenWidth * 0.5f, Engine::Graphics::ScreenHeight * 0.5f};
}

float GameScene::GetLayoutScale()
{
    const float width = Engine::Graphics::ScreenWidth;
    const float height = Engine::Graphics::ScreenHeight;
    // Portrait and square windows give 1, landscape ones height over width: 800 by 600 gives 0.75.
    return height > width ? 1.0f : height / width;
}

Engine::Point GameScene::GetDiamondsBarOffset()
{
    // The offset starts at the right edge of the window. In portrait it also moves down by the
    // height of the upper mount, so a mount from y 0 to 90 gives 90; in landscape y stays 0.
    Engine::Point offset{Engine::Graphics::ScreenWidth, 0.0f};
    if (Engine::Graphics::ScreenHeight > Engine::Graphics::ScreenWidth)
    {
        const Engine::Rect mount = HudRect("mount_up");
        offset.y += std::fabs(mount.y0 - mount.y1);
    }
    return offset;
}

// ---- The frame ----

void GameScene::Update()
{
    UpdateHud();
    // A field that can still pause is still in play. The pending-scene check keeps the switch from
    // being requested again in the frames before it happens.
    if (TheField == nullptr || TheField->CanPause() || SceneManager::PendingScene != nullptr)
    {
        return;
    }
    if (LevelOverGoesToMap())
    {
        SceneManager::SwitchTo(SceneManager::Scene(SceneId::Loading));
        SceneRequests::Current().SetMapLoader();
        return;
    }
    SceneManager::SwitchTo(SceneManager::Scene(SceneId::LevelEnd));
}

bool GameScene::LevelOverGoesToMap()
{
    // Alchemy levels skip the level-end scene, won or lost. Match-3 level 1 skips it only when
    // won; a loss there still opens it.
    return CurrentLevelId.kind == LevelKind::Alchemy ||
           (FieldWon() && CurrentLevelId == LevelId{1, LevelKind::Match3});
}

void GameScene::UpdateHud()
{
    // Sampled before the update so that the frame in which the first move is used can be
    // recognised: leaving a level without a move or an applied booster costs nothing.
    const bool noMoveYet = TheLevelDesc.MovesUsed() == 0;
    TheLevelDesc.Update();
    if (noMoveYet && TheLevelDesc.MovesUsed() != 0)
    {
        TakeLife();
    }
    CreateControls();
    if (State != RequestedState)
    {
        SetState(RequestedState);
    }
    if (FadeTimer > 0.0f)
    {
        // Clamped at zero: 10 ms left and a 16 ms frame give 0, not -6.
        FadeTimer = std::max(0.0f, FadeTimer - Engine::FrameDeltaMs);
    }

    QSField* board = ChainBoard();
    const bool targeting = board != nullptr && board->State == QSField::BoosterTarget;
    if (CancelButton != nullptr)
    {
        CancelButton->Visible = targeting;
    }
    if (ApplyButton != nullptr)
    {
        // Cancel shows during the whole booster targeting, but Apply only once the field accepts
        // the booster.
        ApplyButton->Visible = targeting && TheField->CanApplyBooster();
    }
    UpdateActionButtons();

    // The task panel's animations take the layout animation's track. One that another animation
    // replaced (a state change, a dialog's return) ends now, so the window still moves on.
    if (!PanelAnimation.empty() && (LayoutAnimation == nullptr ||
                                    LayoutAnimation->GetCurrentAnimationName() != PanelAnimation))
    {
        FinishPanelAnimation(false);
    }
    // They play one at a time, and not while the scene activates: the activation would never end
    // and the scene could never leave (automatic runs reach the task state at once).
    if (!PanelAnimation.empty() || (State == StateActivate && LayoutAnimation != nullptr))
    {
        return;
    }
    if (TheLevelDesc.TaskWindowState == 2)
    {
        // The name is built from the level's state: with a required score and no hidden tasks left
        // it becomes "complete_task2_mt", with neither condition met it stays "complete_task".
        std::string name = "complete_task";
        if (TheLevelDesc.ScoreRequired)
        {
            name += "2";
        }
        if (TheLevelDesc.CountHiddenTasks() == 0)
        {
            name += "_mt";
        }
        // Set before PlayThen, which may run CompleteTaskShown at once; setting 3 afterwards would
        // overwrite its 4. It also keeps the next frame from starting the animation again.
        TheLevelDesc.TaskWindowState = 3;
        PlayThen(*this, name, CompleteTaskShown);
    }
    // The panel is checked again because the completion above may just have started. The count
    // then stays at 1 and the introduction plays in a later frame; moving it to 2 makes it play
    // once.
    if (PanelAnimation.empty() && board != nullptr && board->TasksIntroCount == 1)
    {
        board->TasksIntroCount = 2;
        PlayThen(*this, "more_tasks_activate", nullptr);
    }
}

void GameScene::Draw(const float*)
{
    // Holds the field's cell size until the end of the function, so everything drawn below matches
    // the board beneath it.
    const FieldCellsForDrawing cells(*this);
    if (HudShown)
    {
        DrawHud();
    }
    GUIButtonManager::DrawSceneControls(this, 0);
    QSField* board = ChainBoard();
    if (HudShown && (board == nullptr || board->State != QSField::BoosterTarget))
    {
        DrawActionButtons();
    }
    if (GoalSoundPending && TheField != nullptr && TheField->IsIntroState())
    {
        const char* sound = TheLevelDesc.Mode == LevelMode::Alchemy ? "alch_level_start1.ogg"
                                                                    : "m3_show_level_goal.ogg";
        SoundHost::LoadSound(sound);
        SoundHost::PlaySound(sound);
    }
    else if (HudShown && TheField != nullptr && TheField->IsGoalState())
    {
        DrawLevelGoalIntro();
    }
    DrawTutorialHints();
    if (!Tutorials::LevelFailTutorialRunning && TheField != nullptr)
    {
        DrawTutorialText(Tutorials::GetCenter(), TheField->GetTutorialText());
    }
    DrawAlchemyOverlay();
    // Cleared after the first drawn frame whether or not the sound played, so a field that enters
    // its intro later stays without it.
    GoalSoundPending = false;
}

void GameScene::DrawUnder(const float*)
{
    const FieldCellsForDrawing cells(*this);
    if (TheField != nullptr)
    {
        TheField->Draw();
    }
}

// ---- Input: the buttons first, then the field ----

void GameScene::OnTouchDown(float x, float y)
{
    // The field below receives the touch even when a button took it; the same holds for moves and
    // releases.
    ApplyTutorialLocks(GUIButtonManager::Press(x, y));
    if (TheField != nullptr)
    {
        TheField->OnTouchDown(x, y);
    }
}

void GameScene::OnTouchMove(float x, float y)
{
    GUIButtonManager::Move(x, y);
    if (TheField != nullptr)
    {
        TheField->OnTouchMove(x, y);
    }
}

void GameScene::OnTouchUp(float x, float y)
{
    GUIElement* clicked = GUIButtonManager::Release(x, y);
    // The null check matters in each of these comparisons: a release over no button gives null,
    // which would equal a button pointer that is not set.
    if (clicked != nullptr && clicked == PauseButton)
    {
        OnBack();
    }
    else if (clicked != nullptr && clicked == AlchemyLogButton)
    {
        const Tutorial* step = Tutorials::CurrentStep();
        if (step != nullptr && !step->LocksAlchemyLogButton())
        {
            // The action is reported before NextStep, so it carries the index of the step that was
            // just completed.
            Funnel::OnTutorialAction(Tutorials::CurrentStepIndex(),
                                     LevelId::FromName(TheLevelDesc.LevelPath));
            Tutorials::NextStep();
            if (AlchemyField* alchemy = GetAlchemyField())
            {
                alchemy->ShowCurrentTutorialText();
            }
        }
        SceneManager::OpenDialog(&TheAlchemyLogScene(), this);
    }
    else if (clicked != nullptr && clicked == ApplyButton)
    {
        if (TheField != nullptr && TheField->CanApplyBooster())
        {
            TheField->ApplyBooster();
            // Applying a booster counts as playing the level, so the try is charged even before
            // the first move. A later move finds it already taken.
            TakeLife();
        }
    }
    else if (clicked != nullptr && clicked == CancelButton)
    {
        if (TheField != nullptr)
        {
            TheField->SkipState();
        }
    }
    else
    {
        for (const ActionButtonEntry& entry : ActionButtons)
        {
            if (clicked != nullptr && clicked == entry.Button)
            {
                OnActionButton(entry.ActionId);
            }
        }
    }
    if (TheField != nullptr)
    {
        TheField->OnTouchUp(x, y);
    }
}

void GameScene::OnTouchCancel()
{
    if (TheField != nullptr)
    {
        TheField->CancelTouch();
    }
}

bool GameScene::OnBack()
{
    // Any moment of the level pauses but the run into a met goal's win: leaving from there
    // would book the reached win as not won.
    if (TheField == nullptr || TheField->RunsIntoWin())
    {
        return false;
    }
    SceneManager::OpenDialog(SceneManager::Scene(SceneId::PauseGame), this);
    return true;
}

// ---- The level's bookkeeping ----

int32_t GameScene::StarsOfFinishedLevel()
{
    // A lost level earns no stars, whatever its score: the packs record none for it either.
    if (TheField == nullptr || !TheField->IsWinState())
    {
        return 0;
    }
    return TheLevelDesc.Stars(TheLevelDesc.Score);
}

bool GameScene::IsLevelFinished()
{
    const LevelDesc& level = TheLevelDesc;
    // Without a real move limit the level is finished once the goal is reached. With one, it is
    // finished only when the moves or time have run out, so leaving earlier books no result.
    if (!level.HasRealMoveLimit())
    {
        return level.IsGoalReached();
    }
    return !level.HasMovesOrTimeLeft();
}

void GameScene::TakeLife()
{
    if (!LifeNotYetTaken)
    {
        return;
    }
    LevelProgress& progress = LevelProgress::Current();
    // Tries are counted in every mode, while the life below is charged only outside alchemy and
    // once enough alchemy levels have been passed.
    progress.AddTry(CurrentLevelId);
    if (TheLevelDesc.Mode != LevelMode::Alchemy &&
        progress.LastPassedAlchemyLevel() >= GameplaySettings::LivesUnlockedLevel)
    {
        // The purse stops at zero: 3 becomes 2, and 0 stays 0.
        Settings::Money[Settings::LivesPurse] =
            std::max(Settings::Money[Settings::LivesPurse] - 1, 0);
        Engine::SaturatingIncrement(TheStatistics().MoneySpent[Settings::LivesPurse]);
        LivesRefillTimer& timer = TheLivesRefillTimer();
        // The refill clock starts only if it is not running, so losing a second life does not
        // throw away the time already waited for the first.
        if (timer.Time <= 0)
        {
            timer.Time = timer.Now;
        }
        // Scheduled after the purse and the clock have changed, since the time until the lives are
        // full is asked from the timer at this point.
        TheGameNotifications().Schedule(kLivesFullNotification, timer.SecondsUntilFull());
    }
    Settings::Save();
    LifeNotYetTaken = false;
}

void GameScene::FinishLevel()
{
    const LevelId level = CurrentLevelId;
    // The avatar is first told to stay on this level; a win with a next level replaces the path
    // further down.
    Call(Links.SetPlayerAvatarPath, level, level);
    const std::string fileName = LevelId::ToFileName(level);

    if (IsLevelFinished())
    {
        if (FieldWon())
        {
            // A win is worth at least the completion score, raised before stars and best score are
            // taken from it: 800 points with a completion score of 1000 are booked as 1000.
            TheLevelDesc.Score = std::max(TheLevelDesc.Score, TheLevelDesc.CompleteScore);
        }
        const int32_t stars = TheLevelDesc.Stars(TheLevelDesc.Score);
        if (FieldWon())
        {
            LevelProgress& progress = LevelProgress::Current();
            // Read before AdvanceAfterPass can move it, because the link below needs the level
            // that was open before this win.
            const LevelId lastOpen = progress.LastOpenLevel();
            // Asked before the win is recorded, so replaying a passed level reports neither a
            // level end nor a new pass.
            if (!progress.IsPassed(level))
            {
                Analytics::OnLevelEnd(level, progress.Tries(level), RfmData::HasPaid());
                Call(Links.SetPassedLevel, level);
            }
            progress.SetStars(level, stars);
            const LevelId opened = progress.AdvanceAfterPass(level);
            Call(Links.SetOpenedLevel, lastOpen);

            const std::string player = Players::UserId();
            if (progress.SetBestScore(player, fileName, TheLevelDesc.Score))
            {
                // A failed save keeps the old file; the table is written again next time.
                static_cast<void>(progress.SaveScores());
            }
            // A number of -1 means there is no such level, here and for the next level below.
            if (opened.number != -1)
            {
                Players::UpdateLevel(player, LevelId::ToFileName(opened));
            }
            BoosterHost::UpdateTimers();

            // A win gives a life back, up to the maximum: with a maximum of 5, 4 becomes 5 and 5
            // stays, with no gain reported.
            if (Settings::Money[Settings::LivesPurse] < GameplaySettings::LivesMaxValue)
            {
                ++Settings::Money[Settings::LivesPurse];
                Engine::SaturatingIncrement(TheStatistics().MoneyEarned[Settings::LivesPurse]);
                Analytics::OnResourceGained(Settings::LivesPurse, 1,
                                            static_cast<int>(GainReason::Level),
                                            level.number != -1 ? level : lastOpen);
            }
            const LevelId next = progress.NextLevel(level);
            if (next.number != -1)
            {
                Call(Links.SetPlayerAvatarPath, level, next);
            }
            SceneRequests::Current().SetMapLoader();
        }
    }

    // From here on everything runs for unfinished and lost levels too.
    LevelCompletedSignal.Fire();
    AchievementManager::SaveProgress();
    Settings::FirstLaunch = false;
    // A negative count is left alone, so it never climbs back to zero; the survey count follows
    // the same rule.
    if (Settings::RateCount >= 0)
    {
        Engine::SaturatingIncrement(Settings::RateCount);
    }
    if (Settings::SurveyCount >= 0)
    {
        Engine::SaturatingIncrement(Settings::SurveyCount);
    }
    Engine::SaturatingIncrement(Settings::NotificationRequestCounter);
    Engine::SaturatingIncrement(Settings::FacebookRequestCounter);
    // Saved last, so that the purse and the counters changed above are written together.
    Settings::Save();
    TheStatistics().Save();
}
