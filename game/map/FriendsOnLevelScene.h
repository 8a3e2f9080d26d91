#pragma once

#include "game/map/ScoresTable.h"
#include "game/scenes/BaseScene.h"

#include <string>
#include <vector>

class Button;

// The base of the scenes before and after a level (the level end and the booster choice): their
// layout centred and fitted to its frame, and the friends strip, a second layout anchored at the
// bottom centre of a portrait screen or the right middle of a landscape one. The strip holds one
// message button per friend with a score on the level; those buttons live in a draw layer no
// scene draws and stay hidden, but the strip's layout still places the controls the derived
// scenes read.
class FriendsOnLevelScene : public BaseScene
{
public:
    explicit FriendsOnLevelScene(int sceneId);

    void Enter() override;
    void Leave(bool returningToParent) override;
    void DestroyControls() override;
    void Update() override;
    void OnTouchDown(float x, float y) override;
    void OnTouchMove(float x, float y) override;
    void CreateControls() override;
    void CreateFacebookButton() override;
    void PlayAnimation(const AnimationRequest& request) override;
    // The layout stands at the screen's centre, its frame fitted to the screen: the base's
    // GetCenter and GetLayoutScale.
    Engine::Point GetLivesBarOffset() override;
    // Each derived scene plays its character here.
    virtual void LoadCharacter();

    // A released control: a friend's message button sends that friend a life when the network,
    // the user and the request's cool-down allow it. Answers the number of friends.
    int OnMessageButton(const GUIElement* control);
    void DrawCharacter();
    void DrawFacebookIcon();
    // The first background picture over the whole screen: the scenes around a level are full
    // scenes and paint their own.
    static void DrawBackground();
    // Every GUI element deleted at once, as a scene that leaves for the loading scene does, and
    // the base's button references forgotten.
    void DestroyAllElements();

    void CollectFriends();
    void RebuildMessageButtons();
    void ClampScroll();
    void LoadStripLayout(const AnimationRequest& request);
    void ReleaseStripLayout();
    float GetStripScale() const;
    float GetFriendSpacing() const;
    bool IsInStrip(const Engine::Point& point) const;
    // (width / 2, height) on a portrait screen, (width, height / 2) on a landscape one.
    static Engine::Point StripAnchor();
    static bool IsPortrait();

    bool StripDragArmed = false;
    Engine::Point LastPoint;
    bool Moved = false;
    // Only x is used in portrait, only y in landscape.
    Engine::Point StripScroll;
    bool CanScrollBack = false;
    bool CanScrollOn = false;
    std::string LevelKey;
    std::vector<ScoresTable::Entry> Friends;
    // Owned by the GUI registry.
    std::vector<Button*> MessageButtons;
    // Owned by the animation cache.
    Engine::SpineAnimation* StripLayout = nullptr;
    Engine::Point StripAnchorPoint;
    Engine::SpineAnimation* Character = nullptr;

protected:
    static constexpr const char* kStripPortrait = "scene_friendsonlevel_v";
    static constexpr const char* kStripLandscape = "scene_friendsonlevel_h";

    // The strip's controls are measured with the strip layout and its anchor in place of the
    // scene's own; the guard puts the scene's back when it ends.
    class StripSwap
    {
    public:
        explicit StripSwap(FriendsOnLevelScene& scene);
        ~StripSwap();
        StripSwap(const StripSwap&) = delete;
        StripSwap& operator=(const StripSwap&) = delete;

    private:
        FriendsOnLevelScene& scene_;
        Engine::SpineAnimation* savedLayout_;
        Engine::Point savedAnchor_;
    };

    // The strip's rect of a control, measured on the strip layout at the strip anchor.
    Engine::Rect StripRect(const std::string& name) const;
};
