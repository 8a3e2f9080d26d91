/*
 * Keeps one cached skeleton instance reserved for an element piece and drives its state
 * animations. Load takes the instance and starts the idle loop. SetState then registers OnComplete
 * with the animator as its user pointer, so the end of an animation comes back through
 * OnAnimationEnd, which decides whether the instance stops. GiveBack and TakeAnimation both end
 * the hold: the first makes the instance reusable again, the second leaves that to the caller.
 */
#include "game/play/ElementAnimator.h"

#include "Engine/Animation/AnimationCache.h"
#include "Engine/Animation/SpineAnimation.h"
#include "game/board/AnimNames.h"
#include "game/play/AlchemyData.h"

namespace
{

constexpr const char* kSkeleton = "alchemy_elements";
constexpr int32_t kLastState = ElementAnimator::Interscene;

void OnComplete(Engine::SpineAnimation& animation, void* user)
{
    if (user != nullptr && ElementAnimator::OnAnimationEnd(*static_cast<ElementAnimator*>(user)))
    {
        animation.Stop();
    }
}

} // namespace

ElementAnimator::ElementAnimator(int32_t elementId) : ElementId(elementId)
{
}

ElementAnimator::~ElementAnimator()
{
    GiveBack();
}

std::string ElementAnimator::SkinName() const
{
    return "ae_" + AlchemyData::GetElementName(ElementId);
}

void ElementAnimator::Load()
{
    GiveBack();
    Animation = Engine::AnimationCache::Acquire(kSkeleton);
    if (Animation == nullptr)
    {
        return;
    }
    Animation->reusable = false;
    Animation->SetSkin(SkinName());
    SetState(Idle, true);
}

float ElementAnimator::SetState(int32_t state, bool loop)
{
    // State 1 passes this check although the enum has no name for it; the animation name comes
    // from AnimNames::Element.
    if (state < 0 || state > kLastState || Animation == nullptr)
    {
        return 0.0f;
    }
    AnimationState = state;
    std::string skeleton;
    std::string skin;
    std::string name;
    AnimNames::Element(AlchemyData::GetElementName(ElementId), state, skeleton, skin, name);
    Animation->Play(skin, name, loop);
    Animation->completionCallback = OnComplete;
    // The instance keeps a raw pointer to this animator, so the animator must stay at its address
    // while it holds one.
    Animation->completionUser = this;
    return Animation->GetDuration();
}

bool ElementAnimator::OnAnimationEnd(ElementAnimator& animator)
{
    switch (animator.AnimationState)
    {
    case CongratulationActivate:
        // The follow-up is only recorded here; returning false leaves the instance unstopped until
        // the pending state is picked up.
        animator.PendingState = CongratulationActive;
        animator.PendingLoop = true;
        return false;
    case ScaleUp:
    case Complete:
        return false;
    default:
        return true;
    }
}

Engine::Rect ElementAnimator::GetSlotRect(const std::string& slot) const
{
    Engine::Rect rect;
    if (Animation != nullptr)
    {
        Animation->GetSlotRect(rect, slot, Animation->position);
    }
    return rect;
}

Engine::SpineAnimation* ElementAnimator::TakeAnimation()
{
    Engine::SpineAnimation* taken = Animation;
    if (taken != nullptr)
    {
        // The animator may go before the instance's new owner does.
        taken->completionCallback = nullptr;
        taken->completionUser = nullptr;
    }
    Animation = nullptr;
    return taken;
}

void ElementAnimator::GiveBack()
{
    // TakeAnimation clears the callback first, so Stop cannot call back into this animator. With
    // nothing held this does nothing, which lets Load and the destructor call it freely.
    if (Engine::SpineAnimation* animation = TakeAnimation())
    {
        animation->Stop();
        animation->reusable = true;
    }
}
