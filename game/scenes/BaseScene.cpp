// BaseScene: the scene registry, the virtual operations in slot order, the state machine with
// its fades, and the skeletal layout animation with its state sounds.
#include "game/scenes/BaseScene.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Skeletal/Animation.h"
#include "Engine/Platform/Skeletal/AnimationState.h"
#include "Engine/Platform/Skeletal/AnimationStateData.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Sound/SoundHost.h"
#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsListener.h"
#include "game/scenes/GUIButtonManager.h"
#include "game/scenes/GUIElement.h"
#include "game/scenes/GameAnimations.h"
#include "game/scenes/ResourceBar.h"
#include "game/values/DescFile.h"

#include <algorithm>
#include <cmath>

namespace
{

// Crossfade between state animations, so that a pose does not jump when the state changes.
constexpr float kMixSeconds = 0.1f;
constexpr float kFirstFrameSeconds = 0.01f;

bool HasAnimation(const Engine::SpineAnimation& animation, const std::string& name)
{
    // The data is null when no skeleton is loaded, which counts as not having the animation.
    const auto& data = animation.GetSkeletonData();
    return data != nullptr && data->FindAnimation(name) != nullptr;
}

// The texture that holds the pixels: an atlas sprite's page.
Engine::Texture* Resident(Engine::Texture* texture)
{
    if (texture != nullptr && texture->atlas != nullptr)
    {
        return texture->atlas->page;
    }
    return texture;
}

// Textures whose names match here survive ReleaseTextures. The first two patterns must begin the
// name, while the last two may stand anywhere in it.
bool KeptResident(const std::string& name)
{
    return name.starts_with("common_") || name.starts_with("cmn_") ||
           name.find("ls_") != std::string::npos || name.find("resources_") != std::string::npos;
}

void DeleteResident(Engine::Texture* texture)
{
    // Without a renderer, or with a glId of -1, there is nothing to delete.
    if (texture != nullptr && texture->glId != -1 && Engine::TheRenderer != nullptr)
    {
        Engine::TheRenderer->DeleteTexture(texture);
    }
}

} // namespace

std::vector<BaseScene*>& BaseScene::Scenes()
{
    // Built on first use, so a scene constructed during static initialisation can already
    // register. The pointers do not own their scenes.
    static std::vector<BaseScene*> registry;
    return registry;
}

BaseScene::BaseScene(int sceneId) : SceneId(sceneId)
{
    Scenes().push_back(this);
}

BaseScene::~BaseScene()
{
    std::vector<BaseScene*>& scenes = Scenes();
    // The registry holds raw pointers, so a destroyed scene must take itself out.
    scenes.erase(std::remove(scenes.begin(), scenes.end(), this), scenes.end());
    // The two dialogs are also reachable through shared pointers, which are cleared here only if
    // they name this scene.
    for (BaseScene** dialog : {&ShopDialog, &RefillLivesDialog})
    {
        if (*dialog == this)
        {
            *dialog = nullptr;
        }
    }
}

// ---- The virtual operations, in slot order ----

void BaseScene::Enter()
{
    Show();
}

void BaseScene::Leave(bool)
{
    // The animation goes first, which also unhooks its completion callback, so that it cannot call
    // back into a scene that has left. Only the request becomes inactive here; State itself
    // follows in the next Update.
    ReleaseLayoutAnimation();
    DestroyControls();
    RequestedState = StateInactive;
    Parent = nullptr;
}

void BaseScene::Show()
{
    // The controls of the layout must exist before CreateControls builds on them.
    Layout(false);
    CreateControls();
    ControlsCreated = true;
    // Set before SetState, not after it: if no animation can play, SetState reaches
    // OnAnimationFinished at once, which requests StateActive. Assigning the request afterwards
    // would overwrite that and leave the scene waiting in StateActivate.
    RequestedState = StateActivate;
    SetState(StateActivate);
    const int sceneId = Id();
    Analytics::ForEachListener([&](AnalyticsListener& listener)
                               { listener.OnGUISceneActivated(sceneId); });
}

void BaseScene::DestroyControls()
{
}

void BaseScene::Update()
{
    // Runs on every update as well as in Show, so an override must cope with repeated calls.
    CreateControls();
    // Requests are carried out here, one per update. A finished animation therefore only records
    // the next state, and two states without animations take two updates instead of calling each
    // other recursively.
    if (RequestedState != State)
    {
        SetState(RequestedState);
    }
    // The clamp stops the timer at exactly 0, which keeps the fade fraction from going negative on
    // a long frame.
    if (FadeTimer > 0.0f)
    {
        FadeTimer = std::max(0.0f, FadeTimer - Engine::FrameDeltaMs);
    }
}

void BaseScene::Draw(const float*)
{
}

void BaseScene::DrawUnder(const float* tint)
{
    if (Parent == nullptr)
    {
        return;
    }
    // The parent first draws what lies under itself, so the whole chain is painted from the bottom
    // up. The cover then darkens it by this scene's fade, and a scene without a parent draws no
    // cover.
    Parent->DrawUnder(tint);
    Parent->Draw(tint);
    Engine::Graphics::BindTexture(Engine::TextureManager::GetTexture("tilelocked.png"));
    Engine::Graphics::DrawScreenCover(
        {Engine::Graphics::ScreenWidth / 2.0f, Engine::Graphics::ScreenHeight / 2.0f},
        {1.0f, 1.0f, 1.0f, GetFadeAlpha()});
}

void BaseScene::OnTouchDown(float x, float y)
{
    GUIButtonManager::Press(x, y);
}

void BaseScene::OnTouchMove(float x, float y)
{
    GUIButtonManager::Move(x, y);
}

void BaseScene::OnTouchUp(float, float)
{
}

void BaseScene::OnTouchCancel()
{
}

bool BaseScene::OnBack()
{
    return false;
}

void BaseScene::OnKeyDown(int)
{
}

void BaseScene::Reload()
{
    ReloadPending = true;
    Layout(false);
}

void BaseScene::SpareHook()
{
}

void BaseScene::OnAnimationFinished()
{
    // Only the two transitional states move on. A completion reported while active or inactive
    // changes nothing, so the looping "active" animation can end its rounds without effect.
    if (State == StateActivate)
    {
        RequestedState = StateActive;
    }
    else if (State == StateDeactivate)
    {
        RequestedState = StateInactive;
    }
}

void BaseScene::BindTextures()
{
    for (const GUIControl& control : Controls)
    {
        // Binding uploads a texture that is not resident yet.
        Engine::Graphics::BindTexture(control.Texture);
    }
}

void BaseScene::ReleaseTextures()
{
    // The controls keep their texture pointers, so a later BindTextures can bring the pixels back.
    // An atlas sprite is released through its page, which other sprites may share.
    for (const GUIControl& control : Controls)
    {
        if (control.Texture != nullptr && !KeptResident(control.Texture->name))
        {
            DeleteResident(Resident(control.Texture));
        }
    }
    DeleteResident(Engine::TextureManager::FindTexture("back0.jpg"));
}

void BaseScene::OnAppExit()
{
}

void BaseScene::Layout(bool skipBind)
{
    const float width = Engine::Graphics::ScreenWidth;
    const float height = Engine::Graphics::ScreenHeight;
    // The descriptions are read again only when the screen size changed or no controls exist yet;
    // otherwise the call just binds the textures. A scene whose descriptions yield no controls
    // reads them on every call.
    if (width != LastScreenWidth || height != LastScreenHeight || Controls.empty())
    {
        LastScreenWidth = width;
        LastScreenHeight = height;
        Controls.clear();
        for (size_t i = 0; i < DescNames.size(); ++i)
        {
            Engine::DescNode layout(ReadScrambledText(GetDescFileName(i)));
            ForEachBlock(layout, "<GUIControl>",
                         [this](const Engine::DescNode& block) { AddControl(block); });

            // The colours come after the controls of the same description, because each block is
            // matched to an existing control by its name. A block with an unknown name is ignored,
            // and the colours file itself is optional.
            const std::string colors = ReadScrambledText(DescNames[i] + ".colors");
            if (colors.empty())
            {
                continue;
            }
            Engine::DescNode document(colors);
            ForEachBlock(document, "<GUIControl>",
                         [this](const Engine::DescNode& block)
                         {
                             std::string name;
                             block.GetString("Name", name);
                             if (GUIControl* control = FindControl(name))
                             {
                                 control->LoadColors(block);
                             }
                         });
        }
    }
    if (!skipBind)
    {
        BindTextures();
    }
}

void BaseScene::CreateControls()
{
}

void BaseScene::HideFacebookButton()
{
    if (SocialButton != nullptr)
    {
        SocialButton->Visible = false;
    }
}

void BaseScene::CreateFacebookButton()
{
}

void BaseScene::PlayAnimation(const AnimationRequest& request)
{
    PlayLayoutAnimation(request);
}

Engine::Point BaseScene::GetCenter()
{
    return {Engine::Graphics::ScreenWidth / 2.0f, Engine::Graphics::ScreenHeight / 2.0f};
}

float BaseScene::GetLayoutScale()
{
    return LayoutScaleBelow(0.0f);
}

float BaseScene::LayoutScaleBelow(float top) const
{
    if (LayoutAnimation == nullptr)
    {
        return 1.0f;
    }
    Engine::Rect border;
    LayoutAnimation->GetSlotRect(border, kSceneBorder, LayoutOffset);
    const float width = std::fabs(border.x1 - border.x0);
    const float height = std::fabs(border.y1 - border.y0);
    // Author-made layouts may lack the border slot.
    if (width <= 0.0f || height <= 0.0f)
    {
        return 1.0f;
    }
    // The border was measured at the present root scale k, so dividing by its size and multiplying
    // by k gives an absolute scale, not a factor on top of k. With k 0.5, a border of 800 by 400,
    // a screen of 1000 by 600 and top 0, the height allows 0.75 and the width 0.625. The smaller
    // one wins, so the border fits both ways.
    const float k = LayoutAnimation->rootScaleX;
    return std::min((Engine::Graphics::ScreenHeight - top) * k / height,
                    Engine::Graphics::ScreenWidth * k / width);
}

void BaseScene::RestartStateAnimation()
{
    float fraction = 0.0f;
    if (LayoutAnimation != nullptr)
    {
        const float length = LayoutAnimation->GetDuration();
        if (length > 0.0f)
        {
            // Track time is in seconds and duration in milliseconds: 0.5 s into 2000 ms gives
            // 0.25. The fraction is kept rather than the time, so a new animation of 4000 ms
            // resumes at 1 s.
            fraction = LayoutAnimation->GetTrackTime() * 1000.0f / length;
        }
    }
    const bool saveBar = HasResourceBar() && (State == StateActivate || State == StateDeactivate);
    ResourceBar::Progress progress;
    if (saveBar)
    {
        // The progress is read before the mounts are released, then put back after the bar is
        // shown again, so the bar continues from where it stood.
        progress = ResourceBar::GetProgress();
        ResourceBar::ReleaseMounts(true, true);
    }
    PlayAnimation(GetStateAnimationName());
    if (LayoutAnimation != nullptr)
    {
        const float length = LayoutAnimation->GetDuration();
        LayoutAnimation->SetTrackTime(length * std::clamp(fraction, 0.0f, 1.0f) / 1000.0f);
    }
    if (saveBar)
    {
        ShowResourceBar();
        ResourceBar::SetProgress(progress);
    }
}

std::string BaseScene::GetSoundFileName(const std::string& layoutName, const std::string& event)
{
    std::string stem = layoutName;
    const size_t n = stem.size();
    // Drops a trailing "_v" or "_h", so both orientations share one sound: "shop_h" with
    // "activate" gives "shop_activate.ogg".
    if (n >= 2 && stem[n - 2] == '_' && (stem[n - 1] == 'v' || stem[n - 1] == 'h'))
    {
        stem.resize(n - 2);
    }
    return stem + "_" + event + ".ogg";
}

Engine::Point BaseScene::GetDiamondsBarOffset()
{
    return {Engine::Graphics::ScreenWidth, 0.0f};
}

Engine::Point BaseScene::GetLivesBarOffset()
{
    return {0.0f, 0.0f};
}

// ---- States and the layout animation ----

bool BaseScene::SetState(int state)
{
    // Setting the present state again restarts neither its animation nor its fade.
    // RestartStateAnimation is the way to replay it.
    if (state == State)
    {
        return false;
    }
    // Assigned before the request is built, because GetStateAnimationName reads State.
    State = state;
    const AnimationRequest request = GetStateAnimationName();
    switch (state)
    {
    case StateActivate:
        ShowResourceBar();
        PlayAnimation(request);
        FadeTimer = FadeLength = kActivateFadeMs;
        break;
    case StateDeactivate:
        PlayAnimation(request);
        FadeTimer = FadeLength = kDeactivateFadeMs;
        break;
    // The fade timer is left alone here, so a fade still running when the animation ends goes on
    // smoothly in the state that follows.
    default:
        HideResourceBar();
        PlayAnimation(request);
        break;
    }
    return true;
}

AnimationRequest BaseScene::GetStateAnimationName() const
{
    switch (State)
    {
    case StateActivate:
        return {"activate", 0.0f, false};
    case StateActive:
        // Only this state loops. It lasts until something else requests another state, whereas the
        // two transitions end through their completion.
        return {"active", 0.0f, true};
    case StateDeactivate:
        return {"deactivate", 0.0f, false};
    default:
        return {"inactive", 0.0f, false};
    }
}

Engine::SpineAnimation* BaseScene::PlaySkeleton(float durationMs, const std::string& skeleton,
                                                const std::string& animation, bool loop)
{
    Engine::SpineAnimation* instance = Engine::AnimationCache::Acquire(skeleton);
    // Null tells the caller to do without an animation, be it the skeleton or just this one
    // animation that is lacking.
    if (instance == nullptr || !instance->HasSkeleton() || !HasAnimation(*instance, animation))
    {
        return nullptr;
    }
    instance->Play("default", animation, loop);
    if (!instance->playing)
    {
        return nullptr;
    }
    // A duration of 0 keeps the animation's own length.
    if (durationMs > 0.0f)
    {
        instance->FitDuration(durationMs);
    }
    return instance;
}

void BaseScene::PlayLayoutAnimation(const AnimationRequest& request)
{
    std::string soundFile;
    bool playing = false;
    if (LayoutAnimation != nullptr)
    {
        // An existing skeleton is reused and only switches animation, which lets the mixes blend
        // the two. A new one is made only when there is none.
        playing = LayoutAnimation->SetAnimation(request.Name, request.Loop) != nullptr;
        if (playing)
        {
            if (request.DurationMs > 0.0f)
            {
                LayoutAnimation->FitDuration(request.DurationMs);
            }
        }
        soundFile = GetSoundFileName(LayoutAnimation->name, request.Name);
    }
    else if (MakeLayoutAnimation(request))
    {
        playing = true;
        soundFile = GetSoundFileName(GetLayoutName(), request.Name);
    }
    if (!soundFile.empty())
    {
        SoundHost::LoadSound(soundFile);
        SoundHost::PlaySound(soundFile);
    }
    // A state animation that does not play counts as finished, so no scene locks.
    if (LayoutAnimation == nullptr || !playing)
    {
        // This only sets RequestedState, so it is harmless inside SetState; the next Update takes
        // the step.
        OnAnimationFinished();
        return;
    }
    LayoutAnimation->completionCallback = &BaseScene::OnLayoutAnimationEvent;
    LayoutAnimation->completionUser = this;
}

bool BaseScene::MakeLayoutAnimation(const AnimationRequest& request)
{
    LayoutAnimation = PlaySkeleton(request.DurationMs, GetLayoutName(), request.Name, request.Loop);
    // Only a playing skeleton is placed at the centre: without one every control stands on its
    // static rect, its picture as well as its button and its text.
    if (LayoutAnimation == nullptr)
    {
        return false;
    }
    // The position has to be set before measuring, since the border rect is taken with
    // LayoutOffset.
    LayoutOffset = GetCenter();
    LayoutAnimation->position = LayoutOffset;
    // The border slot is measured on a posed skeleton.
    LayoutAnimation->Advance(0.0f);
    const float scale = GetLayoutScale();
    LayoutAnimation->SetScale(scale, scale);
    SetupAnimationMixes();
    // Moves slightly into the animation, so the first drawn frame already has its pose at the
    // final scale.
    LayoutAnimation->Advance(kFirstFrameSeconds);
    return true;
}

void BaseScene::RemakeLayoutAnimation()
{
    if (LayoutAnimation == nullptr)
    {
        return;
    }
    // Everything needed to resume is copied out first, because ReleaseLayoutAnimation clears the
    // callback and drops the pointer.
    const std::string name = LayoutAnimation->GetCurrentAnimationName();
    const Skeletal::TrackEntry* entry = LayoutAnimation->GetState() != nullptr
                                            ? LayoutAnimation->GetState()->GetCurrent(0)
                                            : nullptr;
    const bool loop = entry != nullptr && entry->loop;
    const float length = LayoutAnimation->GetDuration();
    const float fraction =
        length > 0.0f ? LayoutAnimation->GetTrackTime() * 1000.0f / length : 0.0f;
    const Engine::SpineAnimation::CompletionCallback callback = LayoutAnimation->completionCallback;
    void* const user = LayoutAnimation->completionUser;
    ReleaseLayoutAnimation();
    // Made anew under the name GetLayoutName gives now, which may differ from that of the released
    // skeleton. No sound is played, since this continues an animation already begun.
    if (name.empty() || !MakeLayoutAnimation({name, 0.0f, loop}))
    {
        // Nothing left to wait for, so no scene locks.
        OnAnimationFinished();
        return;
    }
    // MakeLayoutAnimation does not hook up completion. Without these two lines a transition would
    // never report its end, and the scene would stay in it.
    LayoutAnimation->completionCallback = callback;
    LayoutAnimation->completionUser = user;
    LayoutAnimation->SetTrackTime(LayoutAnimation->GetDuration() *
                                  std::clamp(fraction, 0.0f, 1.0f) / 1000.0f);
}

void BaseScene::OnLayoutAnimationEvent(Engine::SpineAnimation&, void* scene)
{
    // The callback is a plain function, so the scene travels as the user pointer set in
    // PlayLayoutAnimation.
    if (scene != nullptr)
    {
        static_cast<BaseScene*>(scene)->OnAnimationFinished();
    }
}

void BaseScene::SetupAnimationMixes()
{
    if (LayoutAnimation == nullptr || LayoutAnimation->GetState() == nullptr)
    {
        return;
    }
    static const char* const kPairs[][2] = {{"activate", "active"},
                                            {"active", "deactivate"},
                                            {"deactivate", "inactive"},
                                            {"active", "video_lock_click"},
                                            {"video_lock_click", "active"}};
    // The state data belongs to this instance alone, so setting its mixes touches no other.
    auto& data = const_cast<Skeletal::AnimationStateData&>(LayoutAnimation->GetState()->Data());
    for (const auto& pair : kPairs)
    {
        // Layouts need not contain every animation, so a pair is mixed only if both of its names
        // exist.
        if (HasAnimation(*LayoutAnimation, pair[0]) && HasAnimation(*LayoutAnimation, pair[1]))
        {
            data.SetMix(pair[0], pair[1], kMixSeconds);
        }
    }
}

void BaseScene::ReleaseLayoutAnimation()
{
    if (LayoutAnimation == nullptr)
    {
        return;
    }
    // Unhooked before Stop, so that stopping cannot be taken for the end of a state animation and
    // advance the state.
    LayoutAnimation->completionCallback = nullptr;
    LayoutAnimation->completionUser = nullptr;
    // Read before Stop, while the instance still has its current animation; GameAnimations needs
    // the name as well.
    const std::string animation = LayoutAnimation->GetCurrentAnimationName();
    LayoutAnimation->Stop();
    GameAnimations::Stop(LayoutAnimation->name, animation);
    LayoutAnimation = nullptr;
    LayoutOffset = {0.0f, 0.0f};
}

void BaseScene::PlayOverlayAnimation(const std::string& name)
{
    if (LayoutAnimation == nullptr || LayoutAnimation->GetState() == nullptr ||
        !HasAnimation(*LayoutAnimation, name))
    {
        return;
    }
    // Track 1 plays over the state animation on track 0 without replacing it, so the scene's state
    // and its completion are unaffected.
    if (Skeletal::TrackEntry* entry = LayoutAnimation->GetState()->SetAnimation(1, name, false))
    {
        entry->listener = &Engine::SpineAnimation::StateListener;
    }
}

std::string BaseScene::GetLayoutName() const
{
    return OrientedName(LayoutName);
}

float BaseScene::GetFadeAlpha() const
{
    // The part of the fade still to run, from 1 down to 0; with no fade set it is 0, which means
    // finished.
    const float part = FadeLength > 0.0f ? FadeTimer / FadeLength : 0.0f;
    // With a quarter left, an activating scene gives 0.75 and a deactivating one 0.25. The cover
    // thus grows darker on the way in and clears on the way out.
    return State == StateActivate || State == StateActive ? 1.0f - part : part;
}
