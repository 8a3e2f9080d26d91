#pragma once

#include "game/map/FriendsOnLevelScene.h"
#include "game/values/LevelId.h"

class Button;
class ButtonWithNonUniformText;
class StateButton;

// The end of every match-3 level: completed or failed, the stars revealed one by one, the score
// and the character, with next, retry and close. A full scene, not a dialog: the game scene has
// left and finished the level (stars, progress, best score, saves) before it shows.
class LevelEndScene : public FriendsOnLevelScene
{
public:
    static constexpr float kFirstStarMs = 1200.0f;
    static constexpr float kNextStarMs = 500.0f;
    static constexpr float kMenuMusicDelayMs = 2500.0f;

    LevelEndScene();

    void Enter() override;
    void Leave(bool returningToParent) override;
    void Show() override;
    void DestroyControls() override;
    void Update() override;
    void Draw(const float* tint) override;
    void OnTouchUp(float x, float y) override;
    // To the map through the loading scene (Escape, next, close).
    bool OnBack() override;
    void CreateControls() override;
    // The activation's sound tells a completed level from a failed one.
    std::string GetSoundFileName(const std::string& layoutName, const std::string& event) override;
    void LoadCharacter() override;

    // The stars the played level's score earned, 0 to 3.
    static int EarnedStars();
    static bool Won();
    // A star animation has ended: the layout goes back to "active".
    bool OnStarRevealed();

    ButtonWithNonUniformText* NextButton = nullptr;
    Button* SmallRetryButton = nullptr;
    ButtonWithNonUniformText* LargeRetryButton = nullptr;
    StateButton* ShareBox = nullptr;
    float StarTimer = kFirstStarMs;
    bool StarShown[3] = {false, false, false};
    int ShownCount = 0;
    LevelId Level;
    LevelId NextLevel;

private:
    void RevealStars();
    void Retry();
    void ShareResult();
    void DrawScore();
    static void OnStarAnimationEnded(Engine::SpineAnimation& animation, void* scene);
};

LevelEndScene& TheLevelEndScene();
