#pragma once

#include "game/map/MapAvatar.h"
#include "game/map/MapDecal.h"
#include "game/map/MapStage.h"
#include "game/scenes/BaseScene.h"
#include "game/scenes/KineticScroller.h"
#include "game/scenes/ZoomPath.h"
#include "game/values/LevelId.h"

#include <string>
#include <vector>

class DescMapDrawable;
class LevelPack;
class Player;

// The level map: the level packs as stages stacked from the bottom upwards, scrolled by dragging,
// with an icon per level that starts it when pressed. Every move to the map passes through the
// loading scene with a map loader, which then switches here. Stage positions are screen pixels
// before the scroll; a control of stage i lies at the stage's position plus its offset from the
// stage's back control plus (0, scroll).
class MapScene : public BaseScene
{
public:
    // A pressed open level stays pressed while the pointer moves less than this vertically.
    static constexpr float kPressSlopPixels = 4.0f;
    // The probe for stage files gives up after this many numbers without a first file.
    static constexpr int kStageFileProbeLimit = 64;

    MapScene();

    void Enter() override;
    void Leave(bool returningToParent) override;
    void Show() override;
    void DestroyControls() override;
    void Update() override;
    void Draw(const float* tint) override;
    void DrawUnder(const float* tint) override;
    void OnTouchDown(float x, float y) override;
    void OnTouchMove(float x, float y) override;
    void OnTouchUp(float x, float y) override;
    void Reload() override;
    void BindTextures() override;
    void ReleaseTextures() override;
    void Layout(bool skipBind) override;
    void CreateControls() override;
    void CreateFacebookButton() override;
    float GetLayoutScale() override;

    // Stages, scale and scroll.
    void BuildStages();
    void LayoutStages();
    // True when the scroll changed.
    bool ClampScroll(float value);
    void ScrollToLevel(const LevelId& level);
    void ScrollToStage(size_t index);
    void StartLevel();
    void CreateSideButtons();
    void DrawSideButtonGlows();

    // Stage geometry and level icons.
    std::string GetStageName(size_t index) const;
    std::string GetStageBackControl(size_t index) const;
    Engine::Point GetControlPosition(size_t stage, const std::string& control) const;
    // (0, 0) for a level without an icon.
    Engine::Point GetLevelPosition(const LevelId& level) const;
    // The last index (the placeholder) when no stage holds the number.
    size_t FindStageOfLevel(int32_t number) const;
    bool IsStageVisible(size_t index) const;
    bool HitTestLevel(size_t index, const Engine::Point& point, LevelId& level) const;
    void FindPressedLevel(const Engine::Point& point);
    void DrawStageLevels(size_t index, const float* tint);
    // What an icon shows in its state: the base mount, the control drawn over it (none when
    // empty) and its number (none for alchemy and comics icons).
    struct IconLook
    {
        std::string Mount;
        std::string Overlay;
        std::u16string Number;
    };
    static IconLook LookOf(const LevelPack& pack, int index, int kind);
    void LoadStageClouds();
    void OpenStageClouds();
    void DrawStageClouds(const float* tint);
    void ShowLastLevelMarker();
    void DrawLastLevelMarker(const float* tint);

    // The stage background pictures.
    void CollectDecals(size_t stage, const LevelId& level, std::vector<MapDecal>& list);
    void PrepareDecals(const LevelId& level);
    void DrawStageDecals(size_t stage, bool over, const float* tint);
    void ClearDecals();

    // The decorations tied to levels: a control named "rect_" + name + "_decal"... or "_icon"...
    // holding "decal_" or "icon_" + a level name of the stage's pack, with "_over" and
    // "_deactivate" as options. Appended when its level is passed (not passed with
    // "_deactivate", or it is the given level).
    void CollectNamedDecal(size_t stage, const GUIControl& control, const LevelId& level,
                           std::vector<MapDecal>& list);
    // Descriptions, stages and timers of the named decorations; those of the level just passed
    // are new and play in a timed order, the others start at once.
    void PrepareNamedDecals(const LevelId& level);
    // The fly, animation and zoom timers of the new decorations.
    void UpdateDecals();
    // The effects carried from the level fade where they are (the level's glow closes).
    void FadeInterSceneFX();
    // Whether a new decoration will fly the carried effects to itself.
    bool DecalsTakeInterSceneFX() const;
    // The carried effects of the name fly to the control "rect_" + ("res_") + name + "_to".
    void FlyInterSceneFX(float flyTime, const std::string& name, bool toInterface);
    // From the screen centre onto the point, as the zoom's description says.
    void ZoomTo(const Engine::Point& point);
    // From where the camera stands back to the plain view; forgets the zoom's description.
    void ZoomBack();
    // In, stay (only when zoomed in), out; the carried effects follow the camera meanwhile.
    void UpdateZoom();
    bool IsZooming() const;
    // True when it pushed a view matrix that the caller pops.
    bool ApplyZoomMatrix();

    // The avatars and the post-level sequence.
    static void SetPlayerAvatarPath(const LevelId& from, const LevelId& to);
    // By level: number, then kind.
    static bool AvatarLevelLess(const Player* a, const Player* b);
    void BuildAvatars();
    // From scroll 0, the avatars placed once and the player's figure centred as far as the scroll
    // bounds allow: where the map stands when it is entered.
    void CentreOnPlayerAvatar();
    void UpdateAvatars();
    void DrawAvatars(const float* tint);
    void StartAvatarAnimations();
    void ResetAvatars();
    void UpdatePlayerAvatarPath();
    // To the next state with its timer, then its step; nothing in the last state.
    void AdvanceSequence();
    void RunSequenceStep();
    // The rate or survey prompt over the map after a won level, when its counters ask for it.
    void AskForRating();
    // The next level starts by itself only after a win whose next level is set: the level went
    // straight back to the map (level 1, an alchemy level) or the level end's next button set it.
    bool ShouldStartNextLevel() const;

    // Adds the stage layout files found to the desc names.
    void FindStageFiles();

    // The stage offset: (stage x, stage y + scroll) minus the centre of its back control.
    Engine::Point StageOffset(size_t index) const;
    // Whether touches wait: while decorations of a just-passed level play or the camera zooms.
    bool InputWaits() const;

    std::vector<MapStage> Stages;
    Engine::Rect View;
    float Scroll = 0.0f;
    bool LevelPressed = false;
    // Also the last point of a drag.
    Engine::Point PressPoint;
    int PressedStage = -1;
    LevelId PressedLevel;
    float DecorationWait = 0.0f;
    bool AutoOpen = false;
    KineticScroller Scroller;
    Button* SettingsButton = nullptr;
    Button* MessagesButton = nullptr;
    Button* ExitButton = nullptr;
    std::vector<Button*> SideButtons;
    LevelId PreviousLastOpenLevel;
    LevelId PassedLevel;
    float MapScale = 0.0f;
    float AvatarScale = 1.0f;
    int SequenceState = 0;
    float SequenceTimer = -1.0f;
    std::vector<MapDecal> Decals;
    // The camera zoom path and its remaining time, counted here; the path's own time follows it.
    ZoomPath Zoom;
    float ZoomTime = 0.0f;
    const DescMapDrawable* ZoomDescription = nullptr;
    float ZoomStayTimer = -1.0f;
    // Set by the loading scene: the map fades in from the alchemy background.
    bool CameFromAlchemy = false;
    float AlchemyFadeTimer = -1.0f;
    Engine::SpineAnimation* LastLevelMarker = nullptr;
    MapAvatar PlayerAvatar;
    std::vector<MapAvatar> FriendAvatars;

    // The screen size at the last map rescale; 0 before the first.
    static float LastRescaleWidth;
    static float LastRescaleHeight;

private:
    // A control the map cannot work without; a missing one is logged once.
    const GUIControl* RequiredControl(const std::string& name) const;
    void RescaleControls();
    void LoadLevel();
    void OnButtonReleased(const GUIElement& released);
    void OnLevelReleased();
    bool DialogOverMap() const;
    void PlaceButtons();
    void DrawGradient();
    void DrawMessagesBadge();
    void DrawLevelNumber(const std::u16string& text, const Engine::Point& centre, float alpha);
    void DrawIconControl(const std::string& name, const Engine::Point& centre, float alpha) const;
    void UpdateRevealTimers();
};

MapScene& TheMapScene();
