#include "Engine/Services/CallQueue.h"

namespace Engine
{
void CallQueue::Drain() {}
} // namespace Engine
