#pragma once

namespace Engine
{
// The running skeletal animations and their atlases. Declared for the frame loop; filled in
// with the skeletal animation wrapper.
class AnimationCache
{
public:
    static void UpdateAll();
    static void DeleteAll();
    static void DeleteAtlases();
};
} // namespace Engine
