// The social connect dialog and the notification prompt, over the map: what each offers, what
// closes them, the social button's network check, the shared scale of the connect lines, and the
// prompt's switch of the notification setting.

#include "game/dialogs/SocialDialogTestSupport.h"

#include "Engine/Strings/StringTable.h"
#include "game/dialogs/DialogNames.h"
#include "game/dialogs/DialogText.h"
#include "game/dialogs/FacebookConnectScene.h"
#include "game/dialogs/LocalNotificationScene.h"
#include "game/profile/GameNotifications.h"
#include "game/profile/LivesRefillTimer.h"
#include "game/profile/Settings.h"
#include "game/scenes/ButtonWithNonUniformText.h"

#include <algorithm>

namespace
{

using SocialDialogTesting::SocialDialogTest;

enum class Way
{
    Close,
    Escape,
    Outside,
};

class SocialConnectSceneTest : public SocialDialogTest
{
protected:
    void SetUp() override
    {
        SocialDialogTest::SetUp();
        Engine::StringTable::Clear();
        Engine::StringTable::Set("nonetwork_title", u"No connection");
        Engine::StringTable::Set("nonetwork_message", u"Try again later.");
    }
    void TearDown() override
    {
        Engine::StringTable::Clear();
        // Frees the recording object that NotificationPromptTest installs. That class has no
        // tear-down of its own, and its raw pointer must not be used after this.
        TheGameNotifications().Impl.reset();
        SocialDialogTest::TearDown();
    }

    // Counts by owner in the global element list, so neither the map's controls nor hidden ones of
    // the dialog add to the number.
    static size_t OwnElements(const BaseScene& scene)
    {
        const auto& elements = GUIButtonManager::Elements();
        return static_cast<size_t>(std::count_if(elements.begin(), elements.end(),
                                                 [&](const std::unique_ptr<GUIElement>& element) {
                                                     return element->OwnerScene == &scene &&
                                                            element->Visible;
                                                 }));
    }

    // Only starts the exit; the caller has to run Settle() to reach the map. Way::Close needs a
    // dialog already shown, since it clicks its CloseButton.
    static void Leave(DialogScene& dialog, Way way)
    {
        switch (way)
        {
        case Way::Close:
            Click(dialog.CloseButton);
            break;
        case Way::Escape:
            dialog.OnBack();
            break;
        case Way::Outside:
            Click(Engine::Point{2.0f, 2.0f});
            break;
        }
    }
};

// The same global scene is opened three times, so each round also shows that the exit before it
// left nothing behind: a control kept over would break the count of 1.
TEST_F(SocialConnectSceneTest, ConnectOffersTheCloseButtonOnlyAndEachWayOutGoesBack)
{
    for (const Way way : {Way::Close, Way::Escape, Way::Outside})
    {
        FacebookConnectScene& connect = OpenOverMap(TheFacebookConnectScene());
        Frame();
        EXPECT_EQ(OwnElements(connect), 1u);
        ASSERT_NE(connect.CloseButton, nullptr);
        EXPECT_EQ(connect.SocialButton, nullptr);
        EXPECT_EQ(connect.AddDiamondsButton, nullptr);
        EXPECT_EQ(connect.AddLifeButton, nullptr);
        ASSERT_NE(connect.WaterCharacter, nullptr);
        EXPECT_EQ(connect.WaterCharacter->GetCurrentAnimationName(), "fbconnect");

        Leave(connect, way);
        EXPECT_EQ(Settle(), &map);
        EXPECT_EQ(connect.WaterCharacter, nullptr);
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(SocialConnectSceneTest, TheSocialButtonStopsAtTheNetworkCheckAndTheDialogStays)
{
    FacebookConnectScene& connect = OpenOverMap(TheFacebookConnectScene());
    AttachSocial();
    connect.CreateFacebookButton();
    ASSERT_NE(connect.SocialButton, nullptr);
    EXPECT_EQ(connect.SocialButton->ControlId, ControlId::Facebook);
    // A hide request must have no effect in this dialog. The frame after it gives the per-frame
    // update its chance to hide the button too.
    connect.HideFacebookButton();
    Frame();
    EXPECT_TRUE(connect.SocialButton->Visible) << "always shown here";

    Click(dynamic_cast<Button*>(connect.SocialButton));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, u"No connection");
    EXPECT_EQ(boxes[0].second, u"Try again later.");
    EXPECT_TRUE(social.empty()) << "no log-in without a network";
    EXPECT_EQ(SceneManager::PendingScene, nullptr);
    EXPECT_EQ(Settle(), &connect);

    // Made again after the next opening, not twice in one.
    connect.CreateFacebookButton();
    // The close button and one social button; a second one made by the repeated call would give 3.
    EXPECT_EQ(OwnElements(connect), 2u);
    connect.OnBack();
    Settle();
    EXPECT_EQ(connect.SocialButton, nullptr);
}

TEST_F(SocialConnectSceneTest, TheThreeConnectLinesShareTheSmallestScale)
{
    FacebookConnectScene& connect = OpenOverMap(TheFacebookConnectScene());
    struct Case
    {
        const char* what;
        const char16_t* lines[3];
        size_t smallest;
    };
    const Case cases[] = {
        {"the middle line longest", {u"Connect", u"and keep your progress safe", u"Get:"}, 1},
        {"the last line longest", {u"A", u"B", u"Send lives to your friends"}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (size_t line = 0; line < 3; ++line)
        {
            // Set while the dialog is already open, so CommonLineScale has to read the table at
            // the time of the call.
            Engine::StringTable::Set(ConnectNames::DescTexts[line], c.lines[line]);
        }
        const float scale =
            CommonLineScale(connect, ConnectNames::DescTexts, ConnectNames::DescLines, 3);
        // Measured in the first line's rectangle even where another line is the longest, so the
        // check needs a layout whose rectangles give the same fit. The loop below measures each
        // line in its own.
        const float expected =
            FitTextScale(c.lines[c.smallest], connect.GetControlRect(ConnectNames::DescLines[0]));
        EXPECT_FLOAT_EQ(scale, expected);
        for (size_t line = 0; line < 3; ++line)
        {
            EXPECT_LE(scale, FitTextScale(c.lines[line],
                                          connect.GetControlRect(ConnectNames::DescLines[line])));
        }
    }
}

class NotificationPromptTest : public SocialConnectSceneTest
{
protected:
    void SetUp() override
    {
        SocialConnectSceneTest::SetUp();
        auto recording = std::make_unique<ProfileTesting::RecordingNotifications>();
        notifications = recording.get();
        TheGameNotifications().Impl = std::move(recording);
    }

    // Not owned: the object belongs to TheGameNotifications().Impl and lives until the base
    // class's TearDown() resets that.
    ProfileTesting::RecordingNotifications* notifications = nullptr;
};

// A yes flips the stored value, whatever it was: false becomes true and schedules the
// notifications, true becomes false and cancels them. The calls are compared as whole lists, so
// their order counts too.
TEST_F(NotificationPromptTest, YesSwitchesTheSettingEitherWaySavesItAndCloses)
{
    struct Case
    {
        bool before;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {false, {"listener", "callback", "schedule ping1 86400", "schedule ping2 172800"}},
        {true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.before);
        Settings::PushNotifications = c.before;
        // An empty file stands for "not saved yet": SettingsSaved() has to stay false until the
        // settings are really written.
        Put("user/settings.txt", "");
        notifications->calls.clear();
        LocalNotificationScene& prompt = OpenOverMap(TheLocalNotificationScene());
        ASSERT_NE(prompt.YesButton, nullptr);
        Click(prompt.YesButton);

        EXPECT_EQ(Settings::PushNotifications, !c.before);
        std::vector<std::string> expected = c.calls;
        if (c.before)
        {
            for (const char* name : GameNotifications::NotificationNames)
            {
                expected.push_back(std::string("cancel ") + name);
            }
        }
        EXPECT_EQ(notifications->calls, expected);
        ASSERT_TRUE(SettingsSaved());
        // The old value goes back into memory first, so that only Load() can bring the new one.
        // Otherwise the check below would pass whatever the file holds.
        Settings::PushNotifications = c.before;
        Settings::Load();
        EXPECT_EQ(Settings::PushNotifications, !c.before) << "saved";
        EXPECT_EQ(Settle(), &map);
    }
}

TEST_F(NotificationPromptTest, EveryOtherWayOutLeavesTheSettingAlone)
{
    for (const Way way : {Way::Close, Way::Escape, Way::Outside})
    {
        Settings::PushNotifications = false;
        Put("user/settings.txt", "");
        LocalNotificationScene& prompt = OpenOverMap(TheLocalNotificationScene());
        Leave(prompt, way);
        EXPECT_EQ(Settle(), &map);
        EXPECT_FALSE(Settings::PushNotifications);
        EXPECT_TRUE(notifications->calls.empty());
        EXPECT_FALSE(SettingsSaved());
    }
}

TEST_F(NotificationPromptTest, ItLaysItselfOutWhenShown)
{
    LocalNotificationScene& prompt = TheLocalNotificationScene();
    // The prompt is global and may still hold controls from an earlier test. They are dropped
    // here, so those found later can only come from this opening.
    Reset(prompt);
    ASSERT_EQ(prompt.FindControl("rect_button_yes"), nullptr);
    OpenOverMap(prompt);
    EXPECT_NE(prompt.FindControl("rect_button_yes"), nullptr);
    EXPECT_NE(prompt.FindControl("rect_scene_border"), nullptr);
    EXPECT_EQ(prompt.YesButton->ControlId, ControlId::OK);
    // Two buttons, the close and the yes; no bar.
    EXPECT_EQ(OwnElements(prompt), 2u);
    EXPECT_EQ(prompt.AddLifeButton, nullptr);
}

} // namespace
