// The map scene's lifecycle, its per-frame update and its drawing, in the order the frame runs
// them; the stage layout, input, icons, decorations and avatars live in their own files.
#include "game/map/MapScene.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Sound/SoundHost.h"
#include "game/board/BaseField.h"
#include "game/map/LevelPacks.h"
#include "game/map/MapLevelIcons.h"
#include "game/map/MapNames.h"
#include "game/map/MapWater.h"
#include "game/play/AlchemyField.h"
#include "game/profile/CrossPromo.h"
#include "game/profile/GameNotifications.h"
#include "game/profile/RequestStore.h"
#include "game/scenes/Button.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/ResourceBar.h"
#include "game/values/ControlId.h"
#include "game/values/GameplaySettings.h"
#include "game/values/SceneId.h"

#include <algorithm>
#include <string>

float MapScene::LastRescaleWidth = 0.0f;
float MapScene::LastRescaleHeight = 0.0f;

namespace
{

constexpr float kInitialScrollerFactor = 25.0f;
constexpr float kInitialScrollerCap = 8.0f;
constexpr float kAlchemyFadeMs = 1000.0f;
constexpr float kFirstSequenceStepMs = 100.0f;
constexpr int kDayNotification = 1;
constexpr int kTwoDaysNotification = 2;
constexpr int kDaySeconds = 86400;

// The tint with its alpha faded in while the map appears over the alchemy background.
void FadedTint(const float* tint, float alchemyFadeTimer, float out[4])
{
    const Engine::Color colour = TintColor(tint);
    out[0] = colour.r;
    out[1] = colour.g;
    out[2] = colour.b;
    out[3] = colour.a;
    // The timer keeps falling below 0 after the fade, so this test also stops the alpha from
    // growing past the tint's own. With 250 of 1000 ms left the alpha is 0.75 of the tint's.
    if (alchemyFadeTimer > 0.0f)
    {
        out[3] *= 1.0f - alchemyFadeTimer / kAlchemyFadeMs;
    }
}

bool IsAutoOpenLevel(const LevelId& level)
{
    const std::vector<LevelId>& levels = GameplaySettings::MapAutoOpenNextLevel;
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// Reaching the lower of the two levels is enough: with thresholds of 5 and 8, a last passed
// alchemy level of 5 gives true.
bool BarUnlocked()
{
    const int32_t n = LevelPacks::LastPassedAlchemyLevelId();
    return n >= GameplaySettings::DiamondsUnlockedLevel ||
           n >= GameplaySettings::LivesUnlockedLevel;
}

} // namespace

MapScene::MapScene() : BaseScene(SceneId::Map)
{
    DescNames.push_back("common2");
    DescNames.push_back("resources");
    DescNames.push_back(MapNames::CommonLayout);
    DescNames.push_back(MapNames::LastStageLayout);
    DescNames.push_back("friendsonlevel");
    LayoutName = "scene_map_common";
    WantsDiamondsBar = true;
    WantsLivesBar = true;
    Scroller.Factor = kInitialScrollerFactor;
    Scroller.Cap = kInitialScrollerCap;
    PlayerAvatar.Init(nullptr, {});
}

// Built on the first call and kept until the program ends, so its fields outlive a visit to the
// map; Leave therefore clears what the next Enter must not find.
MapScene& TheMapScene()
{
    static MapScene scene;
    return scene;
}

// Adds the stage layouts that exist to the list of layout names. The probe limit applies until the
// first hit: with files 3, 4 and 6 and a limit of at least 3, it adds 3 and 4 and stops at 5, so 6
// is not found.
void MapScene::FindStageFiles()
{
    bool found = false;
    for (int n = 1; found || n <= kStageFileProbeLimit; ++n)
    {
        const std::string name = MapNames::StageLayoutPrefix + std::to_string(n);
        if (Engine::FileSystem::Find(name + ".desc") == nullptr)
        {
            // Before the first file, numbers are skipped; after it, the first gap ends the probe.
            if (found)
            {
                break;
            }
            continue;
        }
        found = true;
        if (std::find(DescNames.begin(), DescNames.end(), name) == DescNames.end())
        {
            DescNames.push_back(name);
        }
    }
}

// ---- Lifecycle ----

void MapScene::Enter()
{
    // The stages come first because Show lays them out and scrolls by their count.
    BuildStages();
    Show();
    SoundHost::LoadAndPlayMusic(MapNames::MenuMusic);

    // A walk origin means a level was just passed, so its icons appear after the record's full
    // start delay. Otherwise the record of the last passed level starts almost at once.
    if (PlayerAvatar.From.number != -1)
    {
        MapLevelIcons::Start(PlayerAvatar.From, false);
    }
    else
    {
        LevelId last;
        LevelPacks::LastPassedLevel(last);
        MapLevelIcons::Start(last, true);
    }

    BuildAvatars();
    CentreOnPlayerAvatar();

    const LevelId decorationLevel = PlayerAvatar.HasWalk() ? PlayerAvatar.From : LevelId{};
    PrepareDecals(decorationLevel);
    LoadStageClouds();
    // A passed level that no decoration receives (an alchemy level without one) would leave its
    // glow over every scene after.
    if (decorationLevel != PassedLevel || PassedLevel.number == -1 || !DecalsTakeInterSceneFX())
    {
        FadeInterSceneFX();
    }
    if (CameFromAlchemy)
    {
        AlchemyFadeTimer = kAlchemyFadeMs;
    }
    AutoOpen = IsAutoOpenLevel(PlayerAvatar.From);

    SequenceState = 0;
    // The first step lasts for the decoration wait, but at least 100 ms: a wait of 0 gives 100, a
    // wait of 1500 stays 1500. Update advances the sequence when the timer reaches 0.
    SequenceTimer = std::max(DecorationWait, kFirstSequenceStepMs);
    RunSequenceStep();
}

void MapScene::Show()
{
    BaseScene::Show();
    View = {0.0f, 0.0f, Engine::Graphics::ScreenWidth, Engine::Graphics::ScreenHeight};
    LayoutStages();
    // Scrolling scales with the screen and replaces the constructor's values: a height of 600
    // gives a factor of 3 and a cap of 4.
    Scroller.Factor = Engine::Graphics::ScreenHeight / 200.0f;
    Scroller.Cap = Engine::Graphics::ScreenHeight / 150.0f;
    ScrollToStage(Stages.size());
    LevelPressed = false;

    GameNotifications& notifications = TheGameNotifications();
    if (notifications.Enabled && notifications.Platform() != nullptr)
    {
        notifications.Platform()->SetCallback(NotificationPermissionCallback);
    }
    notifications.Schedule(kDayNotification, kDaySeconds);
    notifications.Schedule(kTwoDaysNotification, 2 * kDaySeconds);
    CrossPromo::PickItems();
}

void MapScene::Leave(bool)
{
    ClearDecals();
    for (MapStage& stage : Stages)
    {
        if (stage.Clouds != nullptr)
        {
            stage.Clouds->Stop();
            stage.Clouds = nullptr;
        }
    }
    if (LastLevelMarker != nullptr)
    {
        LastLevelMarker->Stop();
        LastLevelMarker = nullptr;
    }
    ReleaseLayoutAnimation();
    DestroyControls();
    RequestedState = StateInactive;
    Parent = nullptr;
    // Stops what else still plays from the cache. Instances marked to last across scenes go on,
    // which lets an effect carry over into the next one.
    for (const auto& instance : Engine::AnimationCache::Instances)
    {
        if (!instance->keepAcrossScenes)
        {
            instance->Stop();
        }
    }
    GUIButtonManager::DestroyAll();
    // DestroyAll has removed these buttons, so the pointers must go too. CreateControls also takes
    // a set SettingsButton as the sign that the buttons exist.
    SettingsButton = nullptr;
    MessagesButton = nullptr;
    ExitButton = nullptr;
    SideButtons.clear();
    SocialButton = nullptr;
    CloseButton = nullptr;
    ZoomDescription = nullptr;
    ResetAvatars();
    FriendAvatars.clear();
    ReleaseTextures();
    // Enter compares the passed level with the decoration's level, so a value left here would act
    // on the next visit.
    PreviousLastOpenLevel = LevelId{};
    PassedLevel = LevelId{};
}

void MapScene::DestroyControls()
{
    for (Button** button : {&AddDiamondsButton, &AddLifeButton})
    {
        if (*button != nullptr)
        {
            GUIButtonManager::QueueForDeletion(*button);
            *button = nullptr;
        }
    }
    // The settings, messages and exit buttons stay registered while a dialog lies over the map.
    SideButtons.clear();
    // Cleared although three buttons remain; CreateControls recognises that case by
    // SettingsButton.
    ControlsCreated = false;
}

void MapScene::Reload()
{
    ReloadPending = true;
    Layout(false);
    MapWater::ReleaseTextures();
    MapWater::LoadTextures();
}

void MapScene::BindTextures()
{
    BaseScene::BindTextures();
    MapWater::BindTextures();
}

void MapScene::ReleaseTextures()
{
    GameAnimations::ReleaseMapAtlases();
}

// ---- The frame ----

void MapScene::Update()
{
    BaseScene::Update();
    const float dt = Engine::FrameDeltaMs;
    // A timer of 0 or more is running, a negative one is idle. If AdvanceSequence leaves it at 0,
    // the next frame advances again, so a step that waits for something else needs a negative
    // value.
    if (SequenceTimer >= 0.0f)
    {
        SequenceTimer = std::max(0.0f, SequenceTimer - dt);
        if (SequenceTimer == 0.0f)
        {
            AdvanceSequence();
        }
    }
    else
    {
        SequenceTimer -= dt;
    }
    DecorationWait -= dt;
    UpdateAvatars();
    AlchemyFadeTimer -= dt;
    Scroller.Decay();
    if (Scroller.Velocity != 0.0f)
    {
        ClampScroll(Scroll + Scroller.Velocity);
    }
    UpdateDecals();
    UpdateZoom();
    UpdateRevealTimers();
    // Both timers at 0 or below mean the reveal is over, because a further icon would have set
    // IconTimer again in UpdateRevealTimers just before. Without a matching record there is
    // nothing to wait for.
    const bool revealOver = MapLevelIcons::RecordIndex >= MapLevelIcons::Records.size() ||
                            (MapLevelIcons::StartTimer <= 0.0f && MapLevelIcons::IconTimer <= 0.0f);
    if (SequenceState == 1 && revealOver)
    {
        AdvanceSequence();
    }
    UpdateResourceButtons();
    HideFacebookButton();
    MapWater::AdvanceSwarm(dt);
}

// Counts both timers down and reveals the next icon when one runs out. The icon timer goes first:
// when the start timer ends and Advance sets a new icon delay, that delay is not shortened in the
// same frame.
void MapScene::UpdateRevealTimers()
{
    const float dt = Engine::FrameDeltaMs;
    for (float* timer : {&MapLevelIcons::IconTimer, &MapLevelIcons::StartTimer})
    {
        if (*timer > 0.0f)
        {
            *timer -= dt;
            if (*timer <= 0.0f)
            {
                MapLevelIcons::Advance();
            }
        }
    }
}

void MapScene::DrawUnder(const float* tint)
{
    float faded[4];
    FadedTint(tint, AlchemyFadeTimer, faded);
    if (AlchemyFadeTimer > 0.0f)
    {
        // The map's alpha starts near 0, so the alchemy background shows through until the fade
        // ends. A field of another kind, or none, draws nothing here.
        if (auto* alchemy = dynamic_cast<AlchemyField*>(TheField))
        {
            alchemy->DrawBackground();
        }
    }
    // The result decides about the pop at the end: a matrix that was not pushed must not be
    // popped.
    const bool zoomed = IsZooming() && ApplyZoomMatrix();
    MapWater::Draw(-Scroll, faded);
    // Leaves out the last stage. Adding 1 to the index, not subtracting it from the size, keeps
    // the test right for an empty list, where the unsigned size minus 1 would wrap around.
    for (size_t i = 0; i + 1 < Stages.size(); ++i)
    {
        if (IsStageVisible(i))
        {
            DrawStageDecals(i, false, faded);
        }
    }
    DrawLastLevelMarker(faded);
    if (zoomed)
    {
        Engine::Graphics::PopViewMatrix();
    }
}

void MapScene::Draw(const float* tint)
{
    float faded[4];
    FadedTint(tint, AlchemyFadeTimer, faded);
    const bool zoomed = IsZooming() && ApplyZoomMatrix();
    for (size_t i = 0; i + 1 < Stages.size(); ++i)
    {
        if (IsStageVisible(i))
        {
            DrawStageLevels(i, faded);
        }
    }
    DrawStageClouds(faded);
    DrawAvatars(faded);
    if (zoomed)
    {
        Engine::Graphics::PopViewMatrix();
    }
    // Drawn after the pop, so buttons and bar keep their place and size while the map zooms. Group
    // 1 lies under the gradient and the resource bar, group 0 above them.
    GUIButtonManager::DrawSceneControls(this, 1);
    if (BarUnlocked())
    {
        DrawGradient();
    }
    const bool dialogOver = DialogOverMap();
    if (!dialogOver)
    {
        ResourceBar::Draw(false, this, false);
    }
    DrawSideButtonGlows();
    GUIButtonManager::DrawSceneControls(this, 0);
    if (!dialogOver && !RequestStore::Inbox.empty())
    {
        DrawMessagesBadge();
    }
}

void MapScene::DrawGradient()
{
    const GUIControl* gradient = FindControl(MapNames::Gradient);
    if (gradient == nullptr ||
        (LayoutAnimation == nullptr && RequiredControl(MapNames::GradientRect) == nullptr))
    {
        return;
    }
    const Engine::Rect band = GetControlRect(MapNames::GradientRect);
    Engine::Color colour = Engine::ColorWhite;
    if (LayoutAnimation != nullptr)
    {
        LayoutAnimation->GetSlotColor(colour, MapNames::GradientRect);
    }
    const float width = Engine::Graphics::ScreenWidth;
    // Runs 5 percent of the width past both sides: at a width of 1000 it spans -50 to 1050.
    gradient->DrawInRect({-0.05f * width, band.y0, 1.05f * width, band.y1}, colour);
}

void MapScene::DrawMessagesBadge()
{
    if (LayoutAnimation != nullptr)
    {
        DrawControl(MapNames::MessagesCount);
    }
    else if (const GUIControl* badge = FindControl(MapNames::MessagesCount))
    {
        badge->Draw(1.0f, {(badge->Rect.x0 + badge->Rect.x1) * 0.5f,
                           (badge->Rect.y0 + badge->Rect.y1) * 0.5f});
    }
    const std::string count = std::to_string(RequestStore::Inbox.size());
    // The count consists of ASCII digits, so widening it char by char gives valid UTF-16.
    DrawTextFitted(std::u16string(count.begin(), count.end()), MapNames::MessageRequest, true,
                   false);
}

bool MapScene::DialogOverMap() const
{
    return LiesUnderCurrentScene();
}

// ---- Controls ----

void MapScene::CreateControls()
{
    if (DialogOverMap())
    {
        return;
    }
    const bool created = ControlsCreated;
    // The settings, messages and exit buttons can outlive DestroyControls. With the flag set for
    // the moment, PlaceButtons moves them and makes no second set. The old value returns before
    // CreateResourceButtons, whose buttons were queued for deletion and have to be made again.
    if (SettingsButton != nullptr)
    {
        ControlsCreated = true;
    }
    PlaceButtons();
    CreateSideButtons();
    ControlsCreated = created;
    CreateResourceButtons();
}

void MapScene::PlaceButtons()
{
    const Engine::Point bottom{0.0f, Engine::Graphics::ScreenHeight};
    PlaceOrCreateButton(ControlId::Settings, SettingsButton, MapNames::ButtonSettings,
                        MapNames::ButtonSettingsHl, "", bottom);
    PlaceOrCreateButton(ControlId::Messages, MessagesButton, MapNames::ButtonMessages,
                        MapNames::ButtonMessagesHl, "", bottom);
    // The exit button takes the messages button's place with its own look.
    const bool creating = !ControlsCreated;
    PlaceOrCreateButton(ControlId::Exit, ExitButton, MapNames::ButtonMessages,
                        MapNames::ButtonMessagesHl, "", bottom);
    if (creating)
    {
        SetButtonTextures(ExitButton, MapNames::ButtonExit, MapNames::ButtonExitHl);
    }
    if (MessagesButton != nullptr)
    {
        // Hidden at each placement, because the exit button lies on the same rect.
        MessagesButton->Visible = false;
    }
}

void MapScene::CreateSideButtons()
{
    // The cross-promotion switch is off from start-up, so no side button shows.
    if (!CrossPromo::Enabled ||
        (ControlsCreated && SideButtons.size() != CrossPromo::Picked.size()))
    {
        return;
    }
    static const char* const kPairs[][2] = {{"button_dailybonus", "button_dailybonus_hl"},
                                            {"button_vxcards", "button_vxcards_hl"},
                                            {"button_quest", "button_quest_hl"}};
    const Engine::Point right{Engine::Graphics::ScreenWidth, 0.0f};
    // The table holds three layout pairs, so a longer list of picks is cut to three.
    const size_t count = std::min<size_t>(3, CrossPromo::Picked.size());
    for (size_t i = 0; i < count; ++i)
    {
        if (!ControlsCreated)
        {
            SideButtons.push_back(
                CreateButton(ControlId::CrossPromo, kPairs[i][0], kPairs[i][1], "", right));
        }
        if (i >= SideButtons.size())
        {
            break;
        }
        PlaceButton(SideButtons[i], kPairs[i][0], kPairs[i][1], right);
        // The picked item supplies the pictures; the layout pair gives the button its place.
        SideButtons[i]->NormalTexture =
            Engine::TextureManager::GetTexture(CrossPromo::Picked[i]->Icon);
        SideButtons[i]->PressedTexture =
            Engine::TextureManager::GetTexture(CrossPromo::Picked[i]->IconHL);
    }
}

void MapScene::DrawSideButtonGlows()
{
    const Engine::Point right{Engine::Graphics::ScreenWidth, 0.0f};
    for (size_t n = 1; n <= SideButtons.size(); ++n)
    {
        // Layout names count from 1: two side buttons draw booster_glow1 and magic_light1, then
        // booster_glow2 and magic_light2. An empty list draws none.
        DrawTextureAt("booster_glow" + std::to_string(n), LayoutAnimation, right, nullptr);
        DrawTextureAt("magic_light" + std::to_string(n), LayoutAnimation, right, nullptr);
    }
}

void MapScene::CreateFacebookButton()
{
    const Engine::Point bottom{0.0f, Engine::Graphics::ScreenHeight};
    if (!ControlsCreated)
    {
        SocialButton =
            CreateButtonWithText(ControlId::Facebook, "button_fb", "button_fb_hl", "", bottom);
    }
    // The cast gives null without a button, which skips the placing. Both labels are emptied on
    // every call, so the button shows no text.
    if (auto* button = dynamic_cast<ButtonWithText*>(SocialButton))
    {
        PlaceButton(button, "button_fb", "button_fb_hl", bottom);
        button->Labels[0].Text.clear();
        button->Labels[1].Text.clear();
    }
}
