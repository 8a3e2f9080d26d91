// The rate prompt over a stand-in map: showing it saves its mode's counter at 0 (and Escape saves
// nothing more), its button ends only its own mode's prompt, and the survey's diamonds reach the
// purse only when their flight lands.

#include "game/dialogs/DialogTestSupport.h"

#include "Engine/Effects/FXManager.h"
#include "Engine/Render/TextureManager.h"
#include "game/dialogs/RateGameScene.h"
#include "game/play/GameFXHost.h"
#include "game/profile/Settings.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/values/GameplaySettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using DialogTesting::DialogTest;

class RateGameSceneTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The layout files are put in place first, before the file system and the textures are
        // initialised and the scene is used.
        for (const char* name : {"rate.desc", "rate.colors"})
        {
            PutScrambledData(name, ProfileTesting::ReadFile(std::string(QS_SOURCE_DIR) +
                                                            "/content/layouts/" + name));
        }
        Engine::FileSystem::Init();
        Engine::TextureManager::StaticInit();
        Use(TheRateGameScene());
        map.Show();
        // The map is made current directly, without a switch, so the prompt has a scene to open
        // over and return to.
        SceneManager::CurrentScene = &map;
        Settings::RateCount = Settings::SurveyCount = -1;
    }

    void TearDown() override
    {
        Engine::FXManager::DeleteAll(TheFXHost.Active);
        Reset(map);
        // The scene outlives the test, so a survey mode left on would reach whoever opens it next.
        TheRateGameScene().SurveyMode = false;
        Engine::TextureManager::StaticInit();
        DialogTest::TearDown();
    }

    // Opened as the map's post-level sequence opens it.
    RateGameScene& Open(bool survey)
    {
        RateGameScene& rate = TheRateGameScene();
        // The mode must be set before the switch, because showing the scene already saves the
        // counter that belongs to it.
        rate.SurveyMode = survey;
        rate.Parent = &map;
        SceneManager::SwitchTo(&rate);
        Settle();
        EXPECT_EQ(SceneManager::CurrentScene, &rate);
        return rate;
    }

    std::vector<std::string> log;
    DialogTesting::MapStandIn map{"map", log};
};

TEST_F(RateGameSceneTest, ShowingSavesTheCounterAndEscapeKeepsIt)
{
    for (const bool survey : {false, true})
    {
        Settings::RateCount = Settings::SurveyCount = -1;
        Put("user/settings.txt", "");
        RateGameScene& rate = Open(survey);
        EXPECT_TRUE(SettingsSaved()) << survey;
        // The text is copied here because the file is emptied again below, to find out whether
        // closing writes to it.
        const std::string saved = SavedText();
        EXPECT_NE(saved.find(survey ? "SurveyCount=0" : "RateCount=0"), std::string::npos) << saved;
        EXPECT_EQ(survey ? Settings::RateCount : Settings::SurveyCount, -1) << "the other mode";
        Put("user/settings.txt", "");
        EXPECT_TRUE(rate.OnBack());
        EXPECT_EQ(Settle(), &map);
        EXPECT_FALSE(SettingsSaved()) << "closing writes nothing";
        EXPECT_EQ(survey ? Settings::SurveyCount : Settings::RateCount, 0);
    }
}

TEST_F(RateGameSceneTest, TheButtonEndsItsOwnPromptAndTheSurveyPaysOnLanding)
{
    const int32_t before = Settings::Money[Settings::DiamondsPurse];
    RateGameScene& rate = Open(false);
    ASSERT_NE(rate.ActionButton, nullptr);
    // The other counter gets a value of its own after the opening. Left at -1, it could not show
    // whether the button had ended both prompts, as that is the value the button writes.
    Settings::SurveyCount = 3;
    Click(rate.ActionButton);
    EXPECT_EQ(Settings::RateCount, -1);
    EXPECT_EQ(Settings::SurveyCount, 3);
    EXPECT_EQ(Settle(), &map);
    EXPECT_TRUE(TheFXHost.Active.empty()) << "rating flies nothing";

    RateGameScene& survey = Open(true);
    Settings::RateCount = 5;
    Click(survey.ActionButton);
    EXPECT_EQ(Settings::SurveyCount, -1);
    EXPECT_EQ(Settings::RateCount, 5);
    EXPECT_EQ(Settle(), &map);
    EXPECT_EQ(Settings::Money[Settings::DiamondsPurse], before) << "not before the landing";
    ASSERT_FALSE(TheFXHost.Active.empty());
    // Only the effects host is updated, at most 400 times, so a flight that never lands fails the
    // check below instead of hanging the test.
    for (int frame = 0; frame < 400 && !TheFXHost.Active.empty(); ++frame)
    {
        TheFXHost.Update();
    }
    // The exact sum shows that the reward is paid once, however many diamonds fly.
    EXPECT_EQ(Settings::Money[Settings::DiamondsPurse],
              before + GameplaySettings::SurveyGameReward);
}

} // namespace
