/*
 * Shows the result of a level and leads on to the next one, back to the map or to another try.
 * Enter notes the level and its successor and resets the stars after a win; Update then reveals
 * them one at a time and keeps the buttons placed and shown to suit the result. OnTouchUp picks
 * the way out, and Leave shares the result if asked before it deletes the controls. Won is asked
 * afresh at each use, so the field has to keep its final state while the scene is up.
 */
#include "game/map/LevelEndScene.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Services/Facebook.h"
#include "Engine/Sound/SoundHost.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/map/LevelEndNames.h"
#include "game/map/LevelPacks.h"
#include "game/map/MapScene.h"
#include "game/profile/GameFacebook.h"
#include "game/profile/GameNotifications.h"
#include "game/scenes/Button.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameTextures.h"
#include "game/scenes/ResourceBar.h"
#include "game/scenes/SceneManager.h"
#include "game/scenes/SceneRequests.h"
#include "game/scenes/StateButton.h"
#include "game/values/ControlId.h"
#include "game/values/SceneId.h"

#include <algorithm>
#include <string>

namespace
{

namespace N = LevelEndNames;

constexpr const char* kMenuMusic = "music_menu.ogg";
constexpr const char* kActivate = "activate";

} // namespace

LevelEndScene::LevelEndScene() : FriendsOnLevelScene(SceneId::LevelEnd)
{
    DescNames.push_back("common2");
    DescNames.push_back("resources");
    DescNames.push_back("sb_le");
    DescNames.push_back("levelend");
    LayoutName = N::Skeleton;
}

LevelEndScene& TheLevelEndScene()
{
    static LevelEndScene scene;
    return scene;
}

int LevelEndScene::EarnedStars()
{
    return TheLevelDesc.Stars(TheLevelDesc.Score);
}

bool LevelEndScene::Won()
{
    // Without a field the answer is a loss, so the scene still has a valid face to show.
    return TheField != nullptr && TheField->IsWinState();
}

// ---- Entering and leaving ----

void LevelEndScene::Enter()
{
    if (SoundHostImpl* backend = SoundHost::Backend())
    {
        backend->StopMusic(SoundHost::CurrentMusic);
        // Marks that nothing plays, so the stopped track isn't taken for the current one.
        SoundHost::CurrentMusic = -1;
    }
    SoundHost::PlayMusicDelayed(kMenuMusicDelayMs, kMenuMusic);
    // A copy of its own, because the next button moves CurrentLevelId on while sharing, the
    // avatar's path and the retry still need the level just played.
    Level = CurrentLevelId;
    // After a loss the old star flags may stay: Draw counts no earned stars then, and the next win
    // clears them.
    if (Won())
    {
        StarTimer = kFirstStarMs;
        ShownCount = 0;
        std::fill(std::begin(StarShown), std::end(StarShown), false);
    }
    LevelKey.clear();
    Show();
    StripAnchorPoint = StripAnchor();
    LoadCharacter();
    // Fetches the pictures of the booster selection ahead of time, as a retry goes there.
    for (const std::string& name : GameTextures::SelectBoosterTextures)
    {
        Engine::Graphics::BindTexture(Engine::TextureManager::GetTexture(name));
    }
    // A number of -1 in NextLevel means there is no level to go on to; OnTouchUp checks for it.
    LevelPacks::NextLevel(CurrentLevelId, NextLevel);
}

void LevelEndScene::Show()
{
    BaseScene::Show();
    GameNotifications& notifications = TheGameNotifications();
    if (notifications.Enabled && notifications.Platform() != nullptr)
    {
        notifications.Platform()->SetCallback(NotificationPermissionCallback);
    }
}

void LevelEndScene::Leave(bool returningToParent)
{
    // The order matters. The base's Leave clears lists but deletes no button, so ShareResult can
    // still read the share box and Level; only then are the elements deleted, their pointers
    // dropped and the level forgotten.
    FriendsOnLevelScene::Leave(returningToParent);
    ShareResult();
    DestroyAllElements();
    NextButton = nullptr;
    SmallRetryButton = nullptr;
    LargeRetryButton = nullptr;
    ShareBox = nullptr;
    Level = LevelId{};
}

// Only a box the player saw and left on shares: a hidden box never does.
void LevelEndScene::ShareResult()
{
    if (ShareBox != nullptr && ShareBox->Visible && ShareBox->IsOn())
    {
        TheGameFacebook().ShareLevelComplete(Level.number, TheLevelDesc.Score);
    }
}

void LevelEndScene::DestroyControls()
{
    MessageButtons.clear();
    // Makes the next CreateControls build the buttons anew, since Leave deletes the old ones.
    ControlsCreated = false;
}

void LevelEndScene::LoadCharacter()
{
    const bool won = Won();
    Character = Engine::AnimationCache::Acquire(won ? "character_water" : "character_fire");
    if (Character != nullptr)
    {
        Character->Play("default", won ? "level_win" : "fail_levelend", true);
    }
}

// ---- The frame ----

void LevelEndScene::Update()
{
    // Comes first, so that a star animation begun in this frame already runs when the controls are
    // placed.
    RevealStars();
    CreateControls();
    if (RequestedState != State)
    {
        SetState(RequestedState);
    }
    FadeTimer = std::max(0.0f, FadeTimer - Engine::FrameDeltaMs);
    RebuildMessageButtons();
    UpdateResourceButtons();
}

// A star whose moment came while the scene was still activating waits for the first active
// frame, so every earned star is revealed, each 500 ms after the one before.
void LevelEndScene::RevealStars()
{
    StarTimer -= Engine::FrameDeltaMs;
    // The count is capped at 3, the number of star pictures and animations. With two stars earned,
    // ShownCount 0 plays "activate_star1", 1 plays "activate_star2", and at 2 the test ends the
    // series.
    if (StarTimer > 0.0f || !Won() || ShownCount >= std::min(EarnedStars(), 3) ||
        State != StateActive)
    {
        return;
    }
    PlayLayoutAnimation({N::StarAnimationPrefix + std::to_string(ShownCount + 1), 0.0f, false});
    if (LayoutAnimation != nullptr)
    {
        // Set after the animation is started, and only for its length: OnStarRevealed gives the
        // callback back to the base.
        LayoutAnimation->completionCallback = &LevelEndScene::OnStarAnimationEnded;
        LayoutAnimation->completionUser = this;
    }
    StarShown[ShownCount] = true;
    ++ShownCount;
    // Counted from this frame rather than from the planned moment, so a star that had to wait
    // delays those after it and they don't burst out together.
    StarTimer = kNextStarMs;
}

void LevelEndScene::OnStarAnimationEnded(Engine::SpineAnimation&, void* scene)
{
    if (scene != nullptr)
    {
        // The user pointer is the scene that RevealStars registered along with this callback.
        static_cast<void>(static_cast<LevelEndScene*>(scene)->OnStarRevealed());
    }
}

bool LevelEndScene::OnStarRevealed()
{
    if (LayoutAnimation != nullptr)
    {
        // Returns the layout to its looping idle after the star; without it the layout would be
        // left at the end of the star's animation.
        LayoutAnimation->QueueAnimation("active", true);
        LayoutAnimation->completionCallback = &BaseScene::OnLayoutAnimationEvent;
        LayoutAnimation->completionUser = this;
    }
    return false;
}

void LevelEndScene::CreateControls()
{
    // While another scene lies on top, the controls keep their last place and visibility.
    if (LiesUnderCurrentScene())
    {
        return;
    }
    const Engine::Point none;
    const bool create = !ControlsCreated;
    if (create)
    {
        CloseButton = CreateButton(ControlId::Close, N::Close, N::CloseHl, "", none);
        SmallRetryButton =
            CreateButton(ControlId::RetryAfterWin, N::SmallRetry, N::SmallRetryHl, "", none);
        NextButton = CreateButtonWithText(ControlId::Next, N::Next, N::NextHl, "", none);
        LargeRetryButton = CreateButtonWithText(ControlId::RetryAfterFail, N::LargeRetry,
                                                N::LargeRetryHl, "", none);
        ShareBox = CreateStateButton(ControlId::Share, N::ShareOn, N::ShareOff, "", none);
        if (ShareBox != nullptr)
        {
            SetButtonTextures(ShareBox, N::CheckboxOff, N::CheckboxOn);
            // Starts ticked, so sharing is the default for a player who is shown the box.
            ShareBox->SetOn(true);
        }
    }
    // Placing is repeated on each call, not just on creation, so the buttons follow the layout as
    // it animates.
    PlaceButton(CloseButton, N::Close, N::CloseHl, none);
    PlaceButton(SmallRetryButton, N::SmallRetry, N::SmallRetryHl, none);
    PlaceButton(NextButton, N::Next, N::NextHl, none);
    PlaceButton(LargeRetryButton, N::LargeRetry, N::LargeRetryHl, none);
    PlaceButton(ShareBox, N::ShareOn, N::ShareOff, none);
    SetButtonTextures(NextButton, N::Green, N::GreenHl);
    SetButtonTextures(LargeRetryButton, N::Green, N::GreenHl);
    SetButtonLabelFromKey(NextButton, "levelend_next", N::NextText, N::NextHlText, 0, none);
    SetButtonLabelFromKey(LargeRetryButton, "levelend_retry", N::LargeRetryText,
                          N::LargeRetryHlText, 0, none);

    const bool won = Won();
    const auto show = [](GUIElement* element, bool visible)
    {
        if (element != nullptr)
        {
            element->Visible = visible;
        }
    };
    // A win offers next and the small retry, a loss only the large retry. The share box also needs
    // a social login; hidden, it keeps ShareResult from posting although it is ticked.
    show(CloseButton, true);
    show(SmallRetryButton, won);
    show(NextButton, won);
    show(LargeRetryButton, !won);
    show(ShareBox, won && Engine::IsSocialLoggedIn());
}

std::string LevelEndScene::GetSoundFileName(const std::string& layoutName, const std::string& event)
{
    std::string name = BaseScene::GetSoundFileName(layoutName, event);
    if (event == kActivate)
    {
        // Cuts the four characters of ".ogg" before adding the result:
        // "scene_levelend_activate.ogg" becomes "scene_levelend_activate_complete.ogg" after a
        // win. The base's name must be at least that long.
        name.resize(name.size() - 4);
        name += Won() ? "_complete.ogg" : "_failed.ogg";
    }
    return name;
}

// ---- Input ----

void LevelEndScene::OnTouchUp(float x, float y)
{
    GUIElement* clicked = GUIButtonManager::Release(x, y);
    // A resource button takes the release whole; nothing below sees it.
    if (HandleResourceButtons(clicked))
    {
        return;
    }
    if (clicked != nullptr && clicked == NextButton)
    {
        if (NextLevel.number != -1)
        {
            CurrentLevelId = NextLevel;
            // Needs both ends of the way, so it comes before NextLevel is reset. With no next
            // level the button simply returns to the map.
            MapScene::SetPlayerAvatarPath(Level, NextLevel);
            NextLevel = LevelId{};
        }
        OnBack();
    }
    else if (clicked != nullptr && clicked == CloseButton)
    {
        OnBack();
    }
    else if (clicked != nullptr && (clicked == SmallRetryButton || clicked == LargeRetryButton))
    {
        Retry();
    }
    // Called for any release that gets this far, even one on nothing, because it also ends a drag
    // of the strip.
    static_cast<void>(OnMessageButton(clicked));
}

bool LevelEndScene::OnBack()
{
    // Set before the switch, so the loading scene finds what it has to load.
    SceneRequests::Current().SetMapLoader();
    SceneManager::SwitchTo(SceneManager::Scene(SceneId::Loading));
    return true;
}

// The same level again, through its booster selection.
void LevelEndScene::Retry()
{
    // Taken from Level before the switch, since Leave empties it.
    CurrentLevelId = Level;
    SceneManager::SwitchTo(SceneManager::Scene(SceneId::SelectBooster));
}

// ---- Drawing ----

void LevelEndScene::Draw(const float*)
{
    // Painted from back to front: each call covers what came before it.
    DrawBackground();
    DrawControl(N::MountMedium);
    DrawControl(N::MountRibbon);
    DrawControl(N::StarMount);
    const bool won = Won();
    const int earned = won ? EarnedStars() : 0;
    for (int i = 1; i <= 3; ++i)
    {
        // A star needs both its reveal and the score, so flags left from an earlier win show
        // nothing after a loss.
        if (StarShown[i - 1] && i <= earned)
        {
            DrawControl(N::StarPrefix + std::to_string(i));
        }
    }
    DrawTextFitted(Engine::StringTable::Get(won ? "levelend_complete" : "levelend_failed"),
                   N::Header, true, false);
    DrawTextureAt(N::Sparks, LayoutAnimation, LayoutOffset, nullptr);
    DrawControl(N::CharacterField);
    DrawControl(N::UnderScore);
    DrawScore();
    DrawCharacter();
    DrawControl(N::CharacterFieldOn);
    if (ShareBox != nullptr && ShareBox->Visible)
    {
        DrawTextFitted(Engine::StringTable::Get("levelend_share"), N::ShareText, true, false);
    }
    ResourceBar::Draw(false, this, false);
    // Last, so the buttons lie on top. Layer 0 leaves out the friends' message buttons, which were
    // put in another layer.
    GUIButtonManager::DrawSceneControls(this, 0);
}

void LevelEndScene::DrawScore()
{
    DrawTextFitted(Engine::StringTable::Get("levelend_score"), N::ScoreHeader, true, false);
    // The number is made of plain digits, so widening it for the text drawing loses nothing.
    DrawTextFitted(Engine::StringToWide(std::to_string(TheLevelDesc.Score)), N::Score, true, false);
}
