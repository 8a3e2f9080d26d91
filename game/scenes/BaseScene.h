#pragma once

#include "Engine/Core/Geometry.h"
#include "Engine/Render/Graphics.h"
#include "game/scenes/GUIControl.h"
#include "game/values/SceneId.h"

#include <string>
#include <vector>

namespace Engine
{
class DescNode;
class Font;
class SpineAnimation;
class Texture;
struct GlyphQuad;
} // namespace Engine

class Button;
class ButtonWithNonUniformText;
class ButtonWithText;
class GUIElement;
class StateButton;
class TimePartButton;

// What a state asks of the layout animation.
struct AnimationRequest
{
    std::string Name;
    float DurationMs = 0.0f;
    bool Loop = false;
};

// The base of every scene: one global object per scene, alive for the whole run. It gives each
// scene its state machine with fades, its skeletal layout animation with state sounds, its layout
// controls and the helpers that draw and build buttons from them. The virtual operations keep
// their slot order.
class BaseScene
{
public:
    enum StateId : int
    {
        StateActivate = 0,
        StateActive = 1,
        StateDeactivate = 2,
        StateInactive = 3,
    };
    static constexpr float kActivateFadeMs = 200.0f;
    static constexpr float kDeactivateFadeMs = 400.0f;
    // Layout files are authored at this size.
    static constexpr float kReferenceSize = 1536.0f;

    explicit BaseScene(int sceneId);

    virtual void Enter();
    virtual void Leave(bool returningToParent);
    virtual void Show();
    virtual void DestroyControls();
    virtual void Update();
    virtual void Draw(const float* tint);
    virtual void DrawUnder(const float* tint);
    virtual void OnTouchDown(float x, float y);
    virtual void OnTouchMove(float x, float y);
    virtual void OnTouchUp(float x, float y);
    virtual void OnTouchCancel();
    virtual bool OnBack();
    virtual void OnKeyDown(int key);
    virtual void Reload();
    virtual void SpareHook();
    virtual void OnAnimationFinished();
    virtual void BindTextures();
    virtual void ReleaseTextures();
    virtual void OnAppExit();
    virtual void Layout(bool skipBind);
    virtual void CreateControls();
    virtual void HideFacebookButton();
    virtual void CreateFacebookButton();
    virtual void PlayAnimation(const AnimationRequest& request);
    virtual Engine::Point GetCenter();
    virtual float GetLayoutScale();
    virtual void RestartStateAnimation();
    virtual std::string GetSoundFileName(const std::string& layoutName, const std::string& event);
    virtual Engine::Point GetDiamondsBarOffset();
    virtual Engine::Point GetLivesBarOffset();

    int Id() const { return SceneId; }
    // Every scene in construction order.
    static std::vector<BaseScene*>& Scenes();

    // States and the layout animation.
    bool SetState(int state);
    AnimationRequest GetStateAnimationName() const;
    void PlayLayoutAnimation(const AnimationRequest& request);
    void ReleaseLayoutAnimation();
    // A new layout animation playing the request, placed and scaled for the screen as it is now;
    // false (and none) when the skeleton or the animation is missing.
    bool MakeLayoutAnimation(const AnimationRequest& request);
    // For a new screen size: the layout animation made again as for a scene shown now (the
    // orientation's skeleton, its centre and scale), playing what it played, as far on and with
    // the same completion callback. Nothing without one.
    void RemakeLayoutAnimation();
    void SetupAnimationMixes();
    static void OnLayoutAnimationEvent(Engine::SpineAnimation& animation, void* scene);
    // A free instance of the skeleton playing the animation (fitted to the duration when above
    // 0); none when the skeleton or the animation is missing.
    static Engine::SpineAnimation* PlaySkeleton(float durationMs, const std::string& skeleton,
                                                const std::string& animation, bool loop);
    // Once on track 1, over the state animation; nothing without such an animation.
    void PlayOverlayAnimation(const std::string& name);
    std::string GetLayoutName() const;
    // The alpha of the dimming under a dialog: rising while activating, falling while leaving.
    float GetFadeAlpha() const;

    // The resource bar and the shop and lives buttons.
    // The dialogs those buttons open: the shop and the lives refill dialog each set theirs when
    // built (ShopDialog = this), so the base includes no derived dialog. A button whose dialog is
    // not set does nothing.
    static BaseScene* ShopDialog;
    static BaseScene* RefillLivesDialog;
    void ShowResourceBar();
    void HideResourceBar();
    bool HasResourceBar() const;
    // Called at the end of CreateControls by every scene whose bar flags are set: creates once
    // the add-diamonds and add-life buttons of the parts the scene wants, and places them as parts
    // of the bar, on the mount's same-named slot, or on the static rect of "resources.desc" moved
    // by the bar's offset while the mount does not exist.
    void CreateResourceButtons();
    // Whether this scene is the parent, or the parent's parent, of the scene given (none: false).
    bool LiesUnder(const BaseScene* scene) const;
    // Whether this scene lies under the current scene by that test: a dialog lying there creates
    // no buttons and draws no resource bar.
    bool LiesUnderCurrentScene() const;
    void UpdateResourceButtons();
    // A rect of a part of the bar: the mount's same-named slot at the offset, or the static rect
    // of "resources.desc" moved by the offset while there is no mount.
    Engine::Rect GetBarPartRect(const std::string& name, const Engine::SpineAnimation* mount,
                                const Engine::Point& offset) const;
    bool HandleResourceButtons(const GUIElement* clicked);
    void CloseOnTouchOutside(const Engine::Point& point);

    // Layout controls.
    std::string GetDescFileName(size_t index) const;
    void AddControl(const Engine::DescNode& block);
    GUIControl* GetControl(const std::string& name);
    GUIControl* FindControl(const std::string& name);
    const GUIControl* FindControl(const std::string& name) const;
    void OffsetControls(const Engine::Point& point);
    void AlignResourceControls();

    // Geometry: the same-named slot of the animation when there is one (an empty rect at the
    // origin for a missing slot), else the control's rect.
    Engine::Rect GetControlRect(const std::string& name) const;
    Engine::Rect GetControlRectIn(const std::string& name, const Engine::SpineAnimation* animation,
                                  const Engine::Point& offset) const;

    // Drawing.
    void DrawControl(const std::string& name);
    void DrawControlAt(const std::string& name, const Engine::SpineAnimation* animation,
                       const Engine::Point& offset);
    void DrawControlOffset(const std::string& name, const Engine::Point& extra);
    void DrawControlColored(const std::string& picture, const std::string& place,
                            const Engine::SpineAnimation* animation, const Engine::Point& offset);
    void DrawControlColored(const std::string& picture, const std::string& place);
    void DrawControlInLayout(const std::string& name, const Engine::SpineAnimation* animation,
                             const Engine::Point& offset, float angle);
    void DrawControlRectQuad(const std::string& name, Engine::SpineAnimation* animation,
                             const Engine::Point& point, std::vector<Engine::GlyphQuad>& quads);

    // Text.
    Engine::Font* ApplyControlTextStyle(float alpha, const std::string& name, bool outlined);
    void DrawTextFitted(const std::u16string& text, const std::string& name, bool centred,
                        bool outlined);
    void DrawTextFittedAt(const std::u16string& text, const std::string& name,
                          const Engine::Point& position, bool centreX, bool centreY);
    // The tutorial character at the point, with the text fitted into its text slot while a
    // tutorial step is current.
    void DrawTutorialText(const Engine::Point& position, const std::u16string& text);

    // Buttons from controls: hit rect and look from the normal control, the highlighted look from
    // the pressed one, the background from a third when named; moved by the offset.
    Button* CreateButton(int controlId, const std::string& normal, const std::string& pressed,
                         const std::string& background, const Engine::Point& offset);
    ButtonWithNonUniformText* CreateButtonWithText(int controlId, const std::string& normal,
                                                   const std::string& pressed,
                                                   const std::string& background,
                                                   const Engine::Point& offset);
    StateButton* CreateStateButton(int controlId, const std::string& normal,
                                   const std::string& pressed, const std::string& background,
                                   const Engine::Point& offset);
    TimePartButton* CreateTimePartButton(int controlId, const std::string& normal,
                                         const std::string& pressed, const std::string& background,
                                         const Engine::Point& offset);
    void PlaceButton(Button* button, const std::string& normal, const std::string& pressed,
                     const Engine::Point& offset);
    void PlaceOrCreateButton(int controlId, Button*& button, const std::string& normal,
                             const std::string& pressed, const std::string& background,
                             const Engine::Point& offset);
    void SetButtonTextures(Button* button, const std::string& normal, const std::string& pressed);
    void SetButtonLabel(ButtonWithText* button, const std::u16string& text,
                        const std::string& normalRect, const std::string& pressedRect, int label,
                        const Engine::Point& offset);
    void SetButtonLabelFromKey(ButtonWithText* button, const std::string& key,
                               const std::string& normalRect, const std::string& pressedRect,
                               int ignored, const Engine::Point& offset);
    void SetSoundButtonTextures(Button* button);
    void SetMusicButtonTextures(Button* button);

    // The "_v" / "_h" suffix for names that contain "gamescene" or "friends".
    static std::string OrientedName(const std::string& name);
    // min(screen width, screen height) / the reference size.
    static float GuiScale();

    int SceneId;
    BaseScene* Parent = nullptr;
    std::vector<std::string> DescNames;
    GUIElement* SocialButton = nullptr;
    Button* AddDiamondsButton = nullptr;
    Button* AddLifeButton = nullptr;
    Button* CloseButton = nullptr;
    bool ControlsCreated = false;
    float LastScreenWidth = -1.0f;
    float LastScreenHeight = -1.0f;
    // Set by Reload; read and cleared by the map.
    bool ReloadPending = true;
    bool WantsDiamondsBar = false;
    bool WantsLivesBar = false;
    std::string LayoutName;
    // Owned by the animation cache.
    Engine::SpineAnimation* LayoutAnimation = nullptr;
    Engine::Point LayoutOffset;
    // Added by the scenes' button helpers.
    Engine::Point ButtonOffset;
    float FadeTimer = 0.0f;
    float FadeLength = 1.0f;
    int State = StateInactive;
    int RequestedState = StateInactive;
    std::vector<GUIControl> Controls;

protected:
    // Scenes live for the whole run; a scene that ends (as in tests) leaves the registry.
    ~BaseScene();

    // The scale that fits "rect_scene_border" of the layout animation into the screen below the
    // height `top` (the base takes the whole screen, some dialogs the part below the diamonds
    // bar); 1 without the animation or the border.
    float LayoutScaleBelow(float top) const;

private:
    static constexpr const char* kSceneBorder = "rect_scene_border";

    // The texture of the named control; none without such a control.
    Engine::Texture* ControlTexture(const std::string& name) const;
    // A button's geometry from its two controls, through the layout animation when there is one.
    void ReadButtonGeometry(Button& button, const std::string& normal, const std::string& pressed,
                            const Engine::Point& offset, bool throughAnimation);
    void SetBackground(Button& button, const std::string& background, const Engine::Point& offset);
    template <typename T>
    T* MakeButton(int controlId, const std::string& normal, const std::string& pressed,
                  const std::string& background, const Engine::Point& offset);
};

// The slot's quad drawn with the texture, or with the texture named after the slot's attachment
// when none is given; nothing without an animation or such a slot.
void DrawTextureAt(const std::string& slot, const Engine::SpineAnimation* animation,
                   const Engine::Point& offset, Engine::Texture* texture);
// Six vertices as two triangles, their texture coordinates mapped onto the texture's UV rect
// (0..1 without texture), rotated by the angle in degrees about the quad's centre.
void DrawTexturedQuad(std::vector<Engine::Vertex> vertices, Engine::Texture* texture,
                      Engine::BlendMode blendMode, float angle);
