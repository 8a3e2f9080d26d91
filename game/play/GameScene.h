#pragma once

#include "game/board/GoalPanel.h"
#include "game/scenes/BaseScene.h"
#include "game/values/LevelId.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine
{
class Texture;
struct GlyphQuad;
} // namespace Engine

class Button;
class GUIElement;
class ScoreControl;
class TimePartButton;

// What the game scene hands to the map when a level ends. The map connects these; an unconnected
// link is skipped.
struct GameSceneLinks
{
    // The avatar's walk on the map from one level to another (the same level: no walk).
    std::function<void(const LevelId& from, const LevelId& to)> SetPlayerAvatarPath;
    // The level passed for the first time, for the map's post-level decorations.
    std::function<void(const LevelId& level)> SetPassedLevel;
    // The last open level as it was before the pass.
    std::function<void(const LevelId& level)> SetOpenedLevel;
};

// The scene in which a level is played. It does not own the board: the level loader makes
// TheField before the scene is entered. The scene draws the field under the effect layers and its
// HUD over them, routes the mouse to its buttons and then to the field, moves on when the field
// reports the level over, and does the level's bookkeeping whenever it leaves.
class GameScene : public BaseScene
{
public:
    struct ActionButtonEntry
    {
        int ActionId = 0;
        TimePartButton* Button = nullptr;
        int SlotIndex = 0;
    };

    GameScene();

    void Enter() override;
    void Leave(bool returningToParent) override;
    void Show() override;
    // Forgets every button and the score display, once the GUI registry has freed them.
    void ForgetControls();
    void DestroyControls() override;
    void Update() override;
    void Draw(const float* tint) override;
    void DrawUnder(const float* tint) override;
    void OnTouchDown(float x, float y) override;
    void OnTouchMove(float x, float y) override;
    void OnTouchUp(float x, float y) override;
    void OnTouchCancel() override;
    bool OnBack() override;
    void Reload() override;
    void BindTextures() override;
    void ReleaseTextures() override;
    void OnAppExit() override;
    void CreateControls() override;
    // What CreateControls does once no dialog lies over the scene; a new window size places the
    // buttons of a level under a dialog with it, as the dialog shows it at a fresh start.
    void CreateOrPlaceControls();
    Engine::Point GetCenter() override;
    float GetLayoutScale() override;
    Engine::Point GetDiamondsBarOffset() override;

    // The start of a level that automatic runs share: the counters, the flags and the music.
    void BeginLevel();
    // Deletes every GUI element and forgets the scene's, so the next level makes its own.
    void ReleaseControls();
    // The task-panel animation has ended (or another animation cut it short): what waited for it
    // runs.
    void FinishPanelAnimation(bool completed);
    // Centres the new field and places the decals, before the field loads its level: at the
    // screen's centre with the window's cells, the HUD not yet shown.
    void CenterField();
    // The same, and with besideHud where the HUD shows (Reload): a board reaching under a mount
    // moves beside it (FitFieldBesideHud).
    void PlaceField(bool besideHud);
    // The screen between the HUD's two mounts, where the board must lie.
    Engine::Rect FieldArea();
    // Where the board at the screen centre would reach under a mount, it moves to the middle of
    // the field area and the cell size shrinks so that it fits there. The smaller size holds
    // only while the level is the current scene: a dialog over it and every later scene have
    // the window's.
    void FitFieldBesideHud(Engine::Point& centre);
    // The per-frame part shared with the derived scenes.
    void UpdateHud();
    // The level's bookkeeping, run on every Leave.
    void FinishLevel();
    // Once per level: a try for the pack and, once lives are unlocked, a life.
    void TakeLife();

    // Where the level goes once it is over: the loading scene (towards the map) or the level-end
    // scene.
    static bool LevelOverGoesToMap();
    // Whether the level counts as finished for the bookkeeping.
    static bool IsLevelFinished();
    // The stars of the level as finished, which the star achievements read: those of its score
    // (a win raised to the first threshold already) when the field won, else 0.
    static int32_t StarsOfFinishedLevel();
    // The track of the n-th level entered in this run (from 1).
    static std::string GameplayMusicName(int levelCount);

    // The HUD.
    void DrawHud();
    void DrawMounts();
    static void DrawTexturedQuads(Engine::Texture* texture, std::vector<Engine::GlyphQuad>& quads);
    void DrawMovesTimePanel();
    void LayoutGoals();
    void DrawChainTaskHint();
    void DrawScoreBar();
    void GetScoreDigitRects(std::vector<Engine::Rect>& out);
    void UpdateLayoutOffset();
    Engine::Rect FindGoalMount(int index, bool withOffset);
    Engine::Rect GetGoalMountRect(int index);
    Engine::Point GetStarPoint(int star);
    Engine::Point GetGoalPoint(int dropKind);
    // The rect of a HUD control: the layout animation's slot at the current layout offset when
    // there is one, else the static rect.
    Engine::Rect HudRect(const std::string& name) const;
    void ComputeHudOffset();

    // The in-level actions and the tutorial's locks and overlay.
    // Whether the action is offered in this level: unlocked, and of the level's mode (8 and 9
    // in alchemy levels, 3 to 7 otherwise).
    static bool IsActionAvailable(int action);
    static int CountAvailableActions();
    void CreateActionButtons();
    void UpdateActionButtons();
    void DrawActionButtons();
    void OnActionButton(int action);
    void DrawApplyIcon();
    // The elapsed part of the action's refill; 1 while the current tutorial step asks for it.
    static float ActionFraction(int action);
    // Releases a pressed button that the field's state or the current tutorial step locks.
    void ApplyTutorialLocks(GUIElement* pressed);
    // The highlight control of the current step and its offset; the name stays empty when the
    // step highlights no button.
    void GetButtonTutorialHighlight(std::string& name, Engine::Point& offset);
    // What the tutorial overlay leaves clear and what it dims.
    struct TutorialHints
    {
        // The highlight's control, empty for none, and where it is drawn.
        std::string highlight;
        Engine::Rect highlightRect;
        Engine::Rect fieldRegion;
        // The moves or time panel, clear in a moves-or-time step.
        Engine::Rect moves;
        bool showsMoves = false;
        std::vector<Engine::Rect> dimmed;
    };
    // The field region stays clear only under the step's own picture of the field.
    void LayoutTutorialHints(bool fieldPicture, TutorialHints& out);
    void DrawTutorialHints();
    // The count or refill countdown shown on the action's button; empty for none.
    static std::u16string ActionCountText(int action);

    // The alchemy panel: its geometry mapped from the layout's design field onto the field, and
    // the darkening and popups over the HUD.
    void LayoutAlchemyPanel();
    void DrawAlchemyOverlay();

    // The level-goal presentation.
    void DrawLevelGoalIntro();
    void LayoutLevelStartGoals(Engine::SpineAnimation* character, const Engine::Point& point);
    void FlyGoalIcons();
    // The rect of a presentation control: the character's slot at the point, else the static
    // control.
    Engine::Rect LevelGoalRect(Engine::SpineAnimation* character, const std::string& name,
                               const Engine::Point& point) const;
    static std::string LevelGoalHeaderKey();

    Button* PauseButton = nullptr;
    Button* ApplyButton = nullptr;
    Button* CancelButton = nullptr;
    Button* AlchemyLogButton = nullptr;
    ScoreControl* Score = nullptr;
    GoalPanel HudGoals;
    GoalPanel LevelStartGoals;
    std::vector<ActionButtonEntry> ActionButtons;
    bool GoalSoundPending = false;
    bool LifeNotYetTaken = false;
    bool HudShown = true;
    Engine::Point HudOffset;
    // The cell size the field was last laid out at; it is drawn at it under a dialog too.
    float FieldCellSize = 0.0f;
    // The task-panel animation on the layout animation's track and what runs when it ends.
    std::string PanelAnimation;
    void (*PanelThen)() = nullptr;

    static GameSceneLinks Links;
    // Levels entered in this run, choosing the gameplay track.
    static int MusicCounter;
};

GameScene& TheGameScene();
