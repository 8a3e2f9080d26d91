// The quit question over the map: yes pauses all sound and posts the quit, every other answer
// goes back to the map, and a release on the dialog's own background does nothing.

#include "game/dialogs/DialogTestSupport.h"

#include "Engine/Platform/MessageQueue.h"
#include "Engine/Platform/Messages.h"
#include "Engine/Render/TextureManager.h"
#include "game/dialogs/DialogNames.h"
#include "game/dialogs/QuitGameScene.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "support/RecordingSoundImpl.h"

namespace
{

using DialogTesting::DialogTest;
using DialogTesting::MapStandIn;

// Takes every waiting message; whether a quit with code 0 was among them.
bool QuitPosted()
{
    bool quit = false;
    Engine::Message message{};
    // The loop runs until the queue is empty instead of stopping at the first quit. A message left
    // behind would otherwise be counted for the next case.
    while (Engine::TheMessageQueue().Peek(message))
    {
        // Once a quit is found the flag stays true, whatever messages come after it.
        quit = quit || (message.message == Engine::Msg::Quit && message.wParam == 0);
    }
    return quit;
}

class QuitGameSceneTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        RecordingSoundImpl::Install(sound);
        // Called for its side effect: messages left by earlier tests are taken out before this one
        // starts.
        QuitPosted();
    }
    void TearDown() override
    {
        // A quit posted by the test itself must not stay in the queue, where later code that reads
        // it would act on it.
        QuitPosted();
        Reset(map);
        RecordingSoundImpl::Remove();
        DialogTest::TearDown();
    }

    // Declared before the map, which is constructed with it: members are built in the order of
    // their declaration.
    std::vector<std::string> log;
    MapStandIn map{"map", log};
    RecordingSoundImpl::Log sound;
};

// Both answers wear the green button pictures.
TEST_F(QuitGameSceneTest, BothAnswersAreGreen)
{
    // The layout finds its controls' pictures by name.
    for (const char* picture : {"cmn_button_green.png", "cmn_button_green_hl.png",
                                "cmn_button_close.png", "cmn_button_close_hl.png"})
    {
        Engine::TextureManager::GetOrCreate(picture);
    }
    SceneManager::SwitchTo(&map);
    QuitGameScene& quit = Use(TheQuitGameScene());
    ASSERT_TRUE(SceneManager::OpenDialog(&quit, &map));
    ASSERT_EQ(Settle(), &quit);
    const GUIControl* green = quit.FindControl(DialogNames::Green);
    const GUIControl* greenHl = quit.FindControl(DialogNames::GreenHl);
    ASSERT_NE(green, nullptr);
    ASSERT_NE(greenHl, nullptr);
    // Without this check, a picture that was not found would be null on both sides of the
    // comparison and pass.
    ASSERT_NE(green->Texture, nullptr);
    // The casts give both buttons one type, which the braced list needs.
    for (const Button* answer :
         {static_cast<Button*>(quit.YesButton), static_cast<Button*>(quit.NoButton)})
    {
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->NormalTexture, green->Texture);
        EXPECT_EQ(answer->PressedTexture, greenHl->Texture);
    }
    // The textures are global, so the ones created here are removed again for the tests that
    // follow.
    Engine::TextureManager::DeleteAll();
}

TEST_F(QuitGameSceneTest, YesQuitsAndEveryOtherAnswerGoesBackToTheMap)
{
    enum class Answer
    {
        Yes,
        No,
        Close,
        Escape,
        Outside,
        Background,
    };
    struct Case
    {
        const char* what;
        Answer answer;
        bool quits;
        bool backToMap;
    };
    // The last case is the only one that does neither: the release lands on the panel, so the
    // question stays open.
    const Case cases[] = {
        {"yes", Answer::Yes, true, false},
        {"no", Answer::No, false, true},
        {"close", Answer::Close, false, true},
        {"Escape", Answer::Escape, false, true},
        {"a release outside the frame", Answer::Outside, false, true},
        {"a release on the dialog's background", Answer::Background, false, false},
    };
    for (const Case& c : cases)
    {
        // The yes and background cases leave the question open, so the scenes are cleared by hand
        // instead of relying on a way back to the map.
        SceneManager::CurrentScene = SceneManager::PendingScene = nullptr;
        Reset(map);
        SceneManager::SwitchTo(&map);
        QuitGameScene& quit = Use(TheQuitGameScene());
        ASSERT_TRUE(SceneManager::OpenDialog(&quit, &map));
        ASSERT_EQ(Settle(), &quit) << c.what;
        // Set to zero after the dialog has opened, so the count covers the answer alone.
        sound.pauses = 0;

        switch (c.answer)
        {
        case Answer::Yes:
            Click(quit.YesButton);
            break;
        case Answer::No:
            Click(quit.NoButton);
            break;
        case Answer::Close:
            Click(quit.CloseButton);
            break;
        case Answer::Escape:
            EXPECT_TRUE(quit.OnBack()) << c.what;
            break;
        case Answer::Outside:
            Click(Engine::Point{1000, 20});
            break;
        case Answer::Background:
            // Between the question and the answers, on the panel.
            Click(Engine::Point{384, 405});
            break;
        }
        // The check also empties the queue, which leaves nothing for the next case to find.
        EXPECT_EQ(QuitPosted(), c.quits) << c.what;
        EXPECT_EQ(sound.pauses, c.quits ? 1 : 0) << c.what << ": all sound paused first";
        // Yes has no pending scene either: it ends the game through the message and not by a
        // change of scene.
        EXPECT_EQ(SceneManager::PendingScene, c.backToMap ? &map : nullptr) << c.what;
        if (c.backToMap)
        {
            EXPECT_EQ(Settle(), &map) << c.what;
            EXPECT_EQ(quit.Parent, nullptr) << c.what;
        }
        EXPECT_FALSE(SettingsSaved()) << c.what << ": nothing is saved";
    }
}

} // namespace
