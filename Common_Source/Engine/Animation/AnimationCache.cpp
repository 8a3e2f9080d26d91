#include "Engine/Animation/AnimationCache.h"

namespace Engine
{
void AnimationCache::UpdateAll() {}
void AnimationCache::DeleteAll() {}
void AnimationCache::DeleteAtlases() {}
} // namespace Engine
