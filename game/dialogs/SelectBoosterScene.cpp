/*
 * Runs the screen before a level: it shows the score to beat and the stars already earned, offers
 * a start booster for watching a video, and starts the level through the loading scene. Enter
 * prepares the level whose thresholds the drawing code reads. A video click goes through
 * RequestVideo to the ad host, whose report comes back to OnVideoReward or OnVideoFailed; a reward
 * picks the booster and plays an animation that holds back Play until it ends. VideoRequested,
 * BoosterWon, ReadyToPlay and Starting carry this state between calls, and Leave hands a won
 * booster to the level only after Play.
 */
#include "game/dialogs/SelectBoosterScene.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Platform/Random.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Services/Network.h"
#include "Engine/Sound/SoundHost.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/LevelDesc.h"
#include "game/dialogs/BoosterKeys.h"
#include "game/dialogs/SelectBoosterNames.h"
#include "game/map/ScoresTable.h"
#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsCodes.h"
#include "game/profile/BoosterHost.h"
#include "game/profile/GameAdHost.h"
#include "game/profile/GameNotifications.h"
#include "game/profile/Player.h"
#include "game/profile/Players.h"
#include "game/profile/ProgressFunnel.h"
#include "game/scenes/Button.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/ResourceBar.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/values/ControlId.h"
#include "game/values/GameplaySettings.h"
#include "game/values/LevelId.h"
#include "game/values/SceneId.h"

#include <vector>

namespace
{

namespace N = SelectBoosterNames;

constexpr int kPingOne = 1;
constexpr int kPingTwo = 2;
// Used for both reminders: the first is scheduled one day ahead, the second 2 * 86400 = 172800
// seconds.
constexpr int kDaySeconds = 86400;

// Draws a texture chosen at run time in the place of a layout control. The tint comes from the
// layout's slot, so the picture follows that slot's colour and fading; without a layout it stays
// white. A rect from (10, 20) to (110, 60) becomes the centre (60, 40) and the size (100, 40).
void DrawTextureInSlot(Engine::Texture* texture, const Engine::Rect& rect,
                       const Engine::SpineAnimation* layout, const std::string& slot)
{
    if (texture == nullptr)
    {
        return;
    }
    Engine::Color color = Engine::ColorWhite;
    if (layout != nullptr)
    {
        layout->GetSlotColor(color, slot);
    }
    Engine::Graphics::BindTexture(texture);
    Engine::Graphics::DrawRect({(rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f},
                               {rect.x1 - rect.x0, rect.y1 - rect.y0}, {0.0f, 0.0f, 1.0f, 1.0f},
                               color);
}

} // namespace

SelectBoosterScene::SelectBoosterScene() : FriendsOnLevelScene(SceneId::SelectBooster)
{
    DescNames.push_back("common2");
    DescNames.push_back("resources");
    DescNames.push_back("sb_le");
    DescNames.push_back("selectbooster");
    LayoutName = N::Skeleton;
}

SelectBoosterScene& TheSelectBoosterScene()
{
    static SelectBoosterScene scene;
    return scene;
}

void SelectBoosterScene::ConnectVideoHandlers()
{
    GameAdHost& host = TheGameAdHost();
    host.RewardHandlers[kVideoPlacement] = [] { TheSelectBoosterScene().OnVideoReward(); };
    host.FailureHandlers[kVideoPlacement] = [] { TheSelectBoosterScene().OnVideoFailed(); };
}

// ---- Entering and leaving ----

void SelectBoosterScene::Enter()
{
    // CurrentLevelId must already name the chosen level, since nothing in Enter sets it. The level
    // is prepared first because the later drawing takes its score thresholds from TheLevelDesc.
    SceneManager::PrepareLevel(CurrentLevelId);
    GameplaySettings::ResetRunIndices();
    GameTextures::UnloadFieldTextures();
    GameTextures::BindObstacles();
    GameTextures::LoadFieldTextures();
    GameTextures::LoadBoosterTextures();
    static_cast<void>(ScoresTable::AdoptAnonymousScores());
    LevelKey.clear();
    Show();
    StripAnchorPoint = StripAnchor();
    LoadCharacter();
    for (const std::string& name : GameTextures::SelectBoosterTextures)
    {
        Engine::Graphics::BindTexture(Engine::TextureManager::GetTexture(name));
    }
    // Set on every entry, so an earlier visit that ended during the booster animation cannot leave
    // Play blocked.
    ReadyToPlay = true;
    SoundHost::LoadMusic(N::MenuMusic);
    // The music is looked up again after loading, and when it is not there the scene simply opens
    // without starting any.
    if (const auto music = SoundHost::Musics.find(N::MenuMusic); music != SoundHost::Musics.end())
    {
        static_cast<void>(SoundHost::PlayMusic(music->second, false));
    }
    // A request left over from an earlier visit is dropped, so its late report gives nothing.
    // WonBooster and BoosterWon are not reset here: a booster won before going back to the map is
    // still there on the next entry.
    VideoRequested = false;
}

void SelectBoosterScene::Show()
{
    BaseScene::Show();
    GameNotifications& notifications = TheGameNotifications();
    // Only the permission callback depends on these tests; the two reminders below are passed to
    // Schedule on every showing.
    if (notifications.Enabled && notifications.Platform() != nullptr)
    {
        notifications.Platform()->SetCallback(NotificationPermissionCallback);
    }
    notifications.Schedule(kPingOne, kDaySeconds);
    notifications.Schedule(kPingTwo, 2 * kDaySeconds);
    // Cleared on every showing, so that Leave sees it set only when Play was clicked since then.
    Starting = false;
}

void SelectBoosterScene::Leave(bool returningToParent)
{
    // The won booster is used up only when the level really starts. It is then added to the
    // level's record and reported as spent, and both fields are cleared so that it cannot be used
    // twice. Leaving by the close button skips this block and keeps the booster.
    if (Starting)
    {
        if (WonBooster.has_value())
        {
            const int id = BoosterIdOf(*WonBooster);
            TheLevelDesc.StatRecord.StartBoosters.push_back(id);
            Analytics::OnBoosterSpent(id, 1, static_cast<int>(SpendPlace::Level),
                                      GetCurrentLevelId());
        }
        WonBooster.reset();
        BoosterWon = false;
    }
    FriendsOnLevelScene::Leave(returningToParent);
    DestroyAllElements();
    // Cleared right after DestroyAllElements, so that no later comparison or layout works with a
    // button that is gone.
    PlayButton = nullptr;
    VideoButton = nullptr;
}

void SelectBoosterScene::DestroyControls()
{
    MessageButtons.clear();
    // With the flag down, the next CreateControls builds the buttons anew instead of only placing
    // the old ones.
    ControlsCreated = false;
}

void SelectBoosterScene::LoadCharacter()
{
    Character = Engine::AnimationCache::Acquire(N::Character);
    if (Character != nullptr)
    {
        Character->Play("default", N::CharacterAnimation, true);
    }
}

// ---- The frame ----

void SelectBoosterScene::Update()
{
    BaseScene::Update();
    RebuildMessageButtons();
    UpdateResourceButtons();
    HideFacebookButton();
}

void SelectBoosterScene::CreateControls()
{
    // The message buttons and the scroll are brought up to date even while another scene lies on
    // top; only the scene's own buttons wait until it is uncovered.
    RebuildMessageButtons();
    ClampScroll();
    if (LiesUnderCurrentScene())
    {
        return;
    }
    const Engine::Point none;
    if (!ControlsCreated)
    {
        CloseButton = CreateButton(ControlId::Close, N::Close, N::CloseHl, "", none);
        // Always the layout with the video button: the scene expects it while no booster is won.
        PlayButton = CreateButtonWithText(ControlId::Play, N::Play, N::PlayHl, "", none);
        VideoButton = CreateButtonWithText(ControlId::Video, N::Video, N::VideoHl, "", none);
    }
    PlaceButton(CloseButton, N::Close, N::CloseHl, none);
    PlaceButton(PlayButton, N::Play, N::PlayHl, none);
    PlaceButton(VideoButton, N::Video, N::VideoHl, none);
    SetButtonLabelFromKey(PlayButton, "selectbooster_play", N::PlayText, N::PlayHlText, 0, none);
    SetButtonTextures(VideoButton, N::Blue, N::BlueHl);
    SetButtonLabelFromKey(VideoButton, "selectbooster_video", N::VideoText, N::VideoHlText, 0,
                          none);
    SetButtonTextures(PlayButton, N::Green, N::GreenHl);
    if (VideoButton != nullptr)
    {
        // The offer disappears once a booster is won and returns after Leave has used it up. The
        // flag is applied here, so a change shows when the controls are next laid out.
        VideoButton->Visible = !BoosterWon;
    }
}

bool SelectBoosterScene::IsCurrent() const
{
    return SceneManager::CurrentScene == this;
}

// ---- Input ----

void SelectBoosterScene::OnTouchDown(float x, float y)
{
    // A press on the booster picture is swallowed, so the base class does not treat it as the
    // start of a touch of its own.
    if (RectContains(GetControlRect(N::Booster), {x, y}))
    {
        return;
    }
    FriendsOnLevelScene::OnTouchDown(x, y);
}

void SelectBoosterScene::OnTouchUp(float x, float y)
{
    // The release is offered in a fixed order: the resource bar's buttons first, then this scene's
    // own, and the message buttons last. A release that hits no button is still passed on to
    // OnMessageButton, as null.
    GUIElement* clicked = GUIButtonManager::Release(x, y);
    if (HandleResourceButtons(clicked))
    {
        return;
    }
    if (clicked == nullptr)
    {
        static_cast<void>(OnMessageButton(nullptr));
        return;
    }
    if (clicked == PlayButton)
    {
        // Play is ignored while the booster animation runs, since OnVideoReward lowers this flag
        // and the end of the animation raises it again.
        if (ReadyToPlay)
        {
            SceneRequests::SetLevelLoader();
            SceneManager::SwitchTo(SceneManager::Scene(SceneId::Loading));
            Funnel::OnSelectBoosterPlay(CurrentLevelId);
            // Tells Leave that the scene is being left for the level and not for the map, which is
            // what makes it hand over the won booster.
            Starting = true;
        }
    }
    else if (clicked == VideoButton)
    {
        // One booster at a time, and one request at a time: further clicks do nothing until the
        // pending video has been answered.
        if (!BoosterWon && !VideoRequested)
        {
            // A video could not give a usable booster yet, so the click only plays the lock
            // animation and then goes back to the active one.
            if (NoStartBoosterUnlocked())
            {
                PlayLayoutAnimation({N::VideoLockClick, 0.0f, false});
                if (LayoutAnimation != nullptr)
                {
                    LayoutAnimation->QueueAnimation(N::Active, true);
                }
            }
            else
            {
                RequestVideo();
            }
        }
    }
    else if (clicked == CloseButton)
    {
        OnBack();
    }
    // The start-booster tutorial would take its next step here; nothing sets it pending.
    static_cast<void>(OnMessageButton(clicked));
}

bool SelectBoosterScene::OnBack()
{
    // The path begins and ends at the current level, so the map gets no step to another level when
    // the player goes back without playing.
    SceneRequests::SetPlayerAvatarPath(CurrentLevelId, CurrentLevelId);
    SceneRequests::SetMapLoader();
    SceneManager::SwitchTo(SceneManager::Scene(SceneId::Loading));
    return true;
}

// ---- The start booster won by video ----

bool SelectBoosterScene::HasWonBooster() const
{
    return !NoStartBoosterUnlocked() && WonBooster.has_value();
}

// True only when every start booster is locked; the first unlocked one ends the search. One
// unlocked booster is enough to open the video offer.
bool SelectBoosterScene::NoStartBoosterUnlocked()
{
    for (const StartBooster booster : kStartBoosters)
    {
        if (BoosterHost::IsUnlocked(BoosterIdOf(booster)))
        {
            return false;
        }
    }
    return true;
}

void SelectBoosterScene::RequestVideo()
{
    if (!Engine::Network::CheckAvailable())
    {
        return;
    }
    Analytics::OnVideoAdStarted(GetCurrentLevelId(), kVideoPlacement);
    TheGameAdHost().ShowAd(kVideoPlacement);
    // Set only after the network test has passed, so a click made offline leaves no pending
    // request and can be repeated.
    VideoRequested = true;
}

void SelectBoosterScene::OnVideoReward()
{
    // Only the answer to this scene's own pending request counts.
    if (!IsCurrent() || !VideoRequested)
    {
        return;
    }
    ReadyToPlay = false;
    PlayLayoutAnimation({N::BoosterAfterVideo, 0.0f, false});
    if (LayoutAnimation != nullptr)
    {
        // Takes the place of the layout's usual completion handler for this one animation.
        // OnBoosterAnimationEnd puts the usual handler back, and must do so, or later animations
        // would end here as well.
        LayoutAnimation->completionCallback = &SelectBoosterScene::OnBoosterAnimationEvent;
        LayoutAnimation->completionUser = this;
    }
    else
    {
        // Without the animation nothing would end it.
        ReadyToPlay = true;
    }
    VideoRequested = false;
    BoosterWon = true;
    // The remainder is an index into kStartBoosters: a random value of 7 gives 7 % 3 = 1, the
    // second entry. The choice is made among all three, without asking which of them are unlocked.
    WonBooster = kStartBoosters[static_cast<size_t>(Engine::GameRand() % 3)];
    const LevelId level = GetCurrentLevelId();
    Analytics::ForEachListener([&](AnalyticsListener& listener)
                               { listener.OnVideoAdCompleted(level, kVideoPlacement); });
    Analytics::OnBoosterGained(BoosterIdOf(*WonBooster), 1, static_cast<int>(GainReason::Video),
                               level);
}

// A plain function pointer cannot carry the object, so the scene travels as the user pointer that
// OnVideoReward stored, and is cast back here.
void SelectBoosterScene::OnBoosterAnimationEvent(Engine::SpineAnimation&, void* scene)
{
    if (scene != nullptr)
    {
        static_cast<void>(static_cast<SelectBoosterScene*>(scene)->OnBoosterAnimationEnd());
    }
}

bool SelectBoosterScene::OnBoosterAnimationEnd()
{
    ReadyToPlay = true;
    if (LayoutAnimation != nullptr)
    {
        LayoutAnimation->QueueAnimation(N::Active, true);
        LayoutAnimation->completionCallback = &BaseScene::OnLayoutAnimationEvent;
        LayoutAnimation->completionUser = this;
    }
    return false;
}

void SelectBoosterScene::OnVideoFailed()
{
    if (!IsCurrent() || !VideoRequested)
    {
        return;
    }
    // Allows a new request. Nothing else changes, so the video button stays and the player can try
    // again.
    VideoRequested = false;
    const LevelId level = GetCurrentLevelId();
    Analytics::ForEachListener([&](AnalyticsListener& listener)
                               { listener.OnVideoAdFailed(level, kVideoPlacement); });
}

// ---- Drawing ----

void SelectBoosterScene::Draw(const float*)
{
    DrawBackground();
    DrawControl(N::MountMedium);
    DrawControl(N::MountRibbon);
    DrawControl(N::LevelMount);
    DrawTextFitted(Engine::StringToWide(std::to_string(CurrentLevelId.number)), N::Header, true,
                   false);
    // The character is drawn between the field and its upper part, so CharacterFieldOn covers it.
    // Moving DrawCharacter out of this order would put the character over the frame or behind the
    // field.
    DrawControl(N::CharacterField);
    const std::string levelFile = LevelId::ToFileName(CurrentLevelId);
    DrawScoreToBeat(levelFile);
    DrawBestStars(levelFile);
    DrawCharacter();
    DrawControl(N::CharacterFieldOn);
    DrawWonBooster();
    if (!LiesUnderCurrentScene())
    {
        ResourceBar::Draw(WantsDiamondsBar, this, WantsLivesBar);
    }
    GUIButtonManager::DrawSceneControls(this, 0);
    DrawFacebookIcon();
}

void SelectBoosterScene::DrawScoreToBeat(const std::string& levelFile)
{
    const int32_t thresholds[3] = {TheLevelDesc.CompleteScore, TheLevelDesc.SilverScore,
                                   TheLevelDesc.GoldScore};
    const ScoresTable::Entry target =
        ScoresTable::ScoreToBeat(levelFile, thresholds[0], thresholds[1], thresholds[2]);
    // A target with a player is a friend's score and is shown with the friend's picture. Without
    // one, the target is a threshold of the level, and its value tells which star to draw. Gold is
    // tested first, so when two thresholds are equal the higher star is shown.
    if (target.first != nullptr)
    {
        Player& friendPlayer = const_cast<Player&>(*target.first);
        if (friendPlayer.Avatar == nullptr)
        {
            // Looked up once, then kept with the player.
            friendPlayer.Avatar = Engine::TextureManager::FindTexture(friendPlayer.Id + ".jpg");
        }
        // The default picture is not stored in Avatar, so the friend's own picture is looked for
        // again at the next drawing and appears once it can be found.
        Engine::Texture* picture = friendPlayer.Avatar != nullptr
                                       ? friendPlayer.Avatar
                                       : Engine::TextureManager::GetTexture(N::DefaultAvatar);
        DrawTextureInSlot(picture, GetControlRect(N::TargetIcon), LayoutAnimation, N::TargetIcon);
        DrawControl(N::TargetIconMount);
    }
    else if (target.second == thresholds[2])
    {
        DrawControl(N::TargetStar3);
    }
    else if (target.second == thresholds[1])
    {
        DrawControl(N::TargetStar2);
    }
    else if (target.second == thresholds[0])
    {
        DrawControl(N::TargetStar1);
    }
    DrawTextFitted(Engine::StringTable::Get("selectbooster_target"), N::TargetHeader, true, false);
    DrawTextFitted(Engine::StringToWide(std::to_string(target.second)), N::TargetText, true, false);
}

void SelectBoosterScene::DrawBestStars(const std::string& levelFile)
{
    DrawControl(N::StarMount);
    const int32_t best = ScoresTable::Get(Players::UserId(), levelFile);
    const int32_t thresholds[3] = {TheLevelDesc.CompleteScore, TheLevelDesc.SilverScore,
                                   TheLevelDesc.GoldScore};
    // Reaching a threshold exactly is enough for its star. With thresholds 1000, 2000 and 3000 and
    // a best score of 2500, star 3 is skipped and stars 2 and 1 are drawn.
    for (int star = 3; star >= 1; --star)
    {
        if (best >= thresholds[star - 1])
        {
            DrawControl(N::StarPrefix + std::to_string(star));
        }
    }
}

void SelectBoosterScene::DrawWonBooster()
{
    // Both tests are needed: HasWonBooster covers the stored booster and that at least one is
    // unlocked, which also makes reading WonBooster below valid, and BoosterWon is the flag that
    // hides the video button.
    if (!HasWonBooster() || !BoosterWon)
    {
        return;
    }
    const int id = BoosterIdOf(*WonBooster);
    Engine::Texture* texture = GameTextures::GetBoosterTexture(id, false, TheLevelDesc.IsTimed());
    DrawTextureInSlot(texture, GetControlRect(N::Booster), LayoutAnimation, N::Booster);
    // The booster id is used directly as an index, so BoosterDescKeys needs an entry for the id of
    // each start booster.
    DrawTextFitted(Engine::StringTable::Get(BoosterDescKeys[static_cast<size_t>(id)]),
                   N::BoosterText, false, false);
}
