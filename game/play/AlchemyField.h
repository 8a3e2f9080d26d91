#pragma once
// The play field of alchemy levels: the pieces of each task on the spots of the panel that the
// game scene lays out, and a timed state machine of 23 states that shows the level goal, feeds
// each task's start elements onto the panel, waits for the player and ends the level.

#include "Engine/Core/Geometry.h"
#include "game/board/BaseField.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Texture;
} // namespace Engine

class AlchemyElement;
struct AlchemyReaction;

class AlchemyField : public BaseField
{
public:
    enum State : int32_t
    {
        Intro = 0,
        Waiting = 1,
        LevelGoal = 2,
        GoalLeft = 3,
        TaskIntro = 4,
        ShowPieces = 5,
        Settle = 6,
        ReactionCheck = 7,
        Reacting = 8,
        NoReaction = 9,
        Result = 10,
        NoResult = 11,
        NewElementPopup = 12,
        NewElementClosing = 13,
        TaskCompletePopup = 14,
        TaskCompleteClosing = 15,
        TaskToGoal = 16,
        NextTask = 17,
        WinSequence = 18,
        LevelEndEffect = 19,
        Won = 20,
        Restart = 21,
        Unused = 22,
        StateCount = 23,
    };

    // The action id that means none.
    static constexpr int32_t kNoAction = 10;
    // Template paths by use.
    enum PathChoice : int32_t
    {
        PlacePath = 0,
        ClosePath = 1,
        DistantPath = 3,
        DistantOtherSide = 4,
    };
    // A level shows at most this many tasks: the HUD and the level-goal presentation have four
    // goal slots.
    static constexpr size_t kMaxTasks = 4;

    struct Task
    {
        // Newest last.
        std::vector<std::unique_ptr<AlchemyElement>> Pieces;
        bool Done = false;
    };

    AlchemyField();
    ~AlchemyField() override;
    AlchemyField(const AlchemyField&) = delete;
    AlchemyField& operator=(const AlchemyField&) = delete;

    // BaseField, in its slot order.
    void LoadLevel() override;
    void StartLevel() override;
    void Update() override;
    void Draw() override;
    void OnTouchDown(float x, float y) override;
    void OnTouchUp(float x, float y) override;
    void OnTouchMove(float x, float y) override;
    void CancelTouch() override {}
    bool CanPause() override;
    bool IsIntroState() override;
    bool IsWinState() override;
    bool IsGoalState() override;
    bool IsLoseState() override;
    bool AreTasksShown() override;
    void OnResume() override {}
    void CancelInput() override;
    bool CanOpenMenu() override;
    bool RunsIntoWin() override;
    float GetStateProgress() override;
    float GetStateTimer() override;
    bool CanApplyBooster() override;
    void ApplyBooster() override;
    void SkipState() override {}
    void SetBooster(int action) override;
    int GetBooster() override;
    float GetChipScale() override;
    std::string GetTutorialKey() override;
    std::u16string GetTutorialText() override;
    float GetDimAlpha() override;
    void StopSpeedUp() override;

    // The state machine.
    static float StateDuration(int32_t state);
    void SetState(int32_t state);
    void OnStateTimeout();
    void OnEnterState();
    void OnStateLeave();

    // Queries of the level record and the goal panel.
    bool AllTasksDone() const;
    // The final element id of every task and how many tasks are done.
    void GetTaskGoals(std::vector<int32_t>& finalElements, int32_t& completed) const;
    // The pieces of the current task; none outside the task list.
    std::vector<std::unique_ptr<AlchemyElement>>* CurrentPieces();
    AlchemyElement* GetCurrentTaskLastPiece();
    void ClearPieces();
    Engine::Point FieldCentre() const;

    // Drawing. The level's background or the third of the game's, then the panel picture.
    void DrawBackground();

    // Placement and feeding.
    void MakeFlightPath(Engine::Point from, Engine::Point to, int32_t choice,
                        std::vector<Engine::Point>& out) const;
    void ChooseSpot();
    bool IsSpotTaken(size_t piece, size_t spot);
    bool IsSecondPieceInCentre();
    int32_t FindBestSpot();
    // The centre of the spot; the centre area's for an index that names no spot.
    Engine::Point SpotCentre(int32_t spot) const;
    void PlacePiece(AlchemyElement& piece);
    void PlaceLastPiece();
    bool FeedBaseElements();
    void AddBaseElementPiece(float startScale, int32_t elementId,
                             const std::vector<Engine::Point>& path);
    // A piece of the element appearing on the spot of that index when an element flight lands,
    // with the create effect when the flag is set. Virtual so that a landing can be watched
    // without the field's pieces.
    virtual void AddElementPiece(int32_t elementId, int32_t spot, int32_t createEffect);
    void StopPieceFlights(bool snap);
    void ShowTaskPieces();

    // Tutorial texts.
    void ShowCurrentTutorialText();

    // Play between the touches and the states.
    AlchemyElement* FindElementAt(Engine::Point point);
    void PickElement(Engine::Point point);
    AlchemyElement* FindOverlap(AlchemyElement* piece);
    void TrackHoverTarget(float x, float y);
    void Drop();
    void TryReaction();
    void StartReaction();
    void FinishReaction();
    bool HasAnyReaction();
    void ResetPieceAnimations(bool toIdle);
    AlchemyElement* FindPieceOfElement(int32_t elementId, const AlchemyElement* excluded);
    void CollectTaskReactionKeys(std::vector<int32_t>& out);
    int32_t FindHintReaction();
    // Whether the element ends the current task of the current alchemy level.
    bool IsFinalElementOfTask(int32_t element) const;
    void AdvanceTutorial(bool actionStepsOnly);
    void PerformBooster();
    // The piece leaves the dragging flag and shrinks back unless it is selected.
    static void LeaveDragging(AlchemyElement* piece);

    // Popups, task completion and the win.
    void ShowPopup();
    void HidePopup();
    float GetPopupAlpha();
    void DrawPopups();
    void DrawPopupPieces();
    // The piece's animation drawn and its batch flushed, so what follows lies above it.
    static void DrawPieceAnimation(AlchemyElement& piece);
    void CompleteTask();
    void PlayWinSequence();
    void PlayLevelEndEffect();
    // The goal mount of the task in the game scene in use.
    Engine::Rect GoalMount(int32_t task) const;
    static bool IsPortrait();
    // The scale at which the piece covers the mount.
    static float MountScale(const AlchemyElement& piece, const Engine::Rect& mount);
    // Where the final pieces gather in the win sequence, one per task.
    void WinEndPoints(std::vector<Engine::Point>& out);

    std::vector<Task> Tasks;
    int32_t CurrentTask = -1;
    int32_t State = Waiting;
    float StateTimer = -1.0f;
    float PopupTimer = 0.0f;
    float FeedTimer = -1.0f;
    int32_t FeedStep = 0;
    Engine::Rect StartReactionRect;
    Engine::Point LastTouch;
    // Not owned: the pair about to react, the piece under the pointer and the one it overlaps.
    AlchemyElement* FirstChosen = nullptr;
    AlchemyElement* SecondChosen = nullptr;
    AlchemyElement* Dragged = nullptr;
    AlchemyElement* HoverTarget = nullptr;
    const AlchemyReaction* FoundReaction = nullptr;
    bool NewElement = false;
    int32_t ReactionCounter = 0;
    int32_t SelectedAction = kNoAction;
    bool FirstReaction = false;

    // The panel, laid out by the game scene.
    Engine::Rect CentreArea;
    std::vector<Engine::Rect> Spots;
    Engine::Texture* PanelTexture = nullptr;
    Engine::Rect PanelRect;
    // The field rect the panel was last laid out on; pieces follow a new one.
    Engine::Rect PanelFieldRect;

    // Spot indices of element flights in the air, in the order started.
    std::vector<int32_t> PendingSpots;
    int32_t ChosenSpot = 0;
};

// The current play field when it is the alchemy field; none otherwise, also without a field.
AlchemyField* GetAlchemyField();
