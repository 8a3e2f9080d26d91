/*
 * Runs the credits dialog over a logging parent scene, frame by frame, from opening to return.
 * Opening creates the CreditsControl and reads the file; after a second of waiting the scene
 * scrolls the list by itself, pauses while a press is held and halts at the list's end. Scene
 * switches are only requested at first and take effect through SceneManager::ApplyPending, so the
 * tests step a bounded number of frames until the expected scene is current.
 */
#include "game/dialogs/CreditsScene.h"

#include "Engine/Files/FileSystem.h"
#include "Engine/Files/TextCodec.h"
#include "Engine/Render/Graphics.h"
#include "game/dialogs/CreditsControl.h"
#include "game/dialogs/DialogTestSupport.h"
#include "game/scenes/Button.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRects.h"
#include "game/scenes/SceneTestSupport.h"
#include "game/values/CellSize.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class CreditsSceneTest : public DialogTesting::DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // DialogTest::SetUp has to come first; the cell size and frame time set afterwards fix the
        // speeds and heights the tests compute with.
        Use(TheCreditsScene());
        savedCell = CellSize;
        CellSize = 100.0f;
        Engine::FrameDeltaMs = 50.0f;
        SceneManager::CurrentScene = &parent;
    }

    void TearDown() override
    {
        // The scene object is shared between tests, so it is left here even when an assertion
        // ended a test with the dialog still open.
        TheCreditsScene().Leave(false);
        CellSize = savedCell;
        DialogTest::TearDown();
    }

    // Credits of `lines` text lines, 75 high each at this cell size.
    void PutCredits(int lines)
    {
        std::u16string text;
        for (int i = 0; i < lines; ++i)
        {
            text += u"Name\n";
        }
        Put("data/credits.txt", Engine::EncodeWideText(text, false));
        Engine::FileSystem::Init();
    }

    // ApplyPending is called once, which is enough when the parent has not been shown before.
    // After a return to the parent the caller must step further frames until the dialog is
    // current.
    CreditsScene& Open()
    {
        CreditsScene& scene = TheCreditsScene();
        scene.Parent = &parent;
        SceneManager::SwitchTo(&scene);
        SceneManager::ApplyPending();
        return scene;
    }

    std::vector<std::string> log;
    LoggingScene parent{SceneId::Map, "map", log};
    float savedCell = 0.0f;
};

TEST_F(CreditsSceneTest, TheListWaitsASecondThenRunsUpUntilItsLastLineReachesTheBottom)
{
    PutCredits(30);
    CreditsScene& scene = Open();
    ASSERT_EQ(SceneManager::CurrentScene, &scene);
    ASSERT_NE(scene.CreditsList, nullptr);
    CreditsControl& credits = *scene.CreditsList;
    ASSERT_EQ(credits.Lines().size(), 30u);
    const float start = credits.StartOffset();
    EXPECT_FLOAT_EQ(start, scene.GetControlRect("rect_text_line").y0 -
                               scene.GetControlRect("rect_clip").y0);

    // 19 frames of 50 ms: still; the 20th reaches 1000 ms and moves it by 0.8 cell a second.
    for (int i = 0; i < 19; ++i)
    {
        Frame();
    }
    EXPECT_FALSE(scene.AutoScroll);
    EXPECT_FLOAT_EQ(credits.ScrollOffset(), start);
    Frame();
    EXPECT_TRUE(scene.AutoScroll);
    // 0.8 cell of 100 units a second over 0.05 s is 4 units, and the frame that ends the wait
    // already moves the list.
    EXPECT_FLOAT_EQ(credits.ScrollOffset(), start - 0.8f * 100.0f * 0.05f);

    // A press stops it, a release lets it run again.
    const Engine::Rect clip = credits.ClipRect();
    const Engine::Point inside = SceneRects::Centre(clip);
    scene.OnTouchDown(inside.x, inside.y);
    // The offset is taken after the press, so the next frame must leave it exactly there.
    const float held = credits.ScrollOffset();
    Frame();
    EXPECT_FLOAT_EQ(credits.ScrollOffset(), held);
    scene.OnTouchUp(inside.x, inside.y);
    EXPECT_TRUE(scene.AutoScroll);
    Frame();
    EXPECT_LT(credits.ScrollOffset(), held);

    // It stops with the last line on the bottom of the clip area.
    for (int i = 0; i < 2000; ++i)
    {
        Frame();
    }
    const float visible = clip.y1 - clip.y0;
    EXPECT_FLOAT_EQ(credits.ScrollOffset(), visible - 30 * 75.0f);
    credits.Update();
    EXPECT_FLOAT_EQ(credits.Lines().back().Position.y + credits.Lines().back().Height, clip.y1);
    EXPECT_EQ(SceneManager::CurrentScene, &scene);
}

TEST_F(CreditsSceneTest, AShortListStaysAndEachOpeningReadsTheFileAgain)
{
    PutCredits(2);
    CreditsScene& scene = Open();
    for (int i = 0; i < 100; ++i)
    {
        Frame();
    }
    EXPECT_FLOAT_EQ(scene.CreditsList->ScrollOffset(), scene.CreditsList->StartOffset());

    scene.OnBack();
    for (int i = 0; i < 10 && SceneManager::CurrentScene != &parent; ++i)
    {
        Frame();
    }
    ASSERT_EQ(SceneManager::CurrentScene, &parent);
    // Leaving drops the control, so the next opening builds a new one and sees the five lines now
    // in the file instead of the old two.
    EXPECT_EQ(scene.CreditsList, nullptr);
    PutCredits(5);
    Open();
    // The parent, having been shown again, first plays its own closing, which takes updates before
    // the switch to the dialog happens.
    for (int i = 0; i < 10 && SceneManager::CurrentScene != &scene; ++i)
    {
        SceneManager::CurrentScene->Update();
        SceneManager::ApplyPending();
    }
    ASSERT_NE(scene.CreditsList, nullptr);
    EXPECT_EQ(scene.CreditsList->Lines().size(), 5u);
    EXPECT_FALSE(scene.AutoScroll);
}

// A missing file leaves an empty control, not a null one, so the frame and the close button work
// as usual.
TEST_F(CreditsSceneTest, WithoutAFileTheFrameStillOpensAndCloses)
{
    CreditsScene& scene = Open();
    Frame();
    ASSERT_NE(scene.CreditsList, nullptr);
    EXPECT_TRUE(scene.CreditsList->Lines().empty());
    ASSERT_NE(scene.CloseButton, nullptr);
    const Engine::Point close = SceneRects::Centre(scene.CloseButton->GetRect());
    scene.OnTouchDown(close.x, close.y);
    scene.OnTouchUp(close.x, close.y);
    for (int i = 0; i < 10 && SceneManager::CurrentScene != &parent; ++i)
    {
        Frame();
    }
    EXPECT_EQ(SceneManager::CurrentScene, &parent);
}
} // namespace
