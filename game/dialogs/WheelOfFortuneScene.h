#pragma once

#include "game/dialogs/DialogScene.h"
#include "game/values/BonusKind.h"

#include <array>
#include <cstdint>

class ButtonWithNonUniformText;

namespace Engine
{
class SpineAnimation;
}

// The wheel of fortune of eight reward sectors, opened only by the continue offer over itself. A
// spin costs diamonds, more with every spin stopped since the level started; the first is free
// and already turns in the offer. The reward is always the sector under the pointer (sector 0):
// a life, diamonds, or moves (seconds) for the running level, after which the wheel returns
// straight to the level.
class WheelOfFortuneScene : public DialogScene
{
public:
    static constexpr int kSectorCount = 8;
    // The start booster that the line-bonus reward needs unlocked.
    static constexpr int kLineBonusBooster = 10;
    // The pending bonus kind of the line-bonus reward (row and column).
    static constexpr BonusKind kLineBonusKind = BonusKind::BothLines;

    enum Reward : int32_t
    {
        None = 0,
        Life = 1,
        Diamond1 = 2,
        Diamond2 = 3,
        Move1 = 4,
        Move2 = 5,
        Move1Booster1 = 6,
    };

    WheelOfFortuneScene();

    void Show() override;
    void Update() override;
    void Draw(const float* tint) override;

    // The reward list rotated into the sectors by a new offset; the line bonus becomes one move
    // while its booster is locked. A list shorter than the wheel gives nothing in the rest.
    void ShuffleSectors();
    // The wheel turning in its loop from the turn angle's share of it, made on first use.
    void StartRotateLoop();
    // The loop finishes its turn from where it is, then the slowing turn ends on the pointer and
    // its end grants the reward.
    void StartRotateEnd();
    static void OnRotateEnd(Engine::SpineAnimation& animation, void* scene);
    void ApplyReward();
    // A paid spin (the shop when the purses are short); a stop of the running one.
    void Spin();
    void Stop();
    // The wheel drawn centred in the rect, scaled so that its "rect_wheel" fills the width; the
    // sector and hub slots of the wheel's own instance with this scene's pictures.
    void DrawWheel(const Engine::Rect& target);
    // The animation cache is about to be emptied: the next rotation makes a new instance.
    void ForgetWheelAnimation();
    int32_t NextPrice() const;

    ButtonWithNonUniformText* StartStopButton = nullptr;
    ButtonWithNonUniformText* ToGameButton = nullptr;
    std::array<int32_t, kSectorCount> Sectors{};
    bool Spinning = false;
    bool Stopping = false;
    int32_t Offset = -1;
    // Spins stopped since the level started; the game scene's Enter resets it.
    int32_t Spins = 0;
    bool MovesRewardApplied = false;
    // Owned by the animation cache.
    Engine::SpineAnimation* WheelAnimation = nullptr;
    Engine::Point WheelPosition;
    // Degrees: where the rotation loop starts.
    float TurnAngle = 0.0f;

protected:
    void LayOutButtons(bool create) override;
    bool OnButton(GUIElement* clicked) override;
    void ForgetButtons() override;
};

WheelOfFortuneScene& TheWheelOfFortuneScene();
