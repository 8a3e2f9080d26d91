/*
 * Steps through the list of automatic tests, one run per visit. Enter writes out and passes the
 * finished tests, then either asks for the program to quit or prepares the level, textures and
 * boosters of the next run. Update then starts the loading on the next frame. AutoTestIndex and
 * the tests' own run counts carry the position from one visit to the next.
 */
#include "game/play/StartAutoTestScene.h"

#include "game/board/LevelDesc.h"
#include "game/play/AutoTest.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/MainLoopShared.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/values/GameplaySettings.h"
#include "game/values/LevelId.h"
#include "game/values/SceneId.h"

namespace
{
constexpr int32_t kLastBoosterId = 12;
} // namespace

StartAutoTestScene::StartAutoTestScene() : BaseScene(SceneId::StartAutoTest)
{
}

void StartAutoTestScene::Enter()
{
    Show();
    if (!SkipFinishedTests())
    {
        MainLoop::QuitRequested = true;
        // Nothing may be prepared after this, since PrepareCurrentTest uses the current test
        // without a null check.
        return;
    }
    PrepareCurrentTest();
}

bool StartAutoTestScene::SkipFinishedTests()
{
    // A loop, so that a test with no runs is passed over wherever it stands in the list.
    while (AutoTest* test = CurrentAutoTest())
    {
        if (!test->IsDone() && !AutoTestForceStop)
        {
            return true;
        }
        // A forced stop also comes through here, so the current test's results are written even if
        // runs are left; the tests after it are not written.
        test->WriteResults();
        ++AutoTestIndex;
        if (AutoTestForceStop)
        {
            return false;
        }
    }
    return false;
}

void StartAutoTestScene::PrepareCurrentTest()
{
    const AutoTest& test = *CurrentAutoTest();
    CurrentLevelId = test.Level;
    // Comes before the textures, because the chip set they are loaded for is read from the level
    // description.
    SceneRequests::Current().PrepareLevel(test.Level);
    GameTextures::UnloadFieldTextures();
    GameTextures::BindObstacles();
    GameTextures::LoadFieldTextures(TheLevelDesc.ChipSet);
    GameTextures::LoadBoosterTextures();
    // The previous run's start bonuses must not carry over into this one.
    GameplaySettings::WildcardAtStartIndex = -1;
    GameplaySettings::LightningAtStartIndex = -1;
    std::vector<int32_t>& chosen = TheLevelDesc.StatRecord.StartBoosters;
    chosen.clear();
    for (const int32_t id : test.Boosters)
    {
        // Ids outside 0 to 12 are dropped silently: 3, 13 and -1 leave just 3.
        if (id >= 0 && id <= kLastBoosterId)
        {
            chosen.push_back(id);
        }
    }
}

void StartAutoTestScene::Update()
{
    BaseScene::Update();
    // With a quit requested no level was prepared, so no loading may start.
    if (MainLoop::QuitRequested)
    {
        return;
    }
    SceneRequests::Current().SetLevelLoader();
    SceneManager::SwitchTo(SceneManager::Scene(SceneId::Loading));
}

StartAutoTestScene& TheStartAutoTestScene()
{
    static StartAutoTestScene scene;
    return scene;
}
