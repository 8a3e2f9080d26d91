// The game scene's buttons on the shipped layouts with a stub field: which action buttons a level
// offers and where, their counts, countdowns and fractions, what a click on each does, which
// buttons the current tutorial step locks, and the overlay that dims the screen around what the
// step points at, in both orientations.

#include "game/play/PlayBoardListener.h"
#include "game/profile/ProfileTestSupport.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/dialogs/PauseGameScene.h"
#include "game/dialogs/SettingsScene.h"
#include "game/play/AlchemyLogScene.h"
#include "game/play/GameScene.h"
#include "game/play/GameSceneHud.h"
#include "game/play/RunAutoTestScene.h"
#include "game/play/Tutorials.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GUIElement.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/ScoreControl.h"
#include "game/scenes/TimePartButton.h"
#include "game/values/ControlId.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Stands in for the board: answers come from public members a test can set, and calls that matter
// are written to `calls` in order, so one comparison checks both what happened and in which
// sequence.
class StubField : public BaseField
{
public:
    void OnTouchDown(float, float) override { calls.push_back("down"); }
    void OnTouchUp(float, float) override { calls.push_back("up"); }
    bool CanPause() override { return true; }
    bool CanOpenMenu() override { return canOpenMenu; }
    bool CanApplyBooster() override { return canApply; }
    // The logged number is the action selected at that moment, so a test sees both that something
    // was applied and what.
    void ApplyBooster() override { calls.push_back("apply " + std::to_string(booster)); }
    void SetBooster(int id) override
    {
        booster = id;
        calls.push_back("select " + std::to_string(id));
    }
    int GetBooster() override { return booster; }
    void SkipState() override { calls.push_back("skip"); }
    // Fixes the margin in the overlay test: half of 30 is 15 units around the field.
    float GetChipScale() override { return 30.0f; }
    std::u16string GetTutorialText() override
    {
        // Counts requests, which is how a test learns whether a draw reached the tutorial text
        // without looking at any pixels.
        ++textAsked;
        return u"text";
    }

    bool canOpenMenu = true;
    bool canApply = false;
    // Differs from the action ids 3 to 9 used by the buttons here, so a selection is visible as a
    // change.
    int booster = 10;
    int textAsked = 0;
    std::vector<std::string> calls;
};

struct Screen
{
    float width;
    float height;
};
constexpr Screen kPortrait{768, 1024};
constexpr Screen kLandscape{1024, 768};

// The scene, its dialogs, the button registry and the level description are global and outlive a
// test. `SetUp` gives them known values and `TearDown` undoes that. Several tests call the pair by
// hand between table rows, so both have to work repeatedly within one test.
class GameSceneActionsTest : public ProfileTesting::ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        for (const char* name : {"gamescene_v.desc", "gamescene_h.desc", "gamescene.colors"})
        {
            // The layouts come from the source tree, so moving a control in the shipped content
            // also moves it here. This is why positions are compared with layout rects and not
            // with literal numbers.
            PutScrambledData(name, ProfileTesting::ReadFile(std::string(QS_SOURCE_DIR) +
                                                            "/content/layouts/" + name));
        }
        // Saved before any `Enter` changes the screen size, and put back in `TearDown`.
        savedWidth = Engine::Graphics::ScreenWidth;
        savedHeight = Engine::Graphics::ScreenHeight;
        TheLevelDesc = LevelDesc();
        TheLevelDesc.Mode = LevelMode::Score;
        TheLevelDesc.SetFullMoves(20);
        TheLevelDesc.ScoreEnabled = true;
        // Points into the fixture itself, so the pointer must be cleared before the fixture is
        // destroyed.
        TheField = &field;
        CurrentLevelId = {4, 0};
        // Left, top, right and bottom. The overlay test derives its expected field region from
        // these numbers.
        field.FieldRect = {100, 200, 660, 760};
        // Every action unlocked unless a test locks some.
        GameplaySettings::BoosterUnlockLevel.assign(13, 0);
        // Minutes, indexed by action id: actions 3 to 9 refill in 240 minutes, which the fraction
        // test uses as 240 * 60 seconds.
        GameplaySettings::BoosterRefillTime = {0, 0, 0, 240, 240, 240, 240, 240, 240, 240};
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
    }

    void TearDown() override
    {
        GameScene& scene = TheGameScene();
        // Destroying the registry's elements leaves the scene's button pointers dangling, so
        // `ForgetControls` follows at once, and `ControlsCreated` is cleared so that the next
        // entry builds new buttons.
        GUIButtonManager::DestroyAll();
        scene.ForgetControls();
        scene.ControlsCreated = false;
        // The automatic run's scene too holds pointers into the registry just emptied.
        TheRunAutoTestScene().ForgetControls();
        TheRunAutoTestScene().ControlsCreated = false;
        // Tests change these flags on the shared scene, so they are set back here for whichever
        // test comes next.
        scene.HudShown = true;
        scene.LifeNotYetTaken = false;
        scene.Controls.clear();
        scene.Parent = nullptr;
        // The dialogs are shared objects as well. A parent left set would make a later test
        // believe a dialog still lies over the scene.
        ThePauseGameScene().Parent = nullptr;
        TheSettingsScene().Parent = nullptr;
        TheAlchemyLogScene().Parent = nullptr;
        SceneManager::CurrentScene = nullptr;
        SceneManager::PendingScene = nullptr;
        TheField = nullptr;
        CurrentLevelId = LevelId{};
        TheLevelDesc = LevelDesc();
        Engine::Graphics::ScreenWidth = savedWidth;
        Engine::Graphics::ScreenHeight = savedHeight;
        ProfileTest::TearDown();
    }

    // The scene laid out on the screen and its buttons made, as the first frame after its entry.
    GameScene& Enter(const Screen& screen = kPortrait)
    {
        // The size comes first because the layout is worked out from it.
        Engine::Graphics::ScreenWidth = screen.width;
        Engine::Graphics::ScreenHeight = screen.height;
        GameScene& scene = TheGameScene();
        // Creating controls leaves everything alone while a dialog over the scene is current, so
        // the scene itself has to be current before `CreateControls`.
        SceneManager::CurrentScene = &scene;
        scene.Controls.clear();
        scene.Layout(true);
        scene.CreateControls();
        scene.UpdateHud();
        return scene;
    }

    // The fixture's level is 4, far below 99, so the action counts as not yet unlocked. Call it
    // before `Enter`, which decides what buttons to make.
    static void Lock(int action) { GameplaySettings::BoosterUnlockLevel[action] = 99; }

    static Engine::Point CentreOf(const Button& button) { return button.NormalCentre; }

    // The static rect of a bottom-mount control on this screen.
    static Engine::Rect BottomRect(GameScene& scene, const std::string& name)
    {
        // `HudRect` answers relative to the scene's current offset, so the bottom anchor is set
        // first. The offset stays changed afterwards; a caller that needs another one must set it
        // again.
        scene.LayoutOffset = GameSceneHud::BottomAnchor(Engine::Graphics::ScreenWidth,
                                                        Engine::Graphics::ScreenHeight);
        return scene.HudRect(name);
    }

    // Loads the steps and makes the first one current for the current level. `CurrentLevelId` must
    // therefore be set beforehand, and keys are given as lines such as "Tutorial1=text".
    static void Define(const std::string& keys)
    {
        Tutorials::Parse(Engine::DescNode(keys));
        Tutorials::Start(CurrentLevelId);
    }

    // The lightning (action 4) owned `count` times, its refill started that long ago (0: none
    // runs), and the step, when given, current.
    static void SetLightning(int32_t count, int64_t refillStartedAgo, const char* step)
    {
        // Clears the step of an earlier table row, which would otherwise still be current when
        // `step` is empty.
        Tutorials::Reset();
        BoosterSlot& slot = *BoosterHost::Find(4);
        slot.Count = count;
        // A start time of 0 means that no refill runs. With 3600 passed in, the refill began an
        // hour before the fixed test time.
        slot.RefillTimer.Time = refillStartedAgo > 0 ? ProfileTesting::kNow - refillStartedAgo : 0;
        slot.RefillTimer.Now = ProfileTesting::kNow;
        // An empty string means no step; a null pointer is not allowed, as the first character is
        // read.
        if (*step != '\0')
        {
            Define(step);
        }
    }

    StubField field;
    float savedWidth = 0.0f;
    float savedHeight = 0.0f;
};

// Turns each entry into text like "3@6 id 19": action 3, slot 6, control id 19. Comparing strings
// makes a failed match readable and checks order, slot and id together.
std::vector<std::string> Entries(const GameScene& scene)
{
    std::vector<std::string> out;
    for (const GameScene::ActionButtonEntry& entry : scene.ActionButtons)
    {
        out.push_back(std::to_string(entry.ActionId) + "@" + std::to_string(entry.SlotIndex) +
                      " id " + std::to_string(entry.Button->ControlId));
    }
    return out;
}

// Slots end at 7 and are filled so that the last action sits in the last one. Five actions begin
// at slot 3, two at slot 6, one at slot 7. The control id is the action id plus 16.
TEST_F(GameSceneActionsTest, TheAvailableActionsTakeTheLastSlotsInIdOrder)
{
    struct Case
    {
        const char* what;
        int32_t mode;
        // Action ids to lock before the scene is entered; all others stay unlocked.
        std::vector<int> locked;
        std::vector<std::string> entries;
    };
    const std::vector<Case> cases = {
        {"all board actions",
         LevelMode::Score,
         {},
         {"3@3 id 19", "4@4 id 20", "5@5 id 21", "6@6 id 22", "7@7 id 23"}},
        {"shuffle and lightning", LevelMode::Chips, {5, 6, 7}, {"3@6 id 19", "4@7 id 20"}},
        {"only the wildcard", LevelMode::Score, {3, 4, 5, 6}, {"7@7 id 23"}},
        {"none unlocked", LevelMode::Score, {3, 4, 5, 6, 7}, {}},
        {"both alchemy actions", LevelMode::Alchemy, {}, {"8@6 id 24", "9@7 id 25"}},
        {"only restart", LevelMode::Alchemy, {8}, {"9@7 id 25"}},
    };
    for (const Case& c : cases)
    {
        for (const Screen& screen : {kPortrait, kLandscape})
        {
            // A new round for each row and screen. The mode and the locks must follow `SetUp`,
            // which resets them, and precede `Enter`, which builds the buttons from them.
            TearDown();
            SetUp();
            TheLevelDesc.Mode = c.mode;
            for (int action : c.locked)
            {
                Lock(action);
            }
            GameScene& scene = Enter(screen);
            EXPECT_THAT(Entries(scene), ElementsAreArray(c.entries)) << c.what;
            for (const GameScene::ActionButtonEntry& entry : scene.ActionButtons)
            {
                // The expected place is the centre of the slot's rect on this screen, so the same
                // check serves portrait and landscape.
                const Engine::Rect slot =
                    BottomRect(scene, "rect_ingame" + std::to_string(entry.SlotIndex));
                EXPECT_FLOAT_EQ(entry.Button->NormalCentre.x, (slot.x0 + slot.x1) / 2) << c.what;
                EXPECT_FLOAT_EQ(entry.Button->NormalCentre.y, (slot.y0 + slot.y1) / 2) << c.what;
            }
        }
    }
}

// The registry keeps elements in the order they were created, and that order is what the rows
// list. The last place goes to the score on score levels and to the log on alchemy levels; with
// the HUD off nothing but the pause is made.
TEST_F(GameSceneActionsTest, ButtonsAreMadeInInputOrderWithTheScoreOrTheLogLast)
{
    struct Case
    {
        const char* what;
        int32_t mode;
        bool hud;
        bool scoreEnabled;
        // The level that has to be passed for the log to appear. With 0 passed, a value of 0 shows
        // it and 1 keeps it hidden.
        int32_t logUnlock;
        std::vector<int> controls;
    };
    const std::vector<Case> cases = {
        {"a score level",
         LevelMode::Score,
         true,
         true,
         0,
         {ControlId::Pause, 19, 20, 21, 22, 23, ControlId::ApplyAction, ControlId::CancelAction,
          ControlId::ScoreControl}},
        {"no score shown",
         LevelMode::Score,
         true,
         false,
         0,
         {ControlId::Pause, 19, 20, 21, 22, 23, ControlId::ApplyAction, ControlId::CancelAction}},
        {"the HUD off", LevelMode::Score, false, true, 0, {ControlId::Pause}},
        // Nothing is passed: the last passed alchemy level counts as 0.
        {"alchemy with its log",
         LevelMode::Alchemy,
         true,
         true,
         0,
         {ControlId::Pause, 24, 25, ControlId::ApplyAction, ControlId::CancelAction,
          ControlId::AlchemyLog}},
        {"alchemy, log still locked",
         LevelMode::Alchemy,
         true,
         true,
         1,
         {ControlId::Pause, 24, 25, ControlId::ApplyAction, ControlId::CancelAction}},
    };
    for (const Case& c : cases)
    {
        TearDown();
        SetUp();
        TheLevelDesc.Mode = c.mode;
        TheLevelDesc.ScoreEnabled = c.scoreEnabled;
        GameplaySettings::AlchemyLogUnlockedLevel = c.logUnlock;
        // Set before `Enter`, since the flag decides what is created; the `TearDown` of the next
        // round turns it back on.
        TheGameScene().HudShown = c.hud;
        GameScene& scene = Enter();
        std::vector<int> controls;
        for (const auto& element : GUIButtonManager::Elements())
        {
            controls.push_back(element->ControlId);
        }
        // The scene's own pointers are checked against the last expected control as well, so a
        // missing score or log must also leave its pointer null. This needs a nonempty list, and
        // the pause is in each row.
        EXPECT_EQ(controls, c.controls) << c.what;
        EXPECT_EQ(scene.Score != nullptr, c.controls.back() == ControlId::ScoreControl) << c.what;
        EXPECT_EQ(scene.AlchemyLogButton != nullptr, c.controls.back() == ControlId::AlchemyLog)
            << c.what;
    }
}

// A dialog that draws the scene beneath it still needs the scene's buttons, so neither destroying
// nor creating controls may touch them while the dialog is current.
TEST_F(GameSceneActionsTest, ADialogOverTheSceneOrOverItsDialogLeavesTheButtonsAlone)
{
    GameScene& scene = Enter();
    const size_t made = GUIButtonManager::Elements().size();
    const Engine::Point pause = CentreOf(*scene.PauseButton);

    // Builds a chain of two: settings over pause over the scene. The loop then tries both depths,
    // since a check of the direct parent alone would miss the settings.
    ThePauseGameScene().Parent = &scene;
    TheSettingsScene().Parent = &ThePauseGameScene();
    for (BaseScene* dialog : {static_cast<BaseScene*>(&ThePauseGameScene()),
                              static_cast<BaseScene*>(&TheSettingsScene())})
    {
        SceneManager::CurrentScene = dialog;
        // Both calls must do nothing here. The screen is turned between them, so a new placement
        // would show up as a changed pause position.
        scene.DestroyControls();
        Engine::Graphics::ScreenWidth = kLandscape.width;
        Engine::Graphics::ScreenHeight = kLandscape.height;
        scene.CreateControls();
        EXPECT_EQ(GUIButtonManager::Elements().size(), made);
        EXPECT_FLOAT_EQ(CentreOf(*scene.PauseButton).x, pause.x) << "not even placed";
    }
    // Back in the scene, the same buttons move to the new screen.
    SceneManager::CurrentScene = &scene;
    // Showing the scene again places the existing buttons for the landscape screen: the count
    // stays the same while the pause moves.
    scene.Show();
    EXPECT_EQ(GUIButtonManager::Elements().size(), made);
    EXPECT_NE(CentreOf(*scene.PauseButton).x, pause.x);
}

// The field's tutorial text is drawn in every frame of the scene, also under a dialog that
// draws the scene beneath it (the pause, the alchemy log) and whatever the field is doing; only
// the continue dialog's own tutorial keeps it away. What could cover it is our content's to
// place apart (`AlchemyContentTest`).
TEST_F(GameSceneActionsTest, TheTutorialTextIsDrawnEveryFrameButDuringTheContinueDialogsTutorial)
{
    // Each row makes one scene current, sets the flag and draws once; the stub's counter then
    // tells whether the text was asked for.
    GameScene& scene = Enter();
    struct Case
    {
        const char* what;
        BaseScene* current;
        bool levelFailTutorial;
        bool drawn;
    };
    const Case cases[] = {
        {"the scene itself", &scene, false, true},
        {"under the pause", &ThePauseGameScene(), false, true},
        {"under the alchemy log", &TheAlchemyLogScene(), false, true},
        {"the continue dialog's tutorial runs", &scene, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The scene must not become its own parent, which would turn the walk up the parents into
        // a loop.
        if (c.current != &scene)
        {
            c.current->Parent = &scene;
        }
        SceneManager::CurrentScene = c.current;
        Tutorials::LevelFailTutorialRunning = c.levelFailTutorial;
        // Back to 0 for each row, so the expected value is simply one request or none.
        field.textAsked = 0;
        scene.Draw(nullptr);
        EXPECT_EQ(field.textAsked, c.drawn ? 1 : 0);
    }
    // The flag is global and the fixture's `TearDown` does not name it, so it is cleared here for
    // the tests that follow.
    Tutorials::LevelFailTutorialRunning = false;
    SceneManager::CurrentScene = &scene;
}

// An action button shows what the player owns, or the time until its refill while one runs. An
// action unlocked before its refill level is passed has none and no refill under way: "00:00"
// there, as a time left of 0 reads, would say one is due now, when none comes; it shows no time.
TEST_F(GameSceneActionsTest, CountsCountdownsAndFractionsOfTheActionButtons)
{
    struct Case
    {
        const char* what;
        int32_t count;
        int64_t refillStartedAgo;
        bool locked;
        const char* step;
        float fraction;
        std::u16string text;
    };
    std::u16string countdown;
    // 14400 seconds less the 3600 already gone leaves 10800 seconds. Using the engine's own
    // formatter keeps the expected text in step with the button's format.
    Engine::FormatSeconds(240 * 60 - 3600, countdown);
    const std::vector<Case> cases = {
        {"owned", 2, 0, false, "", 0.0f, u"2"},
        {"refilling", 0, 3600, false, "", 3600.0f / (240 * 60), countdown},
        {"owned while a refill runs", 1, 3600, false, "", 3600.0f / (240 * 60), u"1"},
        {"locked", 0, 0, true, "", 0.0f, u""},
        // A tutorial offering an action the player does not own.
        {"asked for by the step", 0, 3600, false, "Tutorial1={ touchaction, 4 }\n", 1.0f, u"1"},
        // None owned and no refill under way (its level is not passed): no time is due.
        {"another action asked for", 0, 0, false, "Tutorial1={ touchaction, 3 }\n", 0.0f, u""},
        {"none owned and none coming", 0, 0, false, "", 0.0f, u""},
    };
    for (const Case& c : cases)
    {
        // Written for each row in both directions, as the locked row would otherwise keep the
        // action locked for the rows after it.
        GameplaySettings::BoosterUnlockLevel[4] = c.locked ? 99 : 0;
        SetLightning(c.count, c.refillStartedAgo, c.step);
        // The fraction is the part already elapsed: 3600 of 14400 seconds gives 0.25. A step that
        // asks for this action overrides it with 1 and the text with "1", even though none is
        // owned.
        EXPECT_FLOAT_EQ(GameScene::ActionFraction(4), c.fraction) << c.what;
        // An owned count wins over the countdown: with one owned and a refill running the text is
        // "1", while the fraction still shows the refill.
        EXPECT_EQ(Engine::WideToUtf8(GameScene::ActionCountText(4)), Engine::WideToUtf8(c.text))
            << c.what;
    }
    // Without a refill period the refill shows no part.
    GameplaySettings::BoosterRefillTime.resize(4);
    // Cut to 4 entries, the table ends at index 3, so action 4 has no period to divide by and the
    // result has to be 0.
    EXPECT_FLOAT_EQ(GameScene::ActionFraction(4), 0.0f);
}

// Every action button wears its action's own pictures, whether the player owns some, waits for
// a refill, has none coming or is offered one by the step: its plain and pressed pictures, and
// under them its overlay, over which a running refill's part is drawn. A timed level takes the
// timed set.
TEST_F(GameSceneActionsTest, EveryActionButtonWearsItsActionsOwnPictures)
{
    // Static because the global texture sets keep raw pointers to them, which have to stay valid
    // for as long as the sets exist.
    static Engine::Texture plain("plain");
    static Engine::Texture highlighted("highlighted");
    static Engine::Texture grey("grey");
    static Engine::Texture time("time");
    static Engine::Texture timeHighlighted("time_hl");
    static Engine::Texture timeGrey("time_gray");
    GameTextures::BoosterTextureSets.assign(13, BoosterTextureSet{});
    // A reference into the vector, valid only while the vector is not resized or assigned again;
    // the six pictures are therefore filled in right here.
    BoosterTextureSet& set = GameTextures::BoosterTextureSets[4];
    set.plain = &plain;
    set.highlighted = &highlighted;
    set.grey = &grey;
    set.time = &time;
    set.timeHighlighted = &timeHighlighted;
    set.timeGrey = &timeGrey;
    struct Case
    {
        const char* what;
        int32_t count;
        int64_t refillStartedAgo;
        const char* step;
    };
    const Case cases[] = {
        {"owned", 1, 0, ""},
        {"refilling", 0, 3600, ""},
        {"none owned and none coming", 0, 0, ""},
        {"offered by the step", 0, 0, "Tutorial1={ touchaction, 4 }\n"},
    };
    // Two level kinds times four ownership states: the level kind picks the pictures, and the
    // ownership state must make no difference.
    for (const bool timed : {false, true})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + (timed ? ", timed" : ", moves"));
            TearDown();
            SetUp();
            if (timed)
            {
                // Zero moves and 60 seconds make it a timed level. This follows `SetUp`, which
                // sets 20 moves.
                TheLevelDesc.SetFullMoves(0);
                TheLevelDesc.SetFullTime(60.0f);
            }
            // Count, refill and step are set before `Enter`, so the button is already built in the
            // state under test.
            SetLightning(c.count, c.refillStartedAgo, c.step);
            GameScene& scene = Enter();
            const auto entry =
                std::find_if(scene.ActionButtons.begin(), scene.ActionButtons.end(),
                             [](const GameScene::ActionButtonEntry& e) { return e.ActionId == 4; });
            // Checked before the iterator is used, since dereferencing the end would be undefined.
            ASSERT_NE(entry, scene.ActionButtons.end());
            EXPECT_EQ(entry->Button->NormalTexture, timed ? &time : &plain);
            EXPECT_EQ(entry->Button->PressedTexture, timed ? &timeHighlighted : &highlighted);
            // The base picture lies under the plain one and shows through the running refill's
            // drawing, so it has to match the level kind as well.
            EXPECT_EQ(entry->Button->BaseTexture, timed ? &timeGrey : &grey);
        }
    }
    // Removes the pointers to this test's textures from the global sets, so that later tests do
    // not pick them up.
    GameTextures::BoosterTextureSets.clear();
}

TEST_F(GameSceneActionsTest, ActionButtonsHideWhileTheBoardAimsAnAction)
{
    // The hiding depends on the state of a real board, which the stub does not have, so this test
    // swaps in a `QSField` before entering.
    QSField& board = ReplaceTheField<QSField>(ThePlayBoardListener());
    GameScene& scene = Enter();
    // Without any buttons both loops below would pass without checking a thing.
    ASSERT_FALSE(scene.ActionButtons.empty());
    BoosterHost::Find(3)->Count = 1;
    // Assigned directly and not through `SetState`, so only the value changes.
    // `UpdateActionButtons` reads it on the next call and hides or shows the buttons.
    board.State = QSField::BoosterTarget;
    scene.UpdateActionButtons();
    for (const GameScene::ActionButtonEntry& entry : scene.ActionButtons)
    {
        EXPECT_FALSE(entry.Button->Visible) << entry.ActionId;
    }
    board.State = QSField::Input;
    scene.UpdateActionButtons();
    for (const GameScene::ActionButtonEntry& entry : scene.ActionButtons)
    {
        EXPECT_TRUE(entry.Button->Visible) << entry.ActionId;
    }
    // The board came from `ReplaceTheField` and is not a member of the fixture, whose `TearDown`
    // merely sets the pointer to null.
    DeleteTheField();
}

// A click first selects. The shuffle needs no target, so it is applied at once if the field can
// take it; the lightning stops after the selection. The life is taken only with an action that is
// really performed, so a bare selection costs none.
TEST_F(GameSceneActionsTest, AClickOnAnActionSelectsItAndPerformsOneThatNeedsNoTarget)
{
    struct Case
    {
        const char* what;
        int action;
        // How many the player owns. A count of 0 blocks the click unless the current step asks for
        // this very action, and a lock blocks it even with 3 owned.
        int32_t count;
        bool locked;
        bool canApply;
        const char* step;
        std::vector<std::string> calls;
        bool lifeTaken;
    };
    const std::vector<Case> cases = {
        {"shuffle performed at once", 3, 1, false, true, "", {"select 3", "apply 3"}, true},
        {"shuffle the field cannot take", 3, 1, false, false, "", {"select 3"}, false},
        {"lightning waits for its target", 4, 1, false, true, "", {"select 4"}, false},
        {"none owned", 4, 0, false, true, "", {}, false},
        {"locked", 4, 3, true, true, "", {}, false},
        {"none owned, asked for",
         4,
         0,
         false,
         true,
         "Tutorial1={ touchaction, 4 }\n",
         {"select 4"},
         false},
        {"none owned, another asked for",
         4,
         0,
         false,
         true,
         "Tutorial1={ touchaction, 5 }\n",
         {},
         false},
    };
    for (const Case& c : cases)
    {
        Tutorials::Reset();
        field.calls.clear();
        field.canApply = c.canApply;
        BoosterHost::Find(c.action)->Count = c.count;
        GameplaySettings::BoosterUnlockLevel[c.action] = c.locked ? 99 : 0;
        if (*c.step != '\0')
        {
            Define(c.step);
        }
        // Armed again for each row, because a performed action clears it and the next row could
        // not tell whether its own click did.
        TheGameScene().LifeNotYetTaken = true;
        // Calls the handler directly, with no layout and no buttons, so the rows test the decision
        // alone and not the touch handling.
        TheGameScene().OnActionButton(c.action);
        EXPECT_EQ(field.calls, c.calls) << c.what;
        // The flag says the life is still to be taken, so the expected value is compared with its
        // opposite.
        EXPECT_EQ(!TheGameScene().LifeNotYetTaken, c.lifeTaken) << c.what;
    }
}

// Two conditions decide together whether a press is held: the field must be able to open its menu,
// and the step must leave that button free. The test presses one button at a time against a list
// of steps.
TEST_F(GameSceneActionsTest, TheCurrentStepLocksTheButtonsItDoesNotAskFor)
{
    GameScene& scene = Enter();
    // A score level makes no log button, so one is added by hand to be probed along with the
    // others.
    scene.AlchemyLogButton = scene.CreateButton(ControlId::AlchemyLog, "alchemy_log_button",
                                                "alchemy_log_button_hl", "", {});
    // Every button where a press reaches it alone, as during the board's aiming.
    for (const auto& element : GUIButtonManager::Elements())
    {
        element->Visible = false;
    }
    struct Probe
    {
        const char* name;
        Button* button;
    };
    // On this score level the actions stand in id order, so index 0 is action 3 and index 1 is
    // action 4. The order of the probes is also the order of `held` in the rows.
    const std::vector<Probe> probes = {
        {"pause", scene.PauseButton},
        {"log", scene.AlchemyLogButton},
        {"apply", scene.ApplyButton},
        {"cancel", scene.CancelButton},
        {"shuffle", scene.ActionButtons[0].Button},
        {"lightning", scene.ActionButtons[1].Button},
    };
    struct Case
    {
        const char* step;
        bool canOpenMenu;
        // Which probes stay pressed, in the probes' order.
        std::vector<bool> held;
    };
    // With no step, everything is free. Steps that are only read leave the pause free, steps that
    // ask for one button free that one alone, and steps about tiles, gifts or goals free none. If
    // the menu cannot open, nothing is held, whatever the step says.
    const std::vector<Case> cases = {
        {"", true, {true, true, true, true, true, true}},
        {"", false, {false, false, false, false, false, false}},
        {"text", true, {true, false, false, false, false, false}},
        {"movestime", true, {true, false, false, false, false, false}},
        {"{ tilechain, 1, 1, 1, 2, 1, 3 }", true, {false, false, false, false, false, false}},
        {"{ touchaction, 4 }", true, {false, false, false, false, false, true}},
        {"{ addaction, 4, 1 }", true, {false, false, false, false, false, false}},
        {"{ applyaction, 3, 3 }", true, {false, false, true, false, false, false}},
        {"{ tileforaction, 3, 3 }", true, {false, false, false, false, false, false}},
        {"{ adddiamonds, 5 }", true, {false, false, false, false, false, false}},
        {"{ alchemy, fire, 1 }", true, {false, false, false, false, false, false}},
        {"alchemylog", true, {false, true, false, false, false, false}},
        {"text", false, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        // Needed above all for the rows without a step, which would otherwise run under the step
        // of the row before.
        Tutorials::Reset();
        if (*c.step != '\0')
        {
            Define(std::string("Tutorial1=") + c.step + "\n");
        }
        field.canOpenMenu = c.canOpenMenu;
        for (size_t i = 0; i < probes.size(); ++i)
        {
            Button& button = *probes[i].button;
            // Visible only for its own press and hidden again below, so a neighbour at the same
            // place cannot catch the touch instead.
            button.Visible = true;
            field.calls.clear();
            scene.OnTouchDown(CentreOf(button).x, CentreOf(button).y);
            EXPECT_EQ(button.Pressed, c.held[i]) << c.step << " " << probes[i].name;
            EXPECT_EQ(button.Highlighted, c.held[i]) << c.step << " " << probes[i].name;
            // The field hears of the press whether or not a button holds it; the lock concerns the
            // buttons only.
            EXPECT_THAT(field.calls, ElementsAre("down")) << "the press reaches the field";
            // No release is sent, since that would count as a click and open dialogs or select
            // actions. The pressed state is therefore cleared by hand.
            button.Pressed = false;
            button.Highlighted = false;
            button.Visible = false;
        }
    }
}

TEST_F(GameSceneActionsTest, AReleasedButtonClicksNothingButTheFieldGetsTheTouch)
{
    GameScene& scene = Enter();
    // The step comes after the buttons exist, so the lock must work at the time of the touch and
    // not when the buttons are made.
    Define("Tutorial1=text\n");
    // The shuffle is owned and could be applied, so the step is the one thing that stops it. A
    // click getting through would add "select 3" and "apply 3" to the calls.
    BoosterHost::Find(3)->Count = 1;
    field.canApply = true;
    Button& shuffle = *scene.ActionButtons[0].Button;
    scene.OnTouchDown(CentreOf(shuffle).x, CentreOf(shuffle).y);
    scene.OnTouchUp(CentreOf(shuffle).x, CentreOf(shuffle).y);
    EXPECT_THAT(field.calls, ElementsAre("down", "up"));

    // The pause stays free in a text step: it opens the pause dialog.
    field.calls.clear();
    scene.OnTouchDown(CentreOf(*scene.PauseButton).x, CentreOf(*scene.PauseButton).y);
    scene.OnTouchUp(CentreOf(*scene.PauseButton).x, CentreOf(*scene.PauseButton).y);
    // The dialog is only queued as the pending scene here; no frame runs that would switch to it.
    EXPECT_EQ(SceneManager::PendingScene, &ThePauseGameScene());
    EXPECT_THAT(field.calls, ElementsAre("down", "up"));
}

// A click on the log does two things: it completes the step that asks for it and queues the log
// dialog with the game scene as its parent. The second half repeats the click with a field that
// refuses the menu.
TEST_F(GameSceneActionsTest, TheLogButtonOfAnAlchemyLevelAdvancesItsStepAndOpensTheLog)
{
    TheLevelDesc.Mode = LevelMode::Alchemy;
    TheLevelDesc.LevelPath = "alchemy002.lvl";
    // Level path and id are set before `Define`, which starts the steps for the current level.
    CurrentLevelId = {2, 1};
    GameScene& scene = Enter();
    ASSERT_NE(scene.AlchemyLogButton, nullptr);
    Define("Tutorial1=alchemylog\nTutorial2=text\n");
    const Engine::Point at = CentreOf(*scene.AlchemyLogButton);
    scene.OnTouchDown(at.x, at.y);
    scene.OnTouchUp(at.x, at.y);
    // Indices count from 0, so 1 is the text step that follows the log step.
    EXPECT_EQ(Tutorials::CurrentStepIndex(), 1);
    EXPECT_EQ(SceneManager::PendingScene, &TheAlchemyLogScene());
    EXPECT_EQ(TheAlchemyLogScene().Parent, &scene);

    // A field that cannot open its menu (the alchemy field until it plays) holds no button: the
    // log, whose dialog does not exist yet, cannot be reached.
    SceneManager::PendingScene = nullptr;
    // Cleared together with the pending scene, so that the second click starts from the same state
    // as the first.
    TheAlchemyLogScene().Parent = nullptr;
    field.canOpenMenu = false;
    scene.OnTouchDown(at.x, at.y);
    scene.OnTouchUp(at.x, at.y);
    EXPECT_EQ(SceneManager::PendingScene, nullptr);
    // Still on the text step: the refused click neither opens the dialog nor moves the tutorial
    // on.
    EXPECT_EQ(Tutorials::CurrentStepIndex(), 1);
}

TEST_F(GameSceneActionsTest, ApplyAndCancelActOnTheField)
{
    GameScene& scene = Enter();
    for (Button* button : {scene.ApplyButton, scene.CancelButton})
    {
        // Shown by hand, because the stub is never in a state of aiming and a hidden button takes
        // no press.
        button->Visible = true;
    }
    // The id the stub will report as applied, which makes the expected call "apply 4".
    field.booster = 4;
    field.canApply = false;
    scene.LifeNotYetTaken = true;
    const Engine::Point apply = CentreOf(*scene.ApplyButton);
    scene.OnTouchDown(apply.x, apply.y);
    scene.OnTouchUp(apply.x, apply.y);
    // The press and the release both reach the field, but with nothing to apply the click itself
    // has no effect and the life stays untaken.
    EXPECT_THAT(field.calls, ElementsAre("down", "up")) << "nothing to apply yet";
    field.canApply = true;
    field.calls.clear();
    scene.OnTouchDown(apply.x, apply.y);
    scene.OnTouchUp(apply.x, apply.y);
    // The order matters: the click acts on release, before the field is told of the release.
    EXPECT_THAT(field.calls, ElementsAre("down", "apply 4", "up"));
    EXPECT_FALSE(scene.LifeNotYetTaken);
    field.calls.clear();
    const Engine::Point cancel = CentreOf(*scene.CancelButton);
    scene.OnTouchDown(cancel.x, cancel.y);
    scene.OnTouchUp(cancel.x, cancel.y);
    // Cancelling has no call of its own on the field; it ends the aiming through `SkipState`.
    EXPECT_THAT(field.calls, ElementsAre("down", "skip", "up"));
}

// The same lesson is loaded twice: once for a normal entry, which starts it and hands out its
// gift, and once for the automatic run, which must ignore it.
TEST_F(GameSceneActionsTest, EnteringALevelStartsItsTutorialButAnAutomaticRunStartsNone)
{
    const std::string lesson = "Tutorial1={ addaction, 4, 2 }\nTutorial2=text\n";
    Tutorials::Parse(Engine::DescNode(lesson));
    // The scene's own `Enter`, not the fixture's helper of that name, as starting the tutorial is
    // part of the real entry.
    TheGameScene().Enter();
    EXPECT_EQ(Tutorials::CurrentStepIndex(), 0);
    EXPECT_EQ(BoosterHost::Find(4)->Count, 2) << "the gift of the first step";

    TheGameScene().Leave(false);
    // Loaded again so that the automatic run has a lesson it could start; otherwise the check
    // below would prove nothing.
    Tutorials::Parse(Engine::DescNode(lesson));
    SceneManager::CurrentScene = &TheRunAutoTestScene();
    TheRunAutoTestScene().Enter();
    EXPECT_FALSE(Tutorials::HasCurrentStep());
    // A second gift would make this 4, because the count left by the first entry is kept.
    EXPECT_EQ(BoosterHost::Find(4)->Count, 2) << "nothing is given in an automatic run";
    TheRunAutoTestScene().Leave(false);
}

// Rect arithmetic for the overlay checks.
float Area(const Engine::Rect& r)
{
    // Each side is cut off at 0, so an inverted rect counts as empty; two negative sides would
    // otherwise multiply to a positive area.
    return std::max(0.0f, r.x1 - r.x0) * std::max(0.0f, r.y1 - r.y0);
}

// Strict on all four sides: a point on a shared edge belongs to neither rect and would look like a
// gap, so samples must avoid the edges.
bool Inside(const Engine::Rect& r, float x, float y)
{
    return x > r.x0 && x < r.x1 && y > r.y0 && y < r.y1;
}

// The dimming is made of several quads around the clear places. For each step and both screens the
// test checks which places stay clear, then samples the screen to see that the quads cover all the
// rest exactly once.
TEST_F(GameSceneActionsTest, TheOverlayDimsEverythingButWhatTheStepPointsAt)
{
    struct Case
    {
        const char* step;
        // Passed to the layout as whether the step shows its picture on the field; if so, the
        // field region has to stay clear.
        bool picture;
        // Name of the ring's picture; empty when the step points at no control.
        const char* highlight;
        // The control the highlight ring is centred on.
        const char* highlighted;
        bool moves;
    };
    const Case cases[] = {
        {"text", false, "", "", false},
        {"movestime", false, "", "", true},
        {"{ tilechain, 5, 2, 5, 3, 5, 4 }", true, "", "", false},
        // Lightning is the last of the two actions: slot 7.
        {"{ touchaction, 4 }", false, "ingame_tutorial", "rect_ingame7", false},
        {"{ applyaction, 3, 3 }", true, "ingame_apply_tutorial", "ingame_apply_button", false},
    };
    for (const Screen& screen : {kPortrait, kLandscape})
    {
        for (const Case& c : cases)
        {
            TearDown();
            SetUp();
            // Leaves actions 3 and 4, which take slots 6 and 7, so the lightning's ring is
            // expected on the last slot.
            for (int action : {5, 6, 7})
            {
                Lock(action);
            }
            GameScene& scene = Enter(screen);
            Define(std::string("Tutorial1=") + c.step + "\n");
            GameScene::TutorialHints hints;
            // Computes rects only and draws nothing, so the result can be checked without a
            // renderer.
            scene.LayoutTutorialHints(c.picture, hints);
            const std::string where =
                std::string(c.step) + (screen.width > screen.height ? " h" : " v");

            EXPECT_EQ(hints.highlight, c.highlight) << where;
            std::vector<Engine::Rect> clear;
            if (*c.highlight != '\0')
            {
                const Engine::Rect on = BottomRect(scene, c.highlighted);
                // Only the centres are compared, since the ring may be larger than the control it
                // surrounds. The clear area below is the ring's own rect.
                EXPECT_NEAR((hints.highlightRect.x0 + hints.highlightRect.x1) / 2,
                            (on.x0 + on.x1) / 2, 0.01f)
                    << where;
                EXPECT_NEAR((hints.highlightRect.y0 + hints.highlightRect.y1) / 2,
                            (on.y0 + on.y1) / 2, 0.01f)
                    << where;
                clear.push_back(hints.highlightRect);
            }
            EXPECT_EQ(hints.showsMoves, c.moves) << where;
            if (c.moves)
            {
                clear.push_back(hints.moves);
            }
            if (c.picture)
            {
                clear.push_back(hints.fieldRegion);
            }
            // The field region is the field grown by half the chip scale.
            EXPECT_FLOAT_EQ(hints.fieldRegion.x0, 85.0f) << where;
            // From the field rect and a margin of 15: 100 - 15 = 85 and 760 + 15 = 775. The region
            // is filled in for each step, even one that does not keep it clear.
            EXPECT_FLOAT_EQ(hints.fieldRegion.y1, 775.0f) << where;

            // No dimmed quad overlaps another or a clear rect, and together they cover the rest.
            const Engine::Rect whole{0, 0, screen.width, screen.height};
            float dimmed = 0.0f;
            for (size_t i = 0; i < hints.dimmed.size(); ++i)
            {
                dimmed += Area(hints.dimmed[i]);
            }
            int holes = 0;
            // Off the layout's grid, so that no sample lies on an edge.
            for (float y = 1.37f; y < screen.height; y += 4.91f)
            {
                // A step of 4.91 gives 157 samples across 768 units and 209 across 1024.
                for (float x = 1.37f; x < screen.width; x += 4.91f)
                {
                    const auto inAny = [x, y](const std::vector<Engine::Rect>& rects)
                    {
                        return static_cast<int>(std::count_if(rects.begin(), rects.end(),
                                                              [x, y](const Engine::Rect& r)
                                                              { return Inside(r, x, y); }));
                    };
                    // The number of quads over this point. A 2 would mean it is darkened twice,
                    // and a 0 outside the clear rects would be a bright gap.
                    const int dims = inAny(hints.dimmed);
                    const bool isClear = inAny(clear) > 0;
                    ASSERT_EQ(dims, isClear ? 0 : 1) << where << " at " << x << ", " << y;
                    holes += isClear ? 1 : 0;
                }
            }
            // Makes sure that a clear rect really lies on the screen: one placed outside would
            // leave no holes and otherwise go unnoticed.
            EXPECT_EQ(holes > 0, !clear.empty()) << where;
            // The samples stay within the screen, so the sum of areas catches quads that reach
            // beyond it. One unit is allowed for rounding.
            EXPECT_LE(dimmed, Area(whole) + 1.0f) << where;
        }
    }
}

} // namespace
