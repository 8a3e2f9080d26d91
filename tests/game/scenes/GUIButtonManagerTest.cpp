/*
 * Sends presses, moves, releases and updates through GUIButtonManager and checks which element
 * answers, what is logged and when elements are deleted. The manager owns the registered elements,
 * so the raw pointers kept by the tests are valid only until it deletes them. Input reaches the
 * newest element first and ends at the one that takes it, while deletions asked for during input
 * wait in a queue until Update. Clicks are observed from outside, through the recorded sounds and
 * the analytics listener.
 */
#include "game/scenes/GUIButtonManager.h"

#include "SceneTestSupport.h"
#include "game/profile/Analytics.h"
#include "game/profile/RecordingAnalyticsListener.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIElement.h"
#include "game/scenes/StateButton.h"
#include "support/RecordingSoundImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using Log = std::vector<std::string>;

// An element that records its calls and answers as told.
class Probe : public GUIElement
{
public:
    // The log is held by reference and written to even by the destructor, so it has to outlive the
    // probe.
    Probe(std::string name, Log& log, bool accepts)
        : GUIElement(0, nullptr, true), Name(std::move(name)), Calls(log), Accepts(accepts)
    {
    }
    // Logging the deletion lets a test see at which point the manager frees the element, and that
    // it does so once.
    ~Probe() override { Calls.push_back(Name + " deleted"); }
    void Update() override
    {
        Calls.push_back(Name + " update");
        // Lets a test run code in the middle of the manager's update pass, such as registering
        // another element.
        if (OnUpdate)
        {
            OnUpdate();
        }
    }
    bool OnTouchDown(float, float) override
    {
        Calls.push_back(Name + " down");
        // The answer decides whether the press ends here or goes on to older elements.
        return Accepts;
    }

    std::string Name;
    Log& Calls;
    bool Accepts;
    std::function<void()> OnUpdate;
};

class GUIButtonManagerTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Installed after the scene set-up and removed before its tear-down, so the recorder is in
        // place just while the test body runs.
        RecordingSoundImpl::Install(sounds);
    }
    void TearDown() override
    {
        RecordingSoundImpl::Remove();
        SceneTest::TearDown();
    }

    // A 100 x 100 button centred at the point, 20 pixels larger while highlighted.
    static Button* AddButton(float x, float y, float pressedGrowth = 0.0f)
    {
        // The manager takes ownership below; the raw pointer is returned so that the test can read
        // the button's flags.
        auto* button = new Button(0, nullptr, {x, y}, {100.0f, 100.0f}, nullptr, {x, y},
                                  {100.0f + pressedGrowth, 100.0f + pressedGrowth}, nullptr);
        GUIButtonManager::Register(std::unique_ptr<GUIElement>(button));
        return button;
    }
    // A click plays one sound, so the number of sounds played stands for the number of clicks.
    size_t Clicks() const { return sounds.playedNames.size(); }

    RecordingSoundImpl::Log sounds;
    Log log;
};

TEST_F(GUIButtonManagerTest, NewestOverlappingElementTakesThePressAlone)
{
    auto* older = new Probe("older", log, true);
    auto* newer = new Probe("newer", log, true);
    GUIButtonManager::Register(std::unique_ptr<GUIElement>(older));
    GUIButtonManager::Register(std::unique_ptr<GUIElement>(newer));
    // Both probes would accept the press. The log has no entry from the older one, so it was not
    // even asked.
    EXPECT_EQ(GUIButtonManager::Press(5.0f, 5.0f), newer);
    EXPECT_EQ(log, (Log{"newer down"}));

    log.clear();
    // A hidden element is passed over without a call, and the press falls through to the older
    // one.
    newer->Visible = false;
    EXPECT_EQ(GUIButtonManager::Press(5.0f, 5.0f), older);
    EXPECT_EQ(log, (Log{"older down"}));
}

TEST_F(GUIButtonManagerTest, PressMoveOutAndBackReleaseInsideClicksOnce)
{
    Button* button = AddButton(100.0f, 100.0f);
    EXPECT_EQ(GUIButtonManager::Press(100.0f, 100.0f), button);
    EXPECT_TRUE(button->Highlighted);
    // Leaving the button drops the highlight but keeps Pressed. That flag is what lets the button
    // light up again when the pointer returns, and click on release.
    EXPECT_EQ(GUIButtonManager::Move(300.0f, 100.0f), nullptr);
    EXPECT_FALSE(button->Highlighted);
    EXPECT_TRUE(button->Pressed);
    EXPECT_EQ(GUIButtonManager::Move(120.0f, 90.0f), button);
    EXPECT_TRUE(button->Highlighted);
    // The point 120, 90 differs from the pressed one but lies within 50..150 on both axes, which
    // is enough for a click.
    EXPECT_EQ(GUIButtonManager::Release(120.0f, 90.0f), button);
    EXPECT_EQ(sounds.playedNames, (std::vector<std::string>{"click.ogg"}));
    EXPECT_FALSE(button->Pressed);
    EXPECT_FALSE(button->Highlighted);
}

TEST_F(GUIButtonManagerTest, ReleasesThatDoNotClick)
{
    struct Case
    {
        const char* what;
        float growth;
        float pressX;
        float releaseX;
    };
    // The normal rect spans 50..150; the grown pressed rect 40..160.
    const Case cases[] = {
        {"release outside", 0.0f, 100.0f, 300.0f},
        {"release in the pressed rect only", 20.0f, 100.0f, 155.0f},
        {"press outside", 0.0f, 300.0f, 100.0f},
    };
    for (const Case& c : cases)
    {
        // In the second case the growth of 20 adds 10 on each side, so a release at 155 is inside
        // the pressed rect yet outside the normal one and must not click.
        Button* button = AddButton(100.0f, 100.0f, c.growth);
        GUIButtonManager::Press(c.pressX, 100.0f);
        GUIButtonManager::Move(c.releaseX, 100.0f);
        EXPECT_EQ(GUIButtonManager::Release(c.releaseX, 100.0f), nullptr) << c.what;
        EXPECT_FALSE(button->Pressed) << c.what;
        EXPECT_FALSE(button->Highlighted) << c.what;
        // Removes this case's button, which would otherwise lie under the next one at the same
        // place. The button pointer is dead from here on.
        GUIButtonManager::DestroyAll();
    }
    EXPECT_EQ(Clicks(), 0u);
}

TEST_F(GUIButtonManagerTest, StateButtonOverAPlainButtonTogglesAndTakesTheRelease)
{
    Button* plain = AddButton(100.0f, 100.0f);
    StateButton* toggle =
        GUIButtonManager::CreateStateButton(0, nullptr, {100.0f, 100.0f}, {100.0f, 100.0f}, nullptr,
                                            {100.0f, 100.0f}, {100.0f, 100.0f}, nullptr);
    // The toggle accepts no press, so the plain button below is pressed as well.
    EXPECT_EQ(GUIButtonManager::Press(100.0f, 100.0f), plain);
    EXPECT_TRUE(toggle->Pressed);
    EXPECT_TRUE(plain->Pressed);
    // A release also goes to the newest element first and stops at the toggle, so the plain button
    // below keeps its pressed flag.
    EXPECT_EQ(GUIButtonManager::Release(100.0f, 100.0f), toggle);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(plain->Pressed) << "the plain button got no release";
    EXPECT_EQ(Clicks(), 1u);

    // The pressed flag survives a release: a second release toggles back.
    EXPECT_EQ(GUIButtonManager::Release(100.0f, 100.0f), toggle);
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(GUIButtonManagerTest, DeletionWaitsForTheUpdateAndNewElementsWaitAFrame)
{
    auto* first = new Probe("first", log, true);
    // Makes the accepted press queue the probe for deletion. The DestroySceneControls call below
    // queues it again, because the probe was built with a null scene.
    first->RemoveOnPress = true;
    GUIButtonManager::Register(std::unique_ptr<GUIElement>(first));
    ASSERT_EQ(GUIButtonManager::Press(0.0f, 0.0f), first);
    GUIButtonManager::DestroySceneControls(nullptr);
    EXPECT_EQ(GUIButtonManager::Elements().size(), 1u) << "nothing is deleted during input";

    // Registers an element while the manager is going through its elements, so the list grows
    // during the pass.
    first->OnUpdate = [&]
    { GUIButtonManager::Register(std::unique_ptr<GUIElement>(new Probe("late", log, false))); };
    log.clear();
    // Updates first, then deletes the queued elements. From here the pointer named first is dead.
    GUIButtonManager::Update();
    // Queued twice, deleted once; the element made during the update is not updated yet.
    EXPECT_EQ(log, (Log{"first update", "first deleted"}));
    ASSERT_EQ(GUIButtonManager::Elements().size(), 1u);
    log.clear();
    GUIButtonManager::Update();
    EXPECT_EQ(log, (Log{"late update"}));
}

// A queued pointer left behind by DestroyAll could match a new element at the same address.
TEST_F(GUIButtonManagerTest, DestroyAllForgetsTheDeletionQueue)
{
    auto* old = new Probe("old", log, true);
    GUIButtonManager::Register(std::unique_ptr<GUIElement>(old));
    GUIButtonManager::QueueForDeletion(old);
    GUIButtonManager::DestroyAll();
    // Both lists have to be empty: a pointer left in the queue would refer to an element already
    // freed.
    EXPECT_TRUE(GUIButtonManager::DeletionQueue().empty());
    EXPECT_TRUE(GUIButtonManager::Elements().empty());

    GUIButtonManager::Register(std::unique_ptr<GUIElement>(new Probe("new", log, true)));
    // Drops the entries of the old probe, so the log below holds just what the update does to the
    // new one.
    log.clear();
    GUIButtonManager::Update();
    EXPECT_EQ(log, (Log{"new update"}));
    EXPECT_EQ(GUIButtonManager::Elements().size(), 1u);
}

} // namespace

namespace
{
// Every click reaches the analytics listeners with the owning scene and the control; so does
// every scene shown.
TEST_F(GUIButtonManagerTest, ClicksAndShownScenesReachTheAnalyticsListeners)
{
    // The listener list stores a plain pointer to this local, so the list is cleared below before
    // the test returns.
    StatsTesting::RecordingAnalyticsListener listener;
    Analytics::Listeners().push_back(&listener);
    std::vector<std::string> sceneLog;
    LoggingScene scene(23, "settings", sceneLog);
    scene.Show();
    auto* button = new Button(7, &scene, {100.0f, 100.0f}, {100.0f, 100.0f}, nullptr,
                              {100.0f, 100.0f}, {100.0f, 100.0f}, nullptr);
    GUIButtonManager::Register(std::unique_ptr<GUIElement>(button));
    GUIButtonManager::Press(100.0f, 100.0f);
    GUIButtonManager::Release(100.0f, 100.0f);
    // Released away from the button, which must add no second ControlPressed entry.
    GUIButtonManager::Release(500.0f, 500.0f);
    Analytics::Listeners().clear();
    // Scene 23 is reported when shown, and the click carries the scene id followed by the control
    // id, 23 and 7.
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"SceneActivated 23", "ControlPressed 23 7"}));
}
} // namespace
