#pragma once
// The skeletal animation of one alchemy element piece: an instance of "alchemy_elements" in the
// element's skin, reserved from the animation cache while the animator holds it, and the eleven
// states of ElementAnimationNames it plays.

#include "Engine/Core/Geometry.h"

#include <cstdint>
#include <string>

namespace Engine
{
class SpineAnimation;
} // namespace Engine

class ElementAnimator
{
public:
    enum State : int32_t
    {
        Idle = 0,
        Select = 2,
        ScaleUp = 3,
        ScaleDown = 4,
        NoReaction = 5,
        CongratulationActivate = 6,
        CongratulationActive = 7,
        CongratulationDeactivate = 8,
        Complete = 9,
        Interscene = 10,
    };

    explicit ElementAnimator(int32_t elementId);
    ~ElementAnimator();
    ElementAnimator(const ElementAnimator&) = delete;
    ElementAnimator& operator=(const ElementAnimator&) = delete;

    // Gives back what it holds, then takes an instance in the element's skin playing "idle".
    void Load();
    // Plays the state's animation; its length in ms, 0 (and nothing changed) for a state above
    // 10 or without an instance.
    float SetState(int32_t state, bool loop);
    // Whether the animation that just ended stops: "scale_up" and "complete" hold their last
    // frame, "congratulation_activate" is followed by "congratulation_active".
    static bool OnAnimationEnd(ElementAnimator& animator);
    // Between two opposite corners of the slot's region at the animation's position; empty
    // without an instance or such a region.
    Engine::Rect GetSlotRect(const std::string& slot) const;
    // Hands the instance to a new owner: the animator forgets it without giving it back.
    Engine::SpineAnimation* TakeAnimation();
    std::string SkinName() const;

    int32_t ElementId = 0;
    int32_t AnimationState = Idle;
    // -1: none; played by the piece's next flight update.
    int32_t PendingState = -1;
    bool PendingLoop = false;
    // Owned by the animation cache, reserved while held.
    Engine::SpineAnimation* Animation = nullptr;

private:
    void GiveBack();
};
