/*
 * Runs a borrowed skeleton animation as a timed effect. SetAnimation reserves the instance and
 * places it, Start plays it, Draw scales and draws it, and the destructor gives it back. It must
 * therefore outlive the effect.
 */
#include "Engine/Effects/AnimationFX.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Platform/Skeletal/Skeleton.h"

namespace Engine
{
AnimationFX::~AnimationFX()
{
    if (Animation != nullptr)
    {
        Animation->Stop();
        // Undoes the reservation made in SetAnimation.
        Animation->reusable = true;
    }
}

bool AnimationFX::IsFinished()
{
    // A loop has no end of its own, so the time decides; a one-shot is over when its playback
    // stops, whatever time remains.
    if (Animation == nullptr || Loop)
    {
        return RemainingTime <= 0.0f;
    }
    return !Animation->playing;
}

void AnimationFX::Start()
{
    if (Animation == nullptr || Animation->playing)
    {
        return;
    }
    Animation->Play(SkinName, AnimationName, Loop);
    // Only a one-shot is fitted to the effect's duration; a loop just repeats until the time is
    // up.
    if (!Loop && TotalDuration > 0.0f)
    {
        Animation->FitDuration(TotalDuration);
    }
}

void AnimationFX::Draw()
{
    if (Animation == nullptr || !Animation->playing)
    {
        return;
    }
    // With equal scales the instance keeps the scale it has. From 1 to 2, a mapped progress of 0.5
    // gives 1.5.
    if (StartScale != EndScale)
    {
        const float scale = StartScale + (EndScale - StartScale) * MapProgress(Progress());
        Animation->SetScale(scale, scale);
    }
    Animation->Draw(Deferred, ColorWhite);
}

float AnimationFX::MapProgress(float progress)
{
    return progress;
}

void AnimationFX::SetAnimation(SpineAnimation* instance, const std::string& skin,
                               const std::string& name, Point position, bool loop)
{
    Animation = instance;
    SkinName = skin;
    AnimationName = name;
    Loop = loop;
    if (Animation == nullptr)
    {
        return;
    }
    // Not playing until the effect starts, so the cache must not hand it out meanwhile.
    Animation->reusable = false;
    Animation->position = position;
    // Our skeletons carry no flip; the pose only needs its world transform.
    if (Skeletal::Skeleton* skeleton = Animation->GetSkeleton())
    {
        skeleton->UpdateWorldTransform();
    }
}
} // namespace Engine
