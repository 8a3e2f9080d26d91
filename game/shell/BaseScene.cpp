/*
 * Runs the life of a screen: it reads the controls from description files, plays a skeletal layout
 * animation for each state, and offers helpers that draw controls, text and buttons at places
 * taken from the animation or the files. Show lays out, creates controls and enters StateActivate;
 * when an animation finishes, OnAnimationFinished merely requests the following state, and the
 * next Update applies it through SetState. Drawing and button placement share LayoutAnimation and
 * LayoutOffset, and use the loaded control rects when there is no animation. Scenes form a stack
 * through Parent, which steers both what is drawn beneath and which scene has the resource bar.
 */
#include "game/shell/BaseScene.h"

#include "game/profile/Analytics.h"
#include "game/profile/AnalyticsListener.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Fonts/FontManager.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Skeletal/Animation.h"
#include "Engine/Platform/Skeletal/AnimationStateData.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Sound/SoundHost.h"
#include "Engine/Strings/StringTable.h"
#include "game/dialogs/AddMoneyScene.h"
#include "game/dialogs/RefillLivesScene.h"
#include "game/profile/Settings.h"
#include "game/shell/Button.h"
#include "game/shell/ButtonWithNonUniformText.h"
#include "game/shell/DescFile.h"
#include "game/shell/GUIButtonManager.h"
#include "game/shell/GameAnimations.h"
#include "game/shell/GameplaySettings.h"
#include "game/shell/ResourceBar.h"
#include "game/shell/SceneManager.h"
#include "game/shell/StateButton.h"
#include "game/shell/TimePartButton.h"

#include <algorithm>
#include <cmath>

namespace
{

// Names both a slot of the layout skeleton, which GetLayoutScale measures, and a control, which
// CloseOnTouchOutside looks up. Renaming it in one kind of asset breaks the other use.
constexpr const char* kSceneBorder = "rect_scene_border";
constexpr float kMixSeconds = 0.1f;
constexpr float kFirstFrameSeconds = 0.01f;
constexpr float kDegreesToRadians = 0.017453292f;

Engine::Point RectCentre(const Engine::Rect& r)
{
    return {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f};
}

Engine::Point RectSize(const Engine::Rect& r)
{
    return {r.x1 - r.x0, r.y1 - r.y0};
}

// Shifts both corners by the same amount, so the size stays as it was: {10, 20, 30, 60} moved by
// (5, -10) gives {15, 10, 35, 50}.
Engine::Rect Moved(const Engine::Rect& r, const Engine::Point& by)
{
    return {r.x0 + by.x, r.y0 + by.y, r.x1 + by.x, r.y1 + by.y};
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Asking rfind to start at position 0 lets it match at the very beginning and nowhere else, so a
// long name is not searched to its end.
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Answers false for an instance with no skeleton data, so callers need no separate check before
// asking for an animation by name.
bool HasAnimation(const Engine::SpineAnimation& animation, const std::string& name)
{
    const auto& data = animation.GetSkeletonData();
    return data != nullptr && data->FindAnimation(name) != nullptr;
}

Engine::Texture* TextureOf(const GUIControl* control)
{
    return control != nullptr ? control->Texture : nullptr;
}

// The texture that holds the pixels: an atlas sprite's page.
Engine::Texture* Resident(Engine::Texture* texture)
{
    // Deleting by the sprite itself would miss the pixels, since they belong to the page; the
    // price is that releasing one sprite's page releases it for all sprites on that page.
    if (texture != nullptr && texture->atlas != nullptr)
    {
        return texture->atlas->page;
    }
    return texture;
}

// Tells which textures outlive a scene's ReleaseTextures. The first two tests look at the start of
// the name, the last two match anywhere, so "tools_a" is kept as well because it contains "ls_".
bool KeptResident(const std::string& name)
{
    return StartsWith(name, "common_") || StartsWith(name, "cmn_") || Contains(name, "ls_") ||
           Contains(name, "resources_");
}

void DeleteResident(Engine::Texture* texture)
{
    // Accepts null, a texture whose glId is -1 and a missing renderer, and does nothing for them,
    // so ReleaseTextures can pass on whatever it finds.
    if (texture != nullptr && texture->glId != -1 && Engine::TheRenderer != nullptr)
    {
        Engine::TheRenderer->DeleteTexture(texture);
    }
}

} // namespace

// A function-local static is built on first use, so a scene constructed during static
// initialisation can already register. The list holds plain pointers and owns no scene.
std::vector<BaseScene*>& BaseScene::Scenes()
{
    static std::vector<BaseScene*> registry;
    return registry;
}

BaseScene::BaseScene(int sceneId) : SceneId(sceneId)
{
    Scenes().push_back(this);
}

BaseScene::~BaseScene()
{
    // Takes the scene out of the registry so that code walking Scenes() does not meet a destroyed
    // object. The order of the remaining scenes is kept.
    std::vector<BaseScene*>& scenes = Scenes();
    scenes.erase(std::remove(scenes.begin(), scenes.end(), this), scenes.end());
}

// ---- The virtual operations, in slot order ----

void BaseScene::Enter()
{
    Show();
}

// Tears the scene down in a fixed order: the layout animation goes first, so a DestroyControls
// override runs with LayoutAnimation already null. Clearing Parent also ends what DrawUnder would
// draw beneath this scene.
void BaseScene::Leave(bool)
{
    ReleaseLayoutAnimation();
    DestroyControls();
    RequestedState = StateInactive;
    Parent = nullptr;
}

void BaseScene::Show()
{
    // Controls must be loaded before CreateControls, because the button makers look up their
    // textures and rects by control name.
    Layout(false);
    CreateControls();
    // Set after the first CreateControls call, not before: PlaceOrCreateButton creates buttons
    // while this is false and merely places them once it is true.
    ControlsCreated = true;
    // The request is written before SetState because SetState may finish at once: if the layout
    // has no "activate" animation, OnAnimationFinished sets RequestedState to StateActive inside
    // that call. Writing StateActivate afterwards would erase that, and the scene would stay in
    // StateActivate.
    RequestedState = StateActivate;
    SetState(StateActivate);
    const int sceneId = Id();
    Analytics::ForEachListener([&](AnalyticsListener& listener)
                               { listener.OnGUISceneActivated(sceneId); });
}

// Called from Leave. An override drops the button pointers and other objects that its
// CreateControls made.
void BaseScene::DestroyControls()
{
}

// Runs once per frame. Controls are placed first, then a state requested since the last frame is
// entered, then the fade advances; a fade started by SetState here therefore loses this frame's
// time already in the same call.
void BaseScene::Update()
{
    CreateControls();
    if (RequestedState != State)
    {
        SetState(RequestedState);
    }
    if (FadeTimer > 0.0f)
    {
        // Clamped at zero so a long frame cannot push the timer below it and drive GetFadeAlpha
        // out of the 0 to 1 range.
        FadeTimer = std::max(0.0f, FadeTimer - Engine::FrameDeltaMs);
    }
}

void BaseScene::Draw(const float*)
{
}

// Draws everything below this scene, lowest first. The recursion reaches the scene without a
// parent and returns, then each level draws its parent and lays a cover over it. With map, dialog
// and shop stacked, a call on the shop gives map, the dialog's cover, dialog, the shop's cover;
// the shop itself is left to its own Draw.
void BaseScene::DrawUnder(const float* tint)
{
    if (Parent == nullptr)
    {
        return;
    }
    Parent->DrawUnder(tint);
    Parent->Draw(tint);
    Engine::Graphics::BindTexture(Engine::TextureManager::GetTexture("tilelocked.png"));
    // The alpha is this scene's own, so the cover thickens while this scene opens and thins while
    // it closes, whatever state the parent is in.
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

// False reports that the base scene did nothing with the request. CloseOnTouchOutside closes
// through this method, so a scene that should close that way has to override it.
bool BaseScene::OnBack()
{
    return false;
}

void BaseScene::OnKeyDown(int)
{
}

// Layout rereads the description files here just when the screen size has changed or there are no
// controls; otherwise the call merely binds the textures again.
void BaseScene::Reload()
{
    ReloadPending = true;
    Layout(false);
}

void BaseScene::SpareHook()
{
}

// Moves a passing state on to the lasting one that follows it. It changes the request and not
// State, so the switch happens in the next Update and not inside the animation's callback. In
// StateActive and StateInactive it does nothing, so the end of a round of the looping "active"
// animation has no effect.
void BaseScene::OnAnimationFinished()
{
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

// Frees the textures of this scene's controls, apart from those KeptResident names. The name
// tested is the control's own texture, while the one deleted is its atlas page, so a page goes as
// soon as one control on it has a name that is not kept.
void BaseScene::ReleaseTextures()
{
    for (const GUIControl& control : Controls)
    {
        if (control.Texture != nullptr && !KeptResident(control.Texture->name))
        {
            DeleteResident(Resident(control.Texture));
        }
    }
    // This one is looked up by name, so it is released even if no control of the scene refers to
    // it.
    DeleteResident(Engine::TextureManager::FindTexture("back0.jpg"));
}

void BaseScene::OnAppExit()
{
}

// Rebuilds the control list when needed and, unless skipBind is set, binds the textures. DescNames
// are read in order, so controls of a later file come after those of an earlier one; on equal
// names FindControl returns the earlier.
void BaseScene::Layout(bool skipBind)
{
    const float width = Engine::Graphics::ScreenWidth;
    const float height = Engine::Graphics::ScreenHeight;
    // The size counts because control geometry is scaled by GuiScale and file names depend on
    // orientation. An empty list also forces a read, which covers the first call.
    if (width != LastScreenWidth || height != LastScreenHeight || Controls.empty())
    {
        LastScreenWidth = width;
        LastScreenHeight = height;
        // From here on every pointer FindControl gave out before is dangling; look controls up
        // again after a Layout.
        Controls.clear();
        for (size_t i = 0; i < DescNames.size(); ++i)
        {
            Engine::DescNode layout(ReadScrambledText(GetDescFileName(i)));
            ForEachBlock(layout, "<GUIControl>",
                         [this](const Engine::DescNode& block) { AddControl(block); });

            // Colours are optional, and their file name carries no orientation suffix, so the
            // upright and wide layouts share one set. They are applied after the controls of the
            // same description are loaded, since they are matched to them by name; a block naming
            // no known control is passed over.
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

// Called once from Show and again on each Update, so an override must bear repetition.
// PlaceOrCreateButton suits this: it creates on the first run and follows the animation
// afterwards.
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

// Finds the largest uniform scale at which the border slot still fits the screen. A border of 540
// by 1200 at scale 1 on a 1080 by 1920 screen gives min(1920 / 1200, 1080 / 540) = 1.6. Without an
// animation the answer is 1.
float BaseScene::GetLayoutScale()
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
    // The measured border already includes the current scale, so multiplying by it cancels it out.
    // In the example above, at scale 1.6 the border measures 864 by 1920, and min(1920 * 1.6 /
    // 1920, 1080 * 1.6 / 864) is again 1.6.
    const float k = LayoutAnimation->rootScaleX;
    return std::min(Engine::Graphics::ScreenHeight * k / height,
                    Engine::Graphics::ScreenWidth * k / width);
}

// Plays the current state's animation again and carries on at the same relative place, also when
// the new animation has another length. State and the fade are left as they are.
void BaseScene::RestartStateAnimation()
{
    float fraction = 0.0f;
    if (LayoutAnimation != nullptr)
    {
        const float length = LayoutAnimation->GetDuration();
        if (length > 0.0f)
        {
            // The duration is in milliseconds and the track time in seconds. At 0.2 s into 500 ms
            // the fraction is 0.4; if the new length is 800 ms, the track is set to 800 * 0.4 /
            // 1000 = 0.32 s.
            fraction = LayoutAnimation->GetTrackTime() * 1000.0f / length;
        }
    }
    // The bar is handled just in the two passing states, and just when HasResourceBar says this
    // scene is the one in charge of it, so a dialog does not restart the bar of the scene below.
    const bool saveBar = HasResourceBar() && (State == StateActivate || State == StateDeactivate);
    ResourceBar::Progress progress;
    if (saveBar)
    {
        // Progress has to be read before the mounts are released; it is put back after
        // ShowResourceBar has set the bar up again.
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

// Drops the orientation suffix so both orientations share a sound: "gamescene_v" with "activate"
// gives "gamescene_activate.ogg". A name without "_v" or "_h" at its end is used whole.
std::string BaseScene::GetSoundFileName(const std::string& layoutName, const std::string& event)
{
    std::string stem = layoutName;
    const size_t n = stem.size();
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
    if (state == State)
    {
        return false;
    }
    // State must be stored first: GetStateAnimationName picks the animation by it, and
    // OnAnimationFinished, which PlayAnimation may call at once, decides by it what to request.
    State = state;
    const AnimationRequest request = GetStateAnimationName();
    switch (state)
    {
    case StateActivate:
        ShowResourceBar();
        PlayAnimation(request);
        // Timer and length start equal, so the faded part begins at 1 and falls to 0 as Update
        // counts down.
        FadeTimer = FadeLength = kActivateFadeMs;
        break;
    case StateDeactivate:
        PlayAnimation(request);
        FadeTimer = FadeLength = kDeactivateFadeMs;
        break;
    default:
        // On reaching StateActive or StateInactive, the bar parts this scene does not want are
        // released. ShowResourceBar has started their change earlier, so they could still move
        // during the passing state.
        HideResourceBar();
        PlayAnimation(request);
        break;
    }
    return true;
}

// Gives the animation for State, with a duration of 0, which leaves the animation's own length in
// place. Only "active" loops, as the other states either pass or rest.
AnimationRequest BaseScene::GetStateAnimationName() const
{
    switch (State)
    {
    case StateActivate:
        return {"activate", 0.0f, false};
    case StateActive:
        return {"active", 0.0f, true};
    case StateDeactivate:
        return {"deactivate", 0.0f, false};
    default:
        return {"inactive", 0.0f, false};
    }
}

// Gets an instance from the cache and starts the animation on it. Null means that the skeleton or
// the animation is missing or that play did not start. A duration above 0 stretches or squeezes
// the animation to that many milliseconds.
Engine::SpineAnimation* BaseScene::PlaySkeleton(float durationMs, const std::string& skeleton,
                                                const std::string& animation, bool loop)
{
    Engine::SpineAnimation* instance = Engine::AnimationCache::Acquire(skeleton);
    if (instance == nullptr || !instance->HasSkeleton() || !HasAnimation(*instance, animation))
    {
        return nullptr;
    }
    instance->Play("default", animation, loop);
    if (!instance->playing)
    {
        return nullptr;
    }
    if (durationMs > 0.0f)
    {
        instance->FitDuration(durationMs);
    }
    return instance;
}

// Plays on the existing layout instance or, on first use, builds it: acquire, centre, scale to the
// screen, set the mixes. Then it plays the matching sound and registers for the end of the
// animation.
void BaseScene::PlayLayoutAnimation(const AnimationRequest& request)
{
    std::string soundFile;
    bool playing = false;
    if (LayoutAnimation != nullptr)
    {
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
    else
    {
        // The instance is kept until ReleaseLayoutAnimation, so the orientation in the layout name
        // is fixed at this point.
        const std::string layout = GetLayoutName();
        LayoutAnimation = PlaySkeleton(request.DurationMs, layout, request.Name, request.Loop);
        LayoutOffset = GetCenter();
        if (LayoutAnimation != nullptr)
        {
            playing = true;
            LayoutAnimation->position = LayoutOffset;
            // The border slot is measured on a posed skeleton.
            LayoutAnimation->Advance(0.0f);
            const float scale = GetLayoutScale();
            // The order matters: the scale comes from the posed border, so it has to follow the
            // zero-length advance, and the pose is then advanced once more so that the first frame
            // is drawn at the new scale.
            LayoutAnimation->SetScale(scale, scale);
            SetupAnimationMixes();
            LayoutAnimation->Advance(kFirstFrameSeconds);
            soundFile = GetSoundFileName(layout, request.Name);
        }
    }
    if (!soundFile.empty())
    {
        SoundHost::LoadSound(soundFile);
        SoundHost::PlaySound(soundFile);
    }
    // A state animation that does not play counts as finished, so no scene locks.
    if (LayoutAnimation == nullptr || !playing)
    {
        OnAnimationFinished();
        return;
    }
    // The callback gets the scene as a plain pointer, which is why ReleaseLayoutAnimation has to
    // clear both fields before the scene lets go of the instance.
    LayoutAnimation->completionCallback = &BaseScene::OnLayoutAnimationEvent;
    LayoutAnimation->completionUser = this;
}

void BaseScene::OnLayoutAnimationEvent(Engine::SpineAnimation&, void* scene)
{
    if (scene != nullptr)
    {
        static_cast<BaseScene*>(scene)->OnAnimationFinished();
    }
}

// Gives the changes between states a short blend so the pose does not jump. A pair is set only if
// the skeleton has both animations, so layouts may leave some of them out.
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
    // The callback is cleared before Stop so that nothing the stopping instance reports can reach
    // this scene any more.
    LayoutAnimation->completionCallback = nullptr;
    LayoutAnimation->completionUser = nullptr;
    // Read before Stop, while the instance still knows what it was playing; GameAnimations::Stop
    // needs the name together with the skeleton's.
    const std::string animation = LayoutAnimation->GetCurrentAnimationName();
    LayoutAnimation->Stop();
    GameAnimations::Stop(LayoutAnimation->name, animation);
    LayoutAnimation = nullptr;
    LayoutOffset = {0.0f, 0.0f};
}

// Plays once on track 1 of the layout skeleton, beside the state animation and without a change of
// State. A name the skeleton lacks is ignored.
void BaseScene::PlayOverlayAnimation(const std::string& name)
{
    if (LayoutAnimation == nullptr || LayoutAnimation->GetState() == nullptr ||
        !HasAnimation(*LayoutAnimation, name))
    {
        return;
    }
    if (Skeletal::TrackEntry* entry = LayoutAnimation->GetState()->SetAnimation(1, name, false))
    {
        entry->listener = &Engine::SpineAnimation::StateListener;
    }
}

std::string BaseScene::GetLayoutName() const
{
    return OrientedName(LayoutName);
}

// Gives the strength of the cover DrawUnder lays over the parent. With a fade of 200 ms and 50 ms
// left, the part is 0.25: an opening scene gets 0.75, a closing one 0.25. A length of 0 counts as
// a finished fade and avoids the division.
float BaseScene::GetFadeAlpha() const
{
    const float part = FadeLength > 0.0f ? FadeTimer / FadeLength : 0.0f;
    return State == StateActivate || State == StateActive ? 1.0f - part : part;
}

// ---- The resource bar and its buttons ----

void BaseScene::ShowResourceBar()
{
    // Compares what the scene wants with what is mounted, so a part that already matches is not
    // animated again. Moving between two scenes that both want diamonds leaves that part alone.
    const bool diamondsChange = WantsDiamondsBar != (ResourceBar::DiamondsMount != nullptr);
    const bool livesChange = WantsLivesBar != (ResourceBar::LivesMount != nullptr);
    if (diamondsChange || livesChange)
    {
        ResourceBar::PlayAnimations(diamondsChange, this, WantsDiamondsBar, livesChange,
                                    WantsLivesBar);
    }
}

// Releases mounts that exist but are not wanted here; a wanted one stays.
void BaseScene::HideResourceBar()
{
    ResourceBar::ReleaseMounts(!WantsDiamondsBar && ResourceBar::DiamondsMount != nullptr,
                               !WantsLivesBar && ResourceBar::LivesMount != nullptr);
}

// Decides which scene in a stack is in charge of the bar. This scene is not if it wants no part,
// if its parent wants one, or if a pending scene that wants one sits one or two levels above it.
bool BaseScene::HasResourceBar() const
{
    const auto wantsAny = [](const BaseScene* scene)
    { return scene != nullptr && (scene->WantsDiamondsBar || scene->WantsLivesBar); };
    if (!wantsAny(this) || wantsAny(Parent))
    {
        return false;
    }
    const BaseScene* pending = SceneManager::PendingScene;
    const bool pendingAbove =
        pending != nullptr && (pending->Parent == this ||
                               (pending->Parent != nullptr && pending->Parent->Parent == this));
    return !(pendingAbove && wantsAny(pending));
}

// Shows each button if the scene wants that part of the bar and the player has passed the level
// that unlocks it.
void BaseScene::UpdateResourceButtons()
{
    const int32_t n = ResourceBar::LastPassedAlchemyLevel();
    if (AddDiamondsButton != nullptr)
    {
        AddDiamondsButton->Visible =
            WantsDiamondsBar && n >= GameplaySettings::DiamondsUnlockedLevel;
    }
    if (AddLifeButton != nullptr)
    {
        AddLifeButton->Visible = WantsLivesBar && n >= GameplaySettings::LivesUnlockedLevel;
        if (Settings::Money[Settings::LivesPurse] < GameplaySettings::LivesMaxValue)
        {
            SetButtonTextures(AddLifeButton, "button_res_add_life", "button_res_add_life_hl");
        }
        else
        {
            // With full lives both textures are the grey one, so a press shows no highlight;
            // HandleResourceButtons ignores the click under the same condition.
            SetButtonTextures(AddLifeButton, "button_res_add_life_gray",
                              "button_res_add_life_gray");
        }
    }
}

// Opens the shop or the refill dialog for a click on a bar button and returns true if it did. The
// dialog already open is not opened again.
bool BaseScene::HandleResourceButtons(const GUIElement* clicked)
{
    BaseScene* shop = &TheAddMoneyScene();
    BaseScene* lives = &TheRefillLivesScene();
    BaseScene* current = SceneManager::CurrentScene;
    // Needed because a scene may lack these buttons: a null click would otherwise equal a null
    // AddDiamondsButton and open the shop.
    if (clicked == nullptr)
    {
        return false;
    }
    if (clicked == AddDiamondsButton && current != shop)
    {
        // When one of the two dialogs opens the other, the new one takes over the old one's
        // parent. From map to lives to shop, the shop's parent is the map, so the two never become
        // each other's parent. The parent is set before SwitchTo, as HasResourceBar reads it from
        // the pending scene.
        shop->Parent = this == lives ? lives->Parent : this;
        SceneManager::SwitchTo(shop);
        return true;
    }
    if (clicked == AddLifeButton &&
        Settings::Money[Settings::LivesPurse] < GameplaySettings::LivesMaxValue && current != lives)
    {
        lives->Parent = this == shop ? shop->Parent : this;
        SceneManager::SwitchTo(lives);
        return true;
    }
    return false;
}

void BaseScene::CloseOnTouchOutside(const Engine::Point& point)
{
    // Without a border control there is no outside, and touches are ignored. The rect itself then
    // comes from GetControlRect, so with a layout animation it is the slot's current place.
    if (FindControl(kSceneBorder) == nullptr)
    {
        return;
    }
    const Engine::Rect border = GetControlRect(kSceneBorder);
    if (!RectContains(border, point))
    {
        OnBack();
    }
}

// ---- Layout controls ----

std::string BaseScene::OrientedName(const std::string& name)
{
    if (!Contains(name, "gamescene") && !Contains(name, "friends"))
    {
        return name;
    }
    return name + (Engine::Graphics::ScreenHeight > Engine::Graphics::ScreenWidth ? "_v" : "_h");
}

// Uses the shorter side, so turning the screen leaves the scale of the controls as it was.
float BaseScene::GuiScale()
{
    return std::min(Engine::Graphics::ScreenWidth, Engine::Graphics::ScreenHeight) / kReferenceSize;
}

std::string BaseScene::GetDescFileName(size_t index) const
{
    if (index >= DescNames.size())
    {
        return {};
    }
    return OrientedName(DescNames[index]) + ".desc";
}

void BaseScene::AddControl(const Engine::DescNode& block)
{
    GUIControl control;
    control.Load(block, GuiScale());
    Controls.push_back(control);
}

GUIControl* BaseScene::GetControl(const std::string& name)
{
    // A miss is expected by callers that check; it is not reported.
    return FindControl(name);
}

// Returns the first control with that name or null. The pointer leads into the Controls vector, so
// adding a control or rebuilding the layout may invalidate it; do not store it.
GUIControl* BaseScene::FindControl(const std::string& name)
{
    const auto found = std::find_if(Controls.begin(), Controls.end(),
                                    [&](const GUIControl& c) { return c.Name == name; });
    return found != Controls.end() ? &*found : nullptr;
}

const GUIControl* BaseScene::FindControl(const std::string& name) const
{
    return const_cast<BaseScene*>(this)->FindControl(name);
}

// Moves the controls so that the given point lands on the screen centre. On a 1000 by 800 screen
// the point (300, 500) gives a shift of (200, -100). Names containing "res_" are left to
// AlignResourceControls. The shift is added to the current rects, so a second call with the same
// point moves them again.
void BaseScene::OffsetControls(const Engine::Point& point)
{
    const Engine::Point by{Engine::Graphics::ScreenWidth / 2.0f - point.x,
                           Engine::Graphics::ScreenHeight / 2.0f - point.y};
    for (GUIControl& control : Controls)
    {
        if (!Contains(control.Name, "res_"))
        {
            control.Rect = Moved(control.Rect, by);
        }
    }
}

void BaseScene::AlignResourceControls()
{
    const GUIControl* bounds = FindControl("rect_res_bounds");
    // Author-made layouts may lack the bounds: nothing to align to.
    if (bounds == nullptr)
    {
        return;
    }
    // Taken before the loop, because the bounds control has "res_" in its own name and moves with
    // the others. After that its centre is the screen's, so a repeated call shifts by 0.
    const float dx = Engine::Graphics::ScreenWidth / 2.0f - RectCentre(bounds->Rect).x;
    for (GUIControl& control : Controls)
    {
        if (Contains(control.Name, "res_"))
        {
            control.Rect = Moved(control.Rect, {dx, 0.0f});
        }
    }
}

Engine::Rect BaseScene::GetControlRect(const std::string& name) const
{
    return GetControlRectIn(name, LayoutAnimation, LayoutOffset);
}

// With an animation the slot's rect is the answer, and the control of that name is not consulted;
// the loaded rect serves just when the animation is null.
Engine::Rect BaseScene::GetControlRectIn(const std::string& name,
                                         const Engine::SpineAnimation* animation,
                                         const Engine::Point& offset) const
{
    Engine::Rect rect;
    if (animation != nullptr)
    {
        animation->GetSlotRect(rect, name, offset);
        return rect;
    }
    if (const GUIControl* control = FindControl(name))
    {
        rect = control->Rect;
    }
    return rect;
}

// ---- Drawing ----

void BaseScene::DrawControl(const std::string& name)
{
    DrawControlAt(name, LayoutAnimation, LayoutOffset);
}

void BaseScene::DrawControlAt(const std::string& name, const Engine::SpineAnimation* animation,
                              const Engine::Point& offset)
{
    if (animation != nullptr)
    {
        DrawControlInLayout(name, animation, offset, 0.0f);
        return;
    }
    if (const GUIControl* control = FindControl(name))
    {
        control->Draw(1.0f, RectCentre(Moved(control->Rect, offset)));
    }
}

// In the animated case the extra shift is added to the layout's own offset; without an animation
// it alone is applied to the loaded rect.
void BaseScene::DrawControlOffset(const std::string& name, const Engine::Point& extra)
{
    if (LayoutAnimation != nullptr)
    {
        DrawControlInLayout(name, LayoutAnimation,
                            {LayoutOffset.x + extra.x, LayoutOffset.y + extra.y}, 0.0f);
        return;
    }
    if (const GUIControl* control = FindControl(name))
    {
        control->Draw(1.0f, RectCentre(Moved(control->Rect, extra)));
    }
}

// Draws one control's picture in the place of another, so a single slot can show changing
// pictures. The tint follows the slot's colour in the animation, so a fade made there also
// applies; without an animation it is white.
void BaseScene::DrawControlColored(const std::string& picture, const std::string& place,
                                   const Engine::SpineAnimation* animation,
                                   const Engine::Point& offset)
{
    const GUIControl* control = FindControl(picture);
    if (control == nullptr)
    {
        return;
    }
    Engine::Color color = Engine::ColorWhite;
    if (animation != nullptr)
    {
        animation->GetSlotColor(color, place);
    }
    control->DrawInRect(GetControlRectIn(place, animation, offset), color);
}

void BaseScene::DrawControlColored(const std::string& picture, const std::string& place)
{
    DrawControlColored(picture, place, LayoutAnimation, LayoutOffset);
}

void BaseScene::DrawControlInLayout(const std::string& name,
                                    const Engine::SpineAnimation* animation,
                                    const Engine::Point& offset, float angle)
{
    if (animation == nullptr)
    {
        return;
    }
    // The slot supplies shape, place and blend mode, while the picture comes from the control of
    // the same name. The attachment's own name is not used here, unlike in DrawTextureAt.
    std::vector<Engine::Vertex> quad;
    int blend = 0;
    std::string attachment;
    if (!animation->GetSlotQuad(offset.x, offset.y, quad, name, blend, attachment))
    {
        return;
    }
    DrawTexturedQuad(std::move(quad), TextureOf(FindControl(name)), blend, angle);
}

// Works in two ways: with an animation the slot is drawn at once and quads stays untouched;
// without one a quad is appended, and drawing it is up to the caller.
void BaseScene::DrawControlRectQuad(const std::string& name, Engine::SpineAnimation* animation,
                                    const Engine::Point& point,
                                    std::vector<Engine::GlyphQuad>& quads)
{
    const GUIControl* control = FindControl(name);
    if (control == nullptr)
    {
        return;
    }
    if (animation != nullptr)
    {
        Engine::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
        if (const Engine::Texture* t = control->Texture)
        {
            // The sprite's part of its page, so the slot does not show the whole atlas.
            uv = {t->uvOffsetX, t->uvOffsetY, t->uvOffsetX + t->uvScaleX,
                  t->uvOffsetY + t->uvScaleY};
        }
        animation->DrawSlotWithTexture(name, uv, point.x, point.y);
        return;
    }
    Engine::GlyphQuad quad;
    quad.rect = control->Rect;
    quad.uv = {0.0f, 0.0f, 1.0f, 1.0f};
    quad.color = Engine::ColorWhite;
    quads.push_back(quad);
}

// ---- Text ----

Engine::Font* BaseScene::ApplyControlTextStyle(float alpha, const std::string& name, bool outlined)
{
    const int font = outlined ? 2 : 0;
    const GUIControl* control = FindControl(name);
    Engine::Color color = control != nullptr ? control->Color : Engine::ColorWhite;
    color.a = alpha;
    if (control == nullptr || control->OutlineOffset <= 0.0f)
    {
        ApplyTextStyle(font, color, false, {}, 0.0f);
    }
    else
    {
        Engine::Color outline = control->OutlineColor;
        outline.a = alpha;
        ApplyTextStyle(font, color, true, outline, control->OutlineOffset);
    }
    return Engine::FontManager::Current();
}

void BaseScene::DrawTextFitted(const std::u16string& text, const std::string& name, bool centred,
                               bool outlined)
{
    ApplyControlTextStyle(1.0f, name, outlined);
    DrawTextFittedInRect(text, GetControlRect(name), centred);
}

// Sets no style, so call ApplyControlTextStyle or the like first. The control's rect serves just
// to find the scale at which the text fits; the place comes from position. A scale of 0 or less
// draws nothing.
void BaseScene::DrawTextFittedAt(const std::u16string& text, const std::string& name,
                                 const Engine::Point& position, bool centreX, bool centreY)
{
    const float scale = FitTextScale(text, GetControlRect(name));
    Engine::Font* font = Engine::FontManager::Current();
    if (font != nullptr && scale > 0.0f)
    {
        font->DrawText(text, position, scale, scale, centreX, centreY, false);
    }
}

// ---- Buttons from controls ----

void BaseScene::ReadButtonGeometry(Button& button, const std::string& normal,
                                   const std::string& pressed, const Engine::Point& offset,
                                   bool throughAnimation)
{
    const Engine::SpineAnimation* animation = throughAnimation ? LayoutAnimation : nullptr;
    const Engine::Rect a = Moved(GetControlRectIn(normal, animation, LayoutOffset), offset);
    const Engine::Rect b = Moved(GetControlRectIn(pressed, animation, LayoutOffset), offset);
    button.NormalCentre = RectCentre(a);
    button.NormalSize = RectSize(a);
    button.PressedCentre = RectCentre(b);
    button.PressedSize = RectSize(b);
}

void BaseScene::SetBackground(Button& button, const std::string& background,
                              const Engine::Point& offset)
{
    if (background.empty())
    {
        return;
    }
    if (const GUIControl* control = FindControl(background))
    {
        button.BackgroundTexture = control->Texture;
        button.BackgroundRect = Moved(control->Rect, offset);
    }
}

template <typename T>
T* BaseScene::MakeButton(int controlId, const std::string& normal, const std::string& pressed,
                         const std::string& background, const Engine::Point& offset)
{
    // The geometry arguments are left empty since ReadButtonGeometry fills them just below. An
    // unknown control name gives a null texture, not a failure. The button is registered with
    // GUIButtonManager, and the caller gets a plain pointer to it.
    auto* button = new T(controlId, this, {}, {}, TextureOf(FindControl(normal)), {}, {},
                         TextureOf(FindControl(pressed)));
    ReadButtonGeometry(*button, normal, pressed, offset, false);
    SetBackground(*button, background, offset);
    GUIButtonManager::Register(button);
    return button;
}

Button* BaseScene::CreateButton(int controlId, const std::string& normal,
                                const std::string& pressed, const std::string& background,
                                const Engine::Point& offset)
{
    return MakeButton<Button>(controlId, normal, pressed, background, offset);
}

ButtonWithNonUniformText* BaseScene::CreateButtonWithText(int controlId, const std::string& normal,
                                                          const std::string& pressed,
                                                          const std::string& background,
                                                          const Engine::Point& offset)
{
    return MakeButton<ButtonWithNonUniformText>(controlId, normal, pressed, background, offset);
}

StateButton* BaseScene::CreateStateButton(int controlId, const std::string& normal,
                                          const std::string& pressed, const std::string& background,
                                          const Engine::Point& offset)
{
    const Engine::Rect a = Moved(GetControlRectIn(normal, nullptr, {}), offset);
    const Engine::Rect b = Moved(GetControlRectIn(pressed, nullptr, {}), offset);
    // This kind is made by the manager, so there is no Register call here as in MakeButton, and
    // the geometry must be worked out beforehand.
    StateButton* button = GUIButtonManager::CreateStateButton(
        controlId, this, RectCentre(a), RectSize(a), TextureOf(FindControl(normal)), RectCentre(b),
        RectSize(b), TextureOf(FindControl(pressed)));
    SetBackground(*button, background, offset);
    return button;
}

TimePartButton* BaseScene::CreateTimePartButton(int controlId, const std::string& normal,
                                                const std::string& pressed,
                                                const std::string& background,
                                                const Engine::Point& offset)
{
    // Both states keep the normal geometry; only the texture changes.
    auto* button = MakeButton<TimePartButton>(controlId, normal, normal, background, offset);
    button->PressedTexture = TextureOf(FindControl(pressed));
    button->Fraction = 0.0f;
    return button;
}

// Moves an existing button to where the animation has its slots now and takes the tint of the
// normal slot. White is set first, so without a layout animation no old tint remains.
void BaseScene::PlaceButton(Button* button, const std::string& normal, const std::string& pressed,
                            const Engine::Point& offset)
{
    if (button == nullptr)
    {
        return;
    }
    ReadButtonGeometry(*button, normal, pressed, offset, true);
    button->Color = Engine::ColorWhite;
    if (LayoutAnimation != nullptr)
    {
        LayoutAnimation->GetSlotColor(button->Color, normal);
    }
}

// Meant for CreateControls overrides, which run each frame: the first run, inside Show, creates
// the button, and the later ones merely place it. The pointer is taken by reference because
// creation stores the new button in it.
void BaseScene::PlaceOrCreateButton(int controlId, Button*& button, const std::string& normal,
                                    const std::string& pressed, const std::string& background,
                                    const Engine::Point& offset)
{
    if (!ControlsCreated)
    {
        button = CreateButton(controlId, normal, pressed, background, offset);
    }
    PlaceButton(button, normal, pressed, offset);
}

// Swaps the pictures and leaves place and size alone. A name without a control clears that texture
// to null.
void BaseScene::SetButtonTextures(Button* button, const std::string& normal,
                                  const std::string& pressed)
{
    if (button == nullptr)
    {
        return;
    }
    button->NormalTexture = TextureOf(FindControl(normal));
    button->PressedTexture = TextureOf(FindControl(pressed));
}

// Fills one of a button's two labels, 0 or 1; another index is ignored. The names of the rect
// controls are stored as the style names too, so the same control gives a label both its place and
// its text style.
void BaseScene::SetButtonLabel(ButtonWithText* button, const std::u16string& text,
                               const std::string& normalRect, const std::string& pressedRect,
                               int label, const Engine::Point& offset)
{
    if (button == nullptr || label < 0 || label > 1)
    {
        return;
    }
    ButtonWithText::Label& target = button->Labels[label];
    target.Text = text;
    button->SetLabelRects(label, Moved(GetControlRect(normalRect), offset),
                          Moved(GetControlRect(pressedRect), offset));
    target.NormalStyle = normalRect;
    target.PressedStyle = pressedRect;
    target.Color = Engine::ColorWhite;
    target.Font = 0;
}

void BaseScene::SetButtonLabelFromKey(ButtonWithText* button, const std::string& key,
                                      const std::string& normalRect, const std::string& pressedRect,
                                      int, const Engine::Point& offset)
{
    SetButtonLabel(button, Engine::StringTable::Get(key), normalRect, pressedRect, 0, offset);
}

// Reads the setting at the time of the call, so call it again after the setting changes.
void BaseScene::SetSoundButtonTextures(Button* button)
{
    if (Settings::Sound)
    {
        SetButtonTextures(button, "cmn_button_sound_on", "cmn_button_sound_on_hl");
    }
    else
    {
        SetButtonTextures(button, "cmn_button_sound_off", "cmn_button_sound_off_hl");
    }
}

void BaseScene::SetMusicButtonTextures(Button* button)
{
    if (Settings::Music)
    {
        SetButtonTextures(button, "cmn_button_music_on", "cmn_button_music_on_hl");
    }
    else
    {
        SetButtonTextures(button, "cmn_button_music_off", "cmn_button_music_off_hl");
    }
}

// ---- Free drawing helpers ----

void DrawTextureAt(const std::string& slot, const Engine::SpineAnimation* animation,
                   const Engine::Point& offset, Engine::Texture* texture)
{
    if (animation == nullptr)
    {
        return;
    }
    std::vector<Engine::Vertex> quad;
    int blend = 0;
    std::string attachment;
    if (!animation->GetSlotQuad(offset.x, offset.y, quad, slot, blend, attachment))
    {
        return;
    }
    if (texture == nullptr)
    {
        texture = Engine::TextureManager::GetTexture(attachment + ".png");
    }
    DrawTexturedQuad(std::move(quad), texture, blend, 0.0f);
}

// Turns the quad about its middle if an angle in degrees is given, maps its coordinates onto the
// texture's region and draws it. The vertices are taken by value because both steps rewrite them.
// Fewer than six, meaning less than two triangles, draws nothing.
void DrawTexturedQuad(std::vector<Engine::Vertex> vertices, Engine::Texture* texture, int blendMode,
                      float angle)
{
    if (vertices.size() < 6)
    {
        return;
    }
    if (angle != 0.0f)
    {
        // The average of the four corners: the two triangles share two of their six vertices.
        std::vector<Engine::Point> corners;
        for (const Engine::Vertex& v : vertices)
        {
            const auto same = [&](const Engine::Point& p) { return p.x == v.x && p.y == v.y; };
            // Exact comparison is enough, as shared corners are repeated with equal values.
            // Averaging all six vertices instead would pull the centre towards the shared diagonal
            // whenever the shape is not symmetrical about it.
            if (std::find_if(corners.begin(), corners.end(), same) == corners.end())
            {
                corners.push_back({v.x, v.y});
            }
        }
        float cx = 0.0f;
        float cy = 0.0f;
        for (const Engine::Point& p : corners)
        {
            cx += p.x / static_cast<float>(corners.size());
            cy += p.y / static_cast<float>(corners.size());
        }
        const float c = std::cos(angle * kDegreesToRadians);
        const float s = std::sin(angle * kDegreesToRadians);
        for (Engine::Vertex& v : vertices)
        {
            const float dx = v.x - cx;
            const float dy = v.y - cy;
            // A usual rotation about the centre. For a square from (0, 0) to (10, 10) and 90
            // degrees, the vertex (10, 0) has dx 5 and dy -5 and lands on (10, 10).
            v.x = cx + dx * c - dy * s;
            v.y = cy + dx * s + dy * c;
        }
    }
    // The region's own coordinates are mapped onto the texture's UV rect.
    Engine::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (texture != nullptr)
    {
        uv = {texture->uvOffsetX, texture->uvOffsetY, texture->uvOffsetX + texture->uvScaleX,
              texture->uvOffsetY + texture->uvScaleY};
    }
    // The range is found first because the incoming coordinates may themselves cover just a part
    // of a page.
    float u0 = vertices[0].u;
    float u1 = u0;
    float v0 = vertices[0].v;
    float v1 = v0;
    for (const Engine::Vertex& v : vertices)
    {
        u0 = std::min(u0, v.u);
        u1 = std::max(u1, v.u);
        v0 = std::min(v0, v.v);
        v1 = std::max(v1, v.v);
    }
    for (Engine::Vertex& v : vertices)
    {
        // Example: with u from 0.2 to 0.6, a vertex at 0.5 lies at 0.75 of the range; on a region
        // from 0.25 to 0.75 it becomes 0.25 + 0.75 * 0.5 = 0.625. A range of zero width maps to
        // the region's start and avoids dividing by zero.
        const float fu = u1 > u0 ? (v.u - u0) / (u1 - u0) : 0.0f;
        const float fv = v1 > v0 ? (v.v - v0) / (v1 - v0) : 0.0f;
        v.u = uv.x0 + fu * (uv.x1 - uv.x0);
        v.v = uv.y0 + fv * (uv.y1 - uv.y0);
    }
    // Mode 0 leaves the current blending as it is. Another mode is set for this draw alone and
    // restored after it, so later drawing is not affected.
    if (blendMode != 0)
    {
        Engine::Graphics::SetBlendMode(blendMode);
    }
    Engine::Graphics::BindTexture(texture);
    Engine::Graphics::DrawTriangles(vertices.data(), static_cast<int>(vertices.size()));
    if (blendMode != 0)
    {
        Engine::Graphics::RestoreBlendMode();
    }
}
