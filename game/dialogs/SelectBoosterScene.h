#pragma once

#include "game/map/FriendsOnLevelScene.h"

#include <array>
#include <optional>

class ButtonWithNonUniformText;

// The screen before every match-3 level but the first: the level number, the score to beat, the
// stars already earned, the character, play, and a start booster to win by video. It has no
// parent: its opener leaves, and it leaves into the loading scene (the level on play, the map on
// back). A won start booster waits, across stays, for the next level started from here.
class SelectBoosterScene : public FriendsOnLevelScene
{
public:
    // The start boosters a video wins, by their booster ids.
    enum class StartBooster : int
    {
        OneLightning = 10,
        TwoLightnings = 11,
        ThreeLightnings = 12,
    };
    static constexpr std::array<StartBooster, 3> kStartBoosters = {
        StartBooster::OneLightning, StartBooster::TwoLightnings, StartBooster::ThreeLightnings};
    // The booster id the level's list, the analytics and the pictures take.
    static constexpr int BoosterIdOf(StartBooster booster) { return static_cast<int>(booster); }
    static constexpr int kVideoPlacement = 0;

    SelectBoosterScene();

    void Enter() override;
    void Leave(bool returningToParent) override;
    void Show() override;
    void DestroyControls() override;
    void Update() override;
    void Draw(const float* tint) override;
    void OnTouchDown(float x, float y) override;
    void OnTouchUp(float x, float y) override;
    // To the map through the loading scene, whoever opened the scene.
    bool OnBack() override;
    void CreateControls() override;
    void LoadCharacter() override;

    // The ad host's reports for "StartBonus". Each acts only while this scene is current and
    // its video request is pending; any other report is ignored.
    void OnVideoReward();
    void OnVideoFailed();
    // The handlers above, given to the ad host once at start-up.
    static void ConnectVideoHandlers();

    bool HasWonBooster() const;
    static bool NoStartBoosterUnlocked();
    void DrawWonBooster();
    void RequestVideo();
    bool OnBoosterAnimationEnd();

    ButtonWithNonUniformText* PlayButton = nullptr;
    ButtonWithNonUniformText* VideoButton = nullptr;
    bool Starting = false;
    bool VideoRequested = false;
    bool BoosterWon = false;
    bool ReadyToPlay = false;
    std::optional<StartBooster> WonBooster;

private:
    void DrawScoreToBeat(const std::string& levelFile);
    void DrawBestStars(const std::string& levelFile);
    bool IsCurrent() const;
    static void OnBoosterAnimationEvent(Engine::SpineAnimation& animation, void* scene);
};

SelectBoosterScene& TheSelectBoosterScene();
