/*
 * Runs a scene that has two layouts at once: its own and the friends strip. PlayAnimation starts
 * or retunes both, and Leave releases both. Code that places strip controls through the base's
 * helpers does so inside a StripSwap, which lends them the strip's layout and anchor. Each frame
 * the friends with a score on the level are collected and sorted, and MessageButtons is matched to
 * them by index; touches scroll the strip, and OnMessageButton turns a released button back into
 * its friend.
 */
#include "game/map/FriendsOnLevelScene.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Services/Network.h"
#include "Engine/Strings/StringTable.h"
#include "game/map/LevelEndNames.h"
#include "game/profile/GameRequest.h"
#include "game/profile/Player.h"
#include "game/profile/Players.h"
#include "game/scenes/Button.h"
#include "game/scenes/ButtonWithNonUniformText.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/GameTextures.h"
#include "game/values/ControlId.h"
#include "game/values/GameplaySettings.h"
#include "game/values/LevelId.h"

#include <algorithm>
#include <cmath>

namespace
{

namespace S = StripNames;
constexpr const char* kCharacterPlace = LevelEndNames::Character;
// The friend entries' layer: no scene draws it.
constexpr int kHiddenLayer = 1;
constexpr float kFirstFrameSeconds = 0.01f;

// Start and extent of a rect along the strip's axis.
float Start(const Engine::Rect& rect, bool portrait)
{
    return portrait ? std::min(rect.x0, rect.x1) : std::min(rect.y0, rect.y1);
}

// The corners may come in either order, hence the absolute difference here and the minimum in
// Start.
float Extent(const Engine::Rect& rect, bool portrait)
{
    return portrait ? std::fabs(rect.x1 - rect.x0) : std::fabs(rect.y1 - rect.y0);
}

Engine::Point Centre(const Engine::Rect& rect)
{
    return {(rect.x0 + rect.x1) * 0.5f, (rect.y0 + rect.y1) * 0.5f};
}

} // namespace

FriendsOnLevelScene::FriendsOnLevelScene(int sceneId) : BaseScene(sceneId)
{
    DescNames.push_back("friendsonlevel");
}

// The members save the scene's own layout and anchor before the body overwrites them. The
// destructor writes the saved values back, so a layout replaced while the guard lives would be
// lost; keep its scope to measuring and placing.
FriendsOnLevelScene::StripSwap::StripSwap(FriendsOnLevelScene& scene)
    : scene_(scene), savedLayout_(scene.LayoutAnimation), savedAnchor_(scene.LayoutOffset)
{
    scene.LayoutAnimation = scene.StripLayout;
    scene.LayoutOffset = scene.StripAnchorPoint;
}

FriendsOnLevelScene::StripSwap::~StripSwap()
{
    scene_.LayoutAnimation = savedLayout_;
    scene_.LayoutOffset = savedAnchor_;
}

bool FriendsOnLevelScene::IsPortrait()
{
    // A square screen counts as landscape.
    return Engine::Graphics::ScreenHeight > Engine::Graphics::ScreenWidth;
}

Engine::Point FriendsOnLevelScene::StripAnchor()
{
    const float width = Engine::Graphics::ScreenWidth;
    const float height = Engine::Graphics::ScreenHeight;
    return IsPortrait() ? Engine::Point{width / 2.0f, height} : Engine::Point{width, height / 2.0f};
}

// ---- The virtual operations ----

void FriendsOnLevelScene::Enter()
{
    // An empty key makes CollectFriends derive it again from the current level; otherwise the
    // strip would list the friends of the level shown before.
    LevelKey.clear();
    Show();
    StripAnchorPoint = StripAnchor();
    LoadCharacter();
}

void FriendsOnLevelScene::Leave(bool)
{
    ReleaseLayoutAnimation();
    DestroyControls();
    // Set directly, so that an entry into the scene doesn't meet a state request left from this
    // visit.
    RequestedState = StateInactive;
    Parent = nullptr;
    ReleaseStripLayout();
    if (Character != nullptr)
    {
        Character->Stop();
        Character = nullptr;
    }
}

void FriendsOnLevelScene::DestroyAllElements()
{
    // The registry deletes the elements here, so every pointer kept to one has to be dropped right
    // after.
    GUIButtonManager::DestroyAll();
    MessageButtons.clear();
    CloseButton = nullptr;
    SocialButton = nullptr;
    AddDiamondsButton = nullptr;
    AddLifeButton = nullptr;
}

void FriendsOnLevelScene::DestroyControls()
{
    // The registry owns and deletes them.
    MessageButtons.clear();
}

void FriendsOnLevelScene::Update()
{
    // Virtual: a derived scene's own CreateControls runs here. The explicit rebuild at the end of
    // the frame therefore places the friends' buttons even where the override doesn't, and does so
    // after a state change.
    CreateControls();
    if (RequestedState != State)
    {
        SetState(RequestedState);
    }
    FadeTimer = std::max(0.0f, FadeTimer - Engine::FrameDeltaMs);
    RebuildMessageButtons();
}

void FriendsOnLevelScene::CreateControls()
{
    RebuildMessageButtons();
    ClampScroll();
}

void FriendsOnLevelScene::OnTouchDown(float x, float y)
{
    // The result is ignored on purpose of the flow below: a press on a registered button doesn't
    // keep the strip from being armed. The loop can stop it, but only for a visible message
    // button, and RebuildMessageButtons leaves them hidden.
    static_cast<void>(GUIButtonManager::Press(x, y));
    for (Button* button : MessageButtons)
    {
        if (button != nullptr && button->Visible && button->OnTouchDown(x, y))
        {
            return;
        }
    }
    LastPoint = {x, y};
    // Only a touch that starts inside the border may scroll; where the finger goes afterwards
    // doesn't matter.
    StripDragArmed = IsInStrip(LastPoint);
    Moved = false;
}

void FriendsOnLevelScene::OnTouchMove(float x, float y)
{
    static_cast<void>(GUIButtonManager::Move(x, y));
    for (Button* button : MessageButtons)
    {
        if (button != nullptr && button->Visible && button->OnTouchMove(x, y))
        {
            return;
        }
    }
    // An unmoved finger is not a drag, so Moved stays false for a plain tap.
    if (!StripDragArmed || (x == LastPoint.x && y == LastPoint.y))
    {
        return;
    }
    // Adds the step since the last point and then zeroes the axis the strip doesn't use. In
    // portrait, a move from (100, 500) to (80, 510) lowers StripScroll.x by 20 and leaves y at 0.
    StripScroll.x += x - LastPoint.x;
    StripScroll.y += y - LastPoint.y;
    if (IsPortrait())
    {
        StripScroll.y = 0.0f;
    }
    else
    {
        StripScroll.x = 0.0f;
    }
    ClampScroll();
    // Updated even when the clamp swallowed the step, so that turning back at an end scrolls at
    // once.
    LastPoint = {x, y};
    Moved = true;
}

void FriendsOnLevelScene::CreateFacebookButton()
{
    CollectFriends();
    const Engine::Point none;
    {
        StripSwap swap(*this);
        if (IsPortrait())
        {
            // The cast gives null for a missing button and for one of another type, and both cases
            // create the button. Portrait has a wide button with a label, landscape one with an
            // icon only.
            auto* button = dynamic_cast<ButtonWithNonUniformText*>(SocialButton);
            if (button == nullptr)
            {
                button = CreateButtonWithText(ControlId::Facebook, S::SocialButton,
                                              S::SocialButtonHl, "", none);
                SocialButton = button;
            }
            SetButtonTextures(button, "cmn_button_blue", "cmn_button_blue_hl");
            SetButtonLabel(button, Engine::StringTable::Get("fol_facebook"), S::SocialButtonText,
                           S::SocialButtonHlText, 0, none);
            PlaceButton(button, S::SocialButton, S::SocialButtonHl, none);
        }
        else
        {
            auto* button = dynamic_cast<Button*>(SocialButton);
            if (button == nullptr)
            {
                button = CreateButton(ControlId::Facebook, S::SocialIconButton,
                                      S::SocialIconButtonHl, "", none);
                SocialButton = button;
            }
            PlaceButton(button, S::SocialIconButton, S::SocialIconButtonHl, none);
        }
    }
}

void FriendsOnLevelScene::PlayAnimation(const AnimationRequest& request)
{
    // Both layouts get the same request, so the strip moves in step with the scene.
    LoadStripLayout(request);
    PlayLayoutAnimation(request);
}

Engine::Point FriendsOnLevelScene::GetLivesBarOffset()
{
    if (IsPortrait())
    {
        return {0.0f, 0.0f};
    }
    const Engine::Rect border = StripRect(S::Border);
    // The border's upper right corner, whichever way its corners are ordered.
    return {std::max(border.x0, border.x1), std::min(border.y0, border.y1)};
}

void FriendsOnLevelScene::LoadCharacter()
{
}

// ---- Friends and their buttons ----

void FriendsOnLevelScene::CollectFriends()
{
    if (LevelKey.empty())
    {
        // Worked out once per visit, as this runs every frame.
        LevelKey = LevelId::ToFileName(CurrentLevelId);
    }
    Friends.clear();
    ScoresTable::FriendsOnLevel(LevelKey, Friends);
    // Stable, so friends with equal scores keep the table's order and don't change places between
    // frames.
    std::stable_sort(Friends.begin(), Friends.end(), &ScoresTable::ScoreGreater);
}

void FriendsOnLevelScene::RebuildMessageButtons()
{
    CollectFriends();
    // The list only grows here. When fewer friends remain, the surplus buttons stay at the end,
    // which is why users of an index must check it against Friends as well.
    if (MessageButtons.size() < Friends.size())
    {
        MessageButtons.resize(Friends.size(), nullptr);
    }
    const Engine::Point none;
    StripSwap swap(*this);
    for (size_t i = 0; i < Friends.size(); ++i)
    {
        // A reference into the vector: the new button is stored through it. It holds because the
        // resize is done before the loop.
        Button*& button = MessageButtons[i];
        if (button == nullptr)
        {
            button = CreateButton(ControlId::SendLife, S::Message, S::MessageHl, "", none);
        }
        if (button != nullptr)
        {
            PlaceButton(button, S::Message, S::MessageHl, none);
            button->DrawLayer = kHiddenLayer;
        }
    }
    // Goes over all buttons, not just those with a friend, so the surplus ones are hidden too.
    for (Button* button : MessageButtons)
    {
        if (button != nullptr)
        {
            button->Visible = false;
        }
    }
}

int FriendsOnLevelScene::OnMessageButton(const GUIElement* control)
{
    // Disarmed before any check, so a release that hits no button, passed as null, ends the drag
    // as well.
    StripDragArmed = false;
    Moved = false;
    const int count = static_cast<int>(Friends.size());
    if (control == nullptr)
    {
        return count;
    }
    // The position among the buttons is the friend's position in Friends, since
    // RebuildMessageButtons pairs them by index. A control that isn't a message button gives end()
    // and is turned away below.
    const auto at = std::find(MessageButtons.begin(), MessageButtons.end(), control);
    const size_t index = static_cast<size_t>(at - MessageButtons.begin());
    if (at == MessageButtons.end() || index >= Friends.size() || Friends[index].first == nullptr)
    {
        return count;
    }
    if (!Engine::Network::CheckAvailable())
    {
        return count;
    }
    const Player* user = Players::Find(Players::UserId());
    const std::string& friendId = Friends[index].first->Id;
    // Multiplied by 3600 and cut to a whole number: a setting of 0.5 becomes 1800.
    const auto cooldown = static_cast<int64_t>(GameplaySettings::SendLifeRequestCooldown * 3600.0f);
    // The record found by id must be the very object that Players::User points to; the cool-down
    // is then asked for this friend and this request type.
    if (user == nullptr || user != Players::User ||
        !user->CanRequest(friendId, GameRequest::SendLife, cooldown))
    {
        return count;
    }
    const GameRequest request("", user->Id, friendId, RequestTypeNames[GameRequest::SendLife]);
    request.Accept();
    return count;
}

// ---- The strip's geometry ----

Engine::Rect FriendsOnLevelScene::StripRect(const std::string& name) const
{
    return GetControlRectIn(name, StripLayout, StripAnchorPoint);
}

bool FriendsOnLevelScene::IsInStrip(const Engine::Point& point) const
{
    return RectContains(StripRect(S::Border), point);
}

float FriendsOnLevelScene::GetFriendSpacing() const
{
    const bool portrait = IsPortrait();
    const Engine::Point first = Centre(StripRect(S::Friend1));
    const Engine::Point second = Centre(StripRect(S::Friend2));
    // Distance between two neighbouring centres along the strip, signed, so it is negative if the
    // second place lies before the first.
    return portrait ? second.x - first.x : second.y - first.y;
}

void FriendsOnLevelScene::ClampScroll()
{
    const bool portrait = IsPortrait();
    const Engine::Rect clip = StripRect(S::Clip);
    const Engine::Rect first = StripRect(S::Friend1);
    const float count = static_cast<float>(Friends.size());
    // One entry, the margin before it counted at both ends, and a spacing for each further friend.
    // With an entry of 80, a margin of 10, a spacing of 90 and five friends this is 80 + 20 + 360
    // = 460.
    const float needed = Extent(first, portrait) +
                         2.0f * (Start(first, portrait) - Start(clip, portrait)) +
                         (count - 1.0f) * GetFriendSpacing();
    const float available = Extent(clip, portrait);
    // Everything fits, so the scroll goes back to the start. The early return also keeps limit
    // below zero, which std::clamp needs for its bounds to be in order.
    if (needed <= available)
    {
        StripScroll = {0.0f, 0.0f};
        CanScrollBack = CanScrollOn = false;
        return;
    }
    // For 460 needed in a clip of 300 the limit is -160: the scroll runs from 0 at the first
    // friend to -160 at the last.
    const float limit = available - needed;
    float& scroll = portrait ? StripScroll.x : StripScroll.y;
    scroll = std::clamp(scroll, limit, 0.0f);
    CanScrollBack = scroll < 0.0f;
    CanScrollOn = scroll > limit;
}

float FriendsOnLevelScene::GetStripScale() const
{
    const Engine::Rect border = StripRect(S::Border);
    if (IsPortrait())
    {
        return std::fabs(border.x1 - border.x0) / Engine::Graphics::ScreenWidth;
    }
    return std::fabs(border.y1 - border.y0) / Engine::Graphics::ScreenHeight;
}

void FriendsOnLevelScene::LoadStripLayout(const AnimationRequest& request)
{
    if (StripLayout != nullptr)
    {
        // Read before SetAnimation replaces it, because the cache entry is renamed from the old
        // animation to the new one.
        const std::string previous = StripLayout->GetCurrentAnimationName();
        StripLayout->SetAnimation(request.Name, request.Loop);
        GameAnimations::Rename(StripLayout->name, previous, request.Name);
        if (request.DurationMs > 0.0f)
        {
            StripLayout->FitDuration(request.DurationMs);
        }
        return;
    }
    StripAnchorPoint = StripAnchor();
    // The screen's shape chooses the layout only when the strip is created; later requests retune
    // the one that stands.
    StripLayout =
        GameAnimations::Play(request.DurationMs, IsPortrait() ? kStripPortrait : kStripLandscape,
                             request.Name, request.Loop);
    if (StripLayout == nullptr)
    {
        return;
    }
    StripLayout->position = StripAnchorPoint;
    // Posed first, so that the border slot measures.
    StripLayout->Advance(0.0f);
    const float scale = GetStripScale();
    // A border that measures nothing would shrink the strip to zero, so then it keeps its own
    // scale.
    if (scale > 0.0f)
    {
        StripLayout->SetScale(scale, scale);
    }
    if (StripLayout->playing)
    {
        // The slots are valid in the frame that creates the strip.
        StripLayout->Advance(kFirstFrameSeconds);
    }
}

void FriendsOnLevelScene::ReleaseStripLayout()
{
    // Makes a second release harmless.
    if (StripLayout == nullptr)
    {
        return;
    }
    // Name and animation together identify the cache entry, so the animation is noted before the
    // strip is stopped.
    const std::string animation = StripLayout->GetCurrentAnimationName();
    StripLayout->Stop();
    GameAnimations::Stop(StripLayout->name, animation);
    StripLayout = nullptr;
}

// ---- Drawing ----

void FriendsOnLevelScene::DrawBackground()
{
    if (Engine::Texture* back = GameTextures::GetBackground(0))
    {
        Engine::Graphics::BindTexture(back);
        Engine::Graphics::DrawScreenCover(
            {Engine::Graphics::ScreenWidth / 2.0f, Engine::Graphics::ScreenHeight / 2.0f},
            Engine::ColorWhite);
    }
}

void FriendsOnLevelScene::DrawCharacter()
{
    if (Character == nullptr || !Character->playing)
    {
        return;
    }
    // Set at each draw, so the character follows its place while the scene's layout moves.
    Character->position = Centre(GetControlRect(kCharacterPlace));
    Character->Draw(false, Engine::ColorWhite);
}

void FriendsOnLevelScene::DrawFacebookIcon()
{
    if (SocialButton == nullptr || !SocialButton->Visible)
    {
        return;
    }
    // Takes the strip's layout and anchor as arguments, so no StripSwap is needed around it.
    DrawControlColored(S::FacebookIcon, S::FacebookPlace, StripLayout, StripAnchorPoint);
}
