// The diamond flights on fixture skeletons with a recording file layer: board diamonds open the
// counter once per burst and close it after the last landing; a tutorial grant is split into ten
// flights; a reward flies from the rect that granted it; the purse changes and "settings.txt" is
// written only as each flight lands, also when every effect is deleted at once.

#include "game/play/FlightSkeletonsTestSupport.h"
#include "game/profile/RecordingAnalyticsListener.h"

#include "Engine/Effects/FXManager.h"
#include "Engine/Files/AtomicFileWriter.h"
#include "Engine/Files/Scrambler.h"
#include "Engine/Platform/Random.h"
#include "Engine/Platform/Skeletal/Animation.h"
#include "Engine/Platform/Skeletal/AnimationState.h"
#include "game/board/BaseField.h"
#include "game/dialogs/ContinueGameScene.h"
#include "game/play/DiamondFlyFX.h"
#include "game/play/GameFX.h"
#include "game/play/GameFXHost.h"
#include "game/play/GameScene.h"
#include "game/play/ShopDiamondFlyFX.h"
#include "game/play/SurveyDiamondFlyFX.h"
#include "game/profile/Analytics.h"
#include "game/profile/Settings.h"
#include "game/profile/Statistics.h"
#include "game/scenes/GUIControl.h"
#include "game/scenes/ResourceBar.h"
#include "game/scenes/SceneManager.h"
#include "game/shell/MainLoop.h"
#include "game/values/CellSize.h"
#include "support/RecordingSoundImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

// Renames that put a new "settings.txt" in place, counted by the recording file layer.
int SettingsWrites = 0;

// Stands in for the rename call of the atomic writer. It counts by target name and then does the
// real rename, so the new file is in place for SavedSettings to read. The count goes up before the
// rename is tried, so a rename that fails is counted as well.
int CountingRename(const char* from, const char* to)
{
    const std::string target = to;
    const std::string name = Settings::FileName;
    // The comparison is on the end of the path, so the directory in front does not matter:
    // "user/settings.txt" counts, while a name with something after "settings.txt" does not.
    if (target.size() >= name.size() && target.ends_with(name))
    {
        ++SettingsWrites;
    }
    return std::rename(from, to);
}

// Adds nothing to BaseField. The fixture needs an object that TheField can point to and whose
// FieldRect it can set.
class PlainField : public BaseField
{
};

// The purse starts above zero so that a check on the total also shows that a landing adds to the
// old value: 10 and three diamonds give 13.
constexpr int32_t kPurse = 10;

// The flights work on global state: the purse, the statistics, the current scene, the field, the
// effect host and the resource bar's mounts. SetUp gives each of these a known value and TearDown
// puts them back, so a new global that a flight touches belongs in both.
class DiamondFlightsTest : public Engine::Testing::AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        RecordingSoundImpl::Install(sounds);
        FlightTesting::LoadFlightSkeletons([this](const std::string& path, const std::string& bytes)
                                           { Put(path, bytes); });
        // A fixed seed makes the random draws repeat from run to run, so the checks on ranges and
        // on differing jitter give the same result each time.
        Engine::GameSrand(3);
        savedCellSize = CellSize;
        // A cell of 100 pixels is the same size as the rects from Cell() and keeps the expected
        // numbers round: half a cell is 50, and an icon 60 wide gives an end scale of 0.6.
        CellSize = 100.0f;
        Engine::FrameDeltaMs = 20.0f;
        Settings::SetDefaults();
        Settings::Money[Settings::DiamondsPurse] = kPurse;
        TheStatistics().MoneyEarned.fill(0);
        // This id appears as "(5,0)" at the end of the analytics texts that the tests compare.
        CurrentLevelId = {5, 0};
        // Left, top, right and bottom. The board flights' middle points come from it: (100 + 800)
        // / 2 = 450 is its centre line, and 800 is both its right and its bottom edge.
        field.FieldRect = {100.0f, 100.0f, 800.0f, 800.0f};
        TheField = &field;
        SceneManager::CurrentScene = &TheGameScene();
        Analytics::Listeners().push_back(&analytics);
        FlyingDiamondCount = 0;
        ResourceBar::DiamondsMount = nullptr;
        ResourceBar::LivesMount = nullptr;
        SettingsWrites = 0;
        Engine::AtomicFileWriter::SystemCalls calls =
            Engine::AtomicFileWriter::DefaultSystemCalls();
        // Just the rename is replaced in a copy of the default calls; the others stay real. The
        // set that was installed before is kept for TearDown.
        calls.Rename = CountingRename;
        savedCalls = Engine::AtomicFileWriter::ReplaceSystemCalls(calls);
    }

    void TearDown() override
    {
        Engine::AtomicFileWriter::ReplaceSystemCalls(savedCalls);
        // A diamond flight deleted in the air lands its diamonds, so the effects go while the
        // scene, the field and the listener are still set. The resets of the count, the settings
        // and the statistics come later and wipe what such landings changed.
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Engine::FXManager::DeleteAll(TheFXHost.Delayed);
        ResourceBar::DiamondsMount = nullptr;
        ResourceBar::LivesMount = nullptr;
        FlyingDiamondCount = 0;
        TheContinueGameScene().Controls.clear();
        // The listener list holds a plain pointer to a member of this fixture, so it must be
        // emptied before the fixture is destroyed.
        Analytics::Listeners().clear();
        SceneManager::CurrentScene = nullptr;
        TheField = nullptr;
        CurrentLevelId = LevelId{};
        Settings::SetDefaults();
        TheStatistics().MoneyEarned.fill(0);
        CellSize = savedCellSize;
        RecordingSoundImpl::Remove();
        AnimationTest::TearDown();
    }

    // One frame as the main loop runs it.
    void Frame(float ms = 20.0f)
    {
        // The animation and effect updates take no argument, so the frame length reaches them
        // through this global, while the sound host gets it directly. Animations advance before
        // effects, so an effect sees the state its animation has in the same frame.
        Engine::FrameDeltaMs = ms;
        Engine::AnimationCache::UpdateAll();
        TheFXHost.Update();
        SoundHost::Update(ms);
    }

    // Runs frames of 20 ms until the given time is reached, rounding up to a whole frame: 660 ms
    // is 33 frames. The callback runs after each frame, so it sees the landings of that frame.
    void Run(float ms, const std::function<void()>& eachFrame = {})
    {
        for (float done = 0.0f; done < ms; done += 20.0f)
        {
            Frame();
            if (eachFrame)
            {
                eachFrame();
            }
        }
    }

    static int32_t Purse() { return Settings::Money[Settings::DiamondsPurse]; }

    // The descrambled "settings.txt" as last written.
    std::string SavedSettings() const
    {
        // Get returns a copy, which is descrambled in place by the same call that scrambles; the
        // stored file stays as it was.
        std::string text = Get("user/settings.txt");
        Engine::ScrambleBytes(text);
        return text;
    }

    // The diamond flights of one kind on both lists, in the order they will start.
    template <typename Flight> std::vector<Flight*> Flights() const
    {
        // The pointers belong to the effect host and die with the effect, at its landing or in a
        // sweep. Callers that run frames have to ask again afterwards, as the per-frame checks do.
        std::vector<Flight*> out;
        for (const auto& effect : TheFXHost.Active)
        {
            // The cast gives null for effects of another kind, such as the loading indicator, and
            // those are skipped.
            if (auto* flight = dynamic_cast<Flight*>(effect.get()))
            {
                out.push_back(flight);
            }
        }
        for (const auto& entry : TheFXHost.Delayed)
        {
            if (auto* flight = dynamic_cast<Flight*>(entry.effect.get()))
            {
                out.push_back(flight);
            }
        }
        return out;
    }

    // Compares whole texts, so an event with another amount or another level does not count.
    int Gains(const std::string& text) const
    {
        return static_cast<int>(std::count(analytics.calls.begin(), analytics.calls.end(), text));
    }

    int DiamondFlySounds() const
    {
        // Counts since the log was last cleared. A test that wants the sounds of one grant has to
        // clear playedNames first.
        return static_cast<int>(
            std::count(sounds.playedNames.begin(), sounds.playedNames.end(), "diamond_fly.ogg"));
    }

    // The name of the last animation queued behind track 0's current one, or "".
    static std::string Queued(Engine::SpineAnimation* mount)
    {
        // A missing mount, a mount without a state and an idle track all end in an empty name, so
        // callers need not check the mount first.
        const Skeletal::TrackEntry* entry = mount != nullptr && mount->GetState() != nullptr
                                                ? mount->GetState()->GetCurrent(0)
                                                : nullptr;
        if (entry == nullptr || entry->next == nullptr)
        {
            return {};
        }
        // Follows the chain to its end, because a closing animation may wait behind others that
        // are queued already.
        while (entry->next != nullptr)
        {
            entry = entry->next;
        }
        return entry->animation != nullptr ? entry->animation->Name() : std::string();
    }

    // Opens the counter without a diamond, which leaves FlyingDiamondCount alone. The assertion
    // ends this helper and marks the test as failed, but the calling test goes on after it.
    void OpenCounter()
    {
        ResourceBar::LoadMounts(ResourceBar::kActivateDiamondsField, "",
                                TheGameScene().GetDiamondsBarOffset(), {});
        ASSERT_NE(ResourceBar::DiamondsMount, nullptr);
    }

    RecordingSoundImpl::Log sounds;
    StatsTesting::RecordingAnalyticsListener analytics;
    PlainField field;
    float savedCellSize = 0.0f;
    Engine::AtomicFileWriter::SystemCalls savedCalls{};
};

// On a 1024 x 768 screen the bar hangs from (1024, 0) at scale 768 / 1024: the counter's icon
// (80 x 80 at (-200, 60) in the skeleton) covers 844..904 x 15..75, the rewards' target the middle
// 30 x 30 of it.
constexpr Engine::Point kIconCentre{874.0f, 45.0f};
constexpr float kIconWidth = 60.0f;
constexpr float kTargetWidth = 30.0f;

// A square of one cell with its top left corner at the given point, so Cell(0, 0) has its centre
// at (50, 50), where the first flight starts.
Engine::Rect Cell(float x, float y)
{
    return {x, y, x + 100.0f, y + 100.0f};
}

// The three diamonds start at 0, 200 and 400 ms and fly 600 ms each, so they land near 600, 800
// and 1000 ms. The last run goes from 400 to 1400 ms and covers all three landings.
TEST_F(DiamondFlightsTest, ABurstOfBoardDiamondsOpensTheCounterOnceAndLandsThemOneByOne)
{
    GameFX::StartFieldDiamondFly(Cell(0, 0));
    Engine::SpineAnimation* mount = ResourceBar::DiamondsMount;
    ASSERT_NE(mount, nullptr) << "the first diamond opens the counter";
    EXPECT_EQ(mount->GetCurrentAnimationName(), "activate_diamonds_field");
    EXPECT_EQ(mount->completionPredicate, nullptr) << "kept while its animations complete";
    EXPECT_EQ(FlyingDiamondCount, 1);
    ASSERT_EQ(Flights<DiamondFlyFX>().size(), 1u);
    // The vector is a temporary, but the flight itself lives on in the effect host. The reference
    // holds until the flight lands, so it is used here before any frame runs.
    const DiamondFlyFX& first = *Flights<DiamondFlyFX>()[0];
    EXPECT_EQ(first.Layer, 7);
    EXPECT_FLOAT_EQ(first.TotalDuration, 600.0f) << "as long as the counter's activation";
    EXPECT_EQ(first.EasingType, 2);
    // The path runs from the cell's centre to the middle of the field's bottom edge (450, 800), on
    // to its bottom right corner (800, 800) and then to the icon.
    ASSERT_EQ(first.InputPoints.size(), 4u);
    EXPECT_FLOAT_EQ(first.InputPoints[0].x, 50.0f);
    EXPECT_FLOAT_EQ(first.InputPoints[1].x, 450.0f);
    EXPECT_FLOAT_EQ(first.InputPoints[1].y, 800.0f);
    EXPECT_FLOAT_EQ(first.InputPoints[2].x, 800.0f);
    EXPECT_FLOAT_EQ(first.InputPoints[2].y, 800.0f);
    EXPECT_NEAR(first.InputPoints[3].x, kIconCentre.x, 0.5f);
    EXPECT_NEAR(first.InputPoints[3].y, kIconCentre.y, 0.5f);
    // The end scale is the icon's width over the cell's width, 60 / 100 = 0.6.
    EXPECT_NEAR(first.EndScale, kIconWidth / 100.0f, 1e-3f) << "it arrives at the icon's size";
    ASSERT_NE(first.Animation, nullptr);
    EXPECT_EQ(first.Animation->GetCurrentAnimationName(), "break_effect_fly");
    EXPECT_EQ(DiamondFlySounds(), 1);

    // Two more diamonds while the counter still pops: it goes on, they fly the full length.
    Run(200.0f);
    GameFX::StartFieldDiamondFly(Cell(200, 0));
    Run(200.0f);
    GameFX::StartFieldDiamondFly(Cell(400, 0));
    EXPECT_EQ(ResourceBar::DiamondsMount, mount);
    EXPECT_EQ(mount->GetCurrentAnimationName(), "activate_diamonds_field");
    // Track time is in seconds: 20 frames of 20 ms make 0.4. A restart by the second diamond would
    // show 0.2 here, and one by the third would show 0.
    EXPECT_NEAR(mount->GetTrackTime(), 0.4f, 0.03f) << "the activation was not restarted";
    for (const DiamondFlyFX* flight : Flights<DiamondFlyFX>())
    {
        EXPECT_FLOAT_EQ(flight->TotalDuration, 600.0f);
    }
    EXPECT_EQ(FlyingDiamondCount, 3);
    EXPECT_EQ(Purse(), kPurse) << "nothing before a landing";
    EXPECT_EQ(SettingsWrites, 0);

    // Each landing: one diamond, one write, one event; the counter closes after the third.
    std::vector<int32_t> landings{0};
    Run(1000.0f,
        [&]
        {
            // The number of landings is read from the purse, and the writes, events, statistics
            // and the count in the air are held against it in the same frame. This fails if a
            // landing changes one of them a frame later than the others.
            const int32_t landed = Purse() - kPurse;
            EXPECT_EQ(SettingsWrites, landed);
            EXPECT_EQ(Gains("ResourceGained 0 1 3 (5,0)"), landed);
            EXPECT_EQ(TheStatistics().MoneyEarned[Settings::DiamondsPurse], landed);
            EXPECT_EQ(FlyingDiamondCount, 3 - landed);
            // Notes a value when it changes, so the list shows each step of the purse. Two
            // landings in one frame would leave a gap in the sequence.
            if (landings.back() != landed)
            {
                landings.push_back(landed);
                // Compares two truth values: after the first and second landing the closing must
                // not be queued, and after the third it must be.
                EXPECT_EQ(Queued(mount) == "deactivate_diamonds_field", landed == 3) << landed;
            }
        });
    EXPECT_EQ(landings, (std::vector<int32_t>{0, 1, 2, 3})) << "one landing a frame";
    // The closing also sets the predicate that stops the mount once its animation completes. While
    // diamonds were in the air it was null, which kept the counter open.
    EXPECT_EQ(mount->completionPredicate, &Engine::StopOnComplete);
    // 10 + 3 = 13. The comma is part of the search, so that a number such as 130 does not match.
    EXPECT_NE(SavedSettings().find("Money={ 13,"), std::string::npos);
    EXPECT_TRUE(Flights<DiamondFlyFX>().empty());
}

TEST_F(DiamondFlightsTest, AClosedCounterIsHiddenAndTheNextDiamondOpensItAgain)
{
    GameFX::StartFieldDiamondFly(Cell(0, 0));
    Engine::SpineAnimation* mount = ResourceBar::DiamondsMount;
    ASSERT_NE(mount, nullptr);
    EXPECT_TRUE(ResourceBar::DiamondsShown(true, TheGameScene()));
    // The landing, the rest of the active loop and the closing.
    Run(2500.0f);
    EXPECT_EQ(Purse(), kPurse + 1);
    EXPECT_FALSE(mount->playing) << "the closing stopped the counter";
    EXPECT_FALSE(ResourceBar::DiamondsShown(true, TheGameScene()))
        << "a stopped counter would show in its setup pose";

    GameFX::StartFieldDiamondFly(Cell(0, 0));
    // The mount is read anew from the resource bar, so the test does not require that the reopened
    // counter is the same instance.
    ASSERT_NE(ResourceBar::DiamondsMount, nullptr);
    EXPECT_TRUE(ResourceBar::DiamondsMount->playing);
    EXPECT_EQ(ResourceBar::DiamondsMount->GetCurrentAnimationName(), "activate_diamonds_field");
    EXPECT_EQ(ResourceBar::DiamondsMount->completionPredicate, nullptr);
    EXPECT_FLOAT_EQ(Flights<DiamondFlyFX>()[0]->TotalDuration, 600.0f);
    EXPECT_TRUE(ResourceBar::DiamondsShown(true, TheGameScene()));
}

// One grant and the amounts its flights must carry, in the order in which they start.
struct GrantCase
{
    int32_t amount;
    std::vector<int32_t> flights;
};

// Nine flights carry a tenth of the grant, rounded down, and the last carries the rest: 25 gives
// nine times 2, which is 18, and a last flight of 7. A grant below ten travels entirely in the
// last flight.
TEST_F(DiamondFlightsTest, ATutorialGrantFliesAsTenFlightsThatAddUpToIt)
{
    GUIControl panel;
    panel.Name = "rect_tutorial";
    // The centre of this rect is (500, 600), the point from which the expected paths below are
    // measured.
    panel.Rect = {400.0f, 500.0f, 600.0f, 700.0f};
    TheContinueGameScene().Controls = {panel};
    const GrantCase cases[] = {
        {25, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}},
        {5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
        {30, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // The counter is opened once for all four cases. With it in place the flights aim at its icon;
    // without a mount they would head for a target of the scene.
    OpenCounter();
    for (const GrantCase& c : cases)
    {
        SCOPED_TRACE(c.amount);
        // The landings of the previous case changed the purse, the statistics and the logs, so
        // each case starts from known values again.
        Settings::Money[Settings::DiamondsPurse] = kPurse;
        TheStatistics().MoneyEarned.fill(0);
        SettingsWrites = 0;
        sounds.playedNames.clear();
        analytics.calls.clear();

        GameFX::StartTutorialDiamondFly(c.amount);
        const std::vector<ShopDiamondFlyFX*> flights = Flights<ShopDiamondFlyFX>();
        ASSERT_EQ(flights.size(), 10u);
        ASSERT_EQ(TheFXHost.Delayed.size(), 9u) << "the first starts at once";
        std::vector<int32_t> amounts;
        for (size_t i = 0; i < flights.size(); ++i)
        {
            const ShopDiamondFlyFX& flight = *flights[i];
            amounts.push_back(flight.Amount);
            if (i > 0)
            {
                // The flights start 50 ms apart, so the delays run from 50 to 450 ms. The index is
                // one lower because the first flight is already on the active list.
                EXPECT_FLOAT_EQ(TheFXHost.Delayed[i - 1].delay, 50.0f * static_cast<float>(i));
            }
            EXPECT_EQ(flight.Layer, 8);
            // The bounds are 750 ms less and plus a tenth: 675 and 825.
            EXPECT_GE(flight.TotalDuration, 675.0f);
            EXPECT_LE(flight.TotalDuration, 825.0f);
            EXPECT_EQ(flight.EasingType, 2);
            EXPECT_FLOAT_EQ(flight.StartScale, 0.7f);
            EXPECT_FLOAT_EQ(flight.EndScale, 1.0f);
            ASSERT_EQ(flight.InputPoints.size(), 4u);
            // Half a cell of jitter round the panel's centre, then up and left, then the icon.
            EXPECT_LE(std::fabs(flight.InputPoints[0].x - 500.0f), 50.0f);
            EXPECT_LE(std::fabs(flight.InputPoints[0].y - 600.0f), 50.0f);
            // The middle points match exactly, so they are taken from the panel's centre and the
            // jitter moves the start alone.
            EXPECT_FLOAT_EQ(flight.InputPoints[1].x, 500.0f);
            EXPECT_FLOAT_EQ(flight.InputPoints[1].y, 400.0f);
            EXPECT_FLOAT_EQ(flight.InputPoints[2].x, 0.0f);
            EXPECT_FLOAT_EQ(flight.InputPoints[2].y, 400.0f);
            EXPECT_NEAR(flight.InputPoints[3].x, kIconCentre.x, 0.5f);
            EXPECT_NEAR(flight.InputPoints[3].y, kIconCentre.y, 0.5f);
            ASSERT_NE(flight.Animation, nullptr);
            EXPECT_FALSE(flight.Animation->reusable) << "no other effect takes it over";
            EXPECT_FLOAT_EQ(flight.Animation->rootScaleX, 0.7f);
        }
        EXPECT_EQ(amounts, c.flights);
        EXPECT_NE(flights[0]->InputPoints[0].x, flights[1]->InputPoints[0].x)
            << "each flight its own jitter";
        EXPECT_EQ(DiamondFlySounds(), 1) << "one sound for the grant";

        // Whatever is still in the air is not in the purse; each landing writes once.
        Run(1500.0f,
            [&]
            {
                int32_t flying = 0;
                const std::vector<ShopDiamondFlyFX*> left = Flights<ShopDiamondFlyFX>();
                for (const ShopDiamondFlyFX* flight : left)
                {
                    flying += flight->Amount;
                }
                // With a grant of 25 and three flights of 2 landed, 19 are still in the air and
                // the purse must hold 10 + 25 - 19 = 16.
                EXPECT_EQ(Purse(), kPurse + c.amount - flying);
                EXPECT_EQ(SettingsWrites, 10 - static_cast<int>(left.size()));
            });
        // The last flight starts after 450 ms and takes at most 825, so all have landed by 1275
        // ms, within the 1500 that were run.
        EXPECT_TRUE(Flights<ShopDiamondFlyFX>().empty());
        EXPECT_EQ(Purse(), kPurse + c.amount);
        EXPECT_EQ(TheStatistics().MoneyEarned[Settings::DiamondsPurse], c.amount);
        EXPECT_EQ(SettingsWrites, 10) << "flights of 0 write too";
        EXPECT_EQ(Gains("ResourceGained 0 " + std::to_string(c.amount) + " 2 (5,0)"), 0)
            << "a tutorial grant sends no event";
        EXPECT_TRUE(analytics.calls.empty());
    }
}

// A tutorial's grant opens no counter and counts as no board diamond. Without a diamonds mount
// (a level shows none of its own) every flight heads for the current scene's own control
// "rect_diamond_to_interface", a screen rect, and the purse rises as each lands; nothing opens.
// A scene that shows its bar sends them to the bar's slot, and the bar stays as it is.
TEST_F(DiamondFlightsTest, ATutorialGrantOpensNoCounterAndFliesToTheScenesTarget)
{
    GUIControl panel;
    panel.Name = "rect_tutorial";
    panel.Rect = {400.0f, 500.0f, 600.0f, 700.0f};
    TheContinueGameScene().Controls = {panel};
    GUIControl target;
    target.Name = ResourceBar::kDiamondToInterface;
    // The centre of this rect, (60, 640), is where the flights have to end.
    target.Rect = {40.0f, 620.0f, 80.0f, 660.0f};
    // Added to the shared game scene, whose controls TearDown does not clear, so the test takes it
    // off again itself.
    TheGameScene().Controls.push_back(target);
    // The two conditions for this half of the test: the scene shows no bar of its own and no
    // counter is open.
    ASSERT_FALSE(TheGameScene().WantsDiamondsBar);
    ASSERT_EQ(ResourceBar::DiamondsMount, nullptr);

    GameFX::StartTutorialDiamondFly(30);
    EXPECT_EQ(ResourceBar::DiamondsMount, nullptr) << "no counter opens for the grant";
    EXPECT_EQ(FlyingDiamondCount, 0) << "only board diamonds are counted";
    const std::vector<ShopDiamondFlyFX*> flights = Flights<ShopDiamondFlyFX>();
    ASSERT_EQ(flights.size(), 10u);
    for (const ShopDiamondFlyFX* flight : flights)
    {
        ASSERT_EQ(flight->InputPoints.size(), 4u);
        EXPECT_FLOAT_EQ(flight->InputPoints[3].x, 60.0f) << "the scene's own target";
        EXPECT_FLOAT_EQ(flight->InputPoints[3].y, 640.0f);
    }
    Run(1500.0f);
    EXPECT_TRUE(Flights<ShopDiamondFlyFX>().empty());
    EXPECT_EQ(Purse(), kPurse + 30);
    EXPECT_NE(SavedSettings().find("Money={ " + std::to_string(kPurse + 30) + ","),
              std::string::npos);
    EXPECT_EQ(ResourceBar::DiamondsMount, nullptr);
    EXPECT_EQ(FlyingDiamondCount, 0);
    TheGameScene().Controls.pop_back();

    // A dialog that shows the bar itself: the grant flies to its bar, which stays as it is.
    SceneManager::CurrentScene = &TheContinueGameScene();
    ASSERT_TRUE(TheContinueGameScene().WantsDiamondsBar);
    ResourceBar::LoadMounts("activate_diamonds", "", TheContinueGameScene().GetDiamondsBarOffset(),
                            {});
    Engine::SpineAnimation* bar = ResourceBar::DiamondsMount;
    ASSERT_NE(bar, nullptr);
    GameFX::StartTutorialDiamondFly(30);
    EXPECT_EQ(ResourceBar::DiamondsMount, bar);
    EXPECT_EQ(FlyingDiamondCount, 0);
    Run(1500.0f);
    // The purse is not reset between the two halves, so both grants of 30 are in it.
    EXPECT_EQ(Purse(), kPurse + 60);
    EXPECT_EQ(Queued(bar), "") << "nothing closes the dialog's bar";
    EXPECT_TRUE(bar->playing);
}

TEST_F(DiamondFlightsTest, ARewardLeavesAtTheSizeOfItsRectAndLandsWithOrWithoutAPicture)
{
    // The pass with a picture has to come first, because the other one removes the "shop_diamond"
    // instances from the cache and does not put them back.
    for (const bool picture : {true, false})
    {
        SCOPED_TRACE(picture);
        Settings::Money[Settings::DiamondsPurse] = kPurse;
        SettingsWrites = 0;
        analytics.calls.clear();
        if (!picture)
        {
            std::erase_if(Engine::AnimationCache::Instances,
                          [](const auto& instance) { return instance->name == "shop_diamond"; });
        }
        OpenCounter();

        // The rect is 60 wide and 30 high with its centre at (130, 115). The path starts there and
        // first goes 100 to the right at the same height.
        GameFX::StartDiamondFly({100.0f, 100.0f, 160.0f, 130.0f}, 12);
        ASSERT_EQ(Flights<SurveyDiamondFlyFX>().size(), 1u);
        ASSERT_EQ(TheFXHost.Delayed.size(), 0u);
        SurveyDiamondFlyFX& flight = *Flights<SurveyDiamondFlyFX>()[0];
        EXPECT_EQ(flight.Layer, 8);
        EXPECT_GE(flight.TotalDuration, 675.0f);
        EXPECT_LE(flight.TotalDuration, 825.0f);
        ASSERT_EQ(flight.InputPoints.size(), 3u);
        EXPECT_FLOAT_EQ(flight.InputPoints[0].x, 130.0f);
        EXPECT_FLOAT_EQ(flight.InputPoints[0].y, 115.0f);
        EXPECT_FLOAT_EQ(flight.InputPoints[1].x, 230.0f);
        EXPECT_FLOAT_EQ(flight.InputPoints[1].y, 115.0f);
        EXPECT_NEAR(flight.InputPoints[2].x, kIconCentre.x, 0.5f);
        EXPECT_NEAR(flight.InputPoints[2].y, kIconCentre.y, 0.5f);
        // The scale comes from the widths: 60 / 30 = 2. The heights would give 30 / 30 = 1, so the
        // two cannot be confused here.
        EXPECT_NEAR(flight.StartScale, 60.0f / kTargetWidth, 1e-3f);
        EXPECT_FLOAT_EQ(flight.EndScale, 1.0f);
        EXPECT_EQ(flight.Animation != nullptr, picture);
        if (picture)
        {
            EXPECT_NEAR(flight.Animation->rootScaleX, 2.0f, 1e-3f) << "set at once";
        }

        // The shortest flight takes 675 ms, so nothing may have landed after 660. The next 400 ms
        // bring the total to 1060, past the longest flight of 825.
        Run(660.0f);
        EXPECT_EQ(Purse(), kPurse);
        EXPECT_EQ(SettingsWrites, 0);
        Run(400.0f);
        EXPECT_EQ(Purse(), kPurse + 12);
        EXPECT_EQ(SettingsWrites, 1);
        EXPECT_EQ(Gains("ResourceGained 0 12 6 (5,0)"), 1);
        EXPECT_TRUE(Flights<SurveyDiamondFlyFX>().empty());
        // Without this the counter of the first pass would still be mounted when the second pass
        // opens its own.
        ResourceBar::ReleaseMounts(true, true);
    }
}

// Stopping an animation ends a reward flight in the next frame, while a board diamond goes by its
// own time and does not need its animation to play.
TEST_F(DiamondFlightsTest, LeavingASceneLandsRewardsAtOnceWhileBoardDiamondsFlyOnUnseen)
{
    OpenCounter();
    GameFX::StartFieldDiamondFly(Cell(0, 0));
    GameFX::StartDiamondFly({100.0f, 100.0f, 160.0f, 130.0f}, 4);
    Run(100.0f);
    // What the game scene and the map do when they leave.
    for (const auto& instance : Engine::AnimationCache::Instances)
    {
        // Instances marked to survive a scene change are spared, so a stopped animation is one
        // that belonged to the scene.
        if (!instance->keepAcrossScenes)
        {
            instance->Stop();
        }
    }
    Frame();
    EXPECT_EQ(Purse(), kPurse + 4) << "the reward landed at once";
    EXPECT_EQ(Flights<DiamondFlyFX>().size(), 1u) << "the board diamond flies its time";
    // 100 + 20 + 520 = 640 ms since the start, just past the 600 that the board diamond flies.
    Run(520.0f);
    EXPECT_EQ(Purse(), kPurse + 5);
    EXPECT_EQ(SettingsWrites, 2);
}

// One way in which all effects get deleted; the name labels a failure with the path that caused
// it.
struct DeletePath
{
    const char* name;
    std::function<void()> deleteAll;
};

// A diamond flight deleted before it lands (an effect sweep, the exit, a cache release) lands its
// diamonds at once; leaving the game scene or the map lands tutorial and reward flights
// (DiamondFlightsTest.LeavingASceneLandsRewardsAtOnceWhileBoardDiamondsFlyOnUnseen).
TEST_F(DiamondFlightsTest, FlightsStillPendingLandWhenEveryEffectIsDeleted)
{
    const DeletePath paths[] = {
        {"at exit", [] { MainLoop::OnExit(); }},
        {"when the screen mode changes", [] { MainLoop::ReleaseCachedInstanceUsers(); }},
        {"by the delete-all call itself", [] { GameFX::DeleteAllEffects(); }},
    };
    for (const DeletePath& path : paths)
    {
        SCOPED_TRACE(path.name);
        Settings::Money[Settings::DiamondsPurse] = kPurse;
        SettingsWrites = 0;
        GameFX::StartFieldDiamondFly(Cell(0, 0));
        GameFX::StartTutorialDiamondFly(25);
        GameFX::StartDiamondFly({100.0f, 100.0f, 160.0f, 130.0f}, 4);
        // A single frame of 20 ms is less than the first delay of 50, so nine tutorial flights are
        // still waiting. The sweep therefore has to land flights from the delayed list as well as
        // the active one.
        Frame();
        ASSERT_EQ(SettingsWrites, 0);
        // Another effect, which is left alone.
        GameFX::StartLoadingIndicator({10.0f, 10.0f});

        path.deleteAll();
        EXPECT_EQ(Purse(), kPurse + 1 + 25 + 4);
        // One board diamond, ten tutorial flights and one reward make 12 writes.
        EXPECT_EQ(SettingsWrites, 1 + 10 + 1) << "each flight wrote as it landed";
        EXPECT_NE(SavedSettings().find("Money={ 40,"), std::string::npos);
        EXPECT_EQ(FlyingDiamondCount, 0);
        EXPECT_TRUE(Flights<DiamondFlyFX>().empty());
        EXPECT_TRUE(Flights<ShopDiamondFlyFX>().empty());
        EXPECT_TRUE(Flights<SurveyDiamondFlyFX>().empty());
        // The board diamond was the last one counted, so its landing in the sweep queues the
        // closing just as a normal landing does.
        EXPECT_EQ(Queued(ResourceBar::DiamondsMount), "deactivate_diamonds_field");

        // Nothing in the air: nothing more is written.
        SettingsWrites = 0;
        // A second sweep finds no diamond flight, so a flight that was landed but left on a list
        // would show up here as another write.
        path.deleteAll();
        EXPECT_EQ(SettingsWrites, 0);
        // Clears the active list and the mounts, so that the next path starts without the loading
        // indicator and its board diamond opens a new counter.
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        ResourceBar::ReleaseMounts(true, true);
    }
}

} // namespace
