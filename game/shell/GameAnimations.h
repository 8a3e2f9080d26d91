#pragma once

#include <string>

// The game's registry of running skeletal animations, keyed skeleton + "_" + animation.
// Declared for the play field; the animation registry fills it in.
class GameAnimations
{
public:
    // Plays the animation once (or looped); its length in ms, 0 when there is none.
    static float Play(const std::string& skeleton, const std::string& animation, bool loop);
    // Queues a further animation on the same track, after the one playing.
    static bool Queue(const std::string& skeleton, const std::string& playing,
                      const std::string& next);
    // The length in ms divided by the instance's time scale; 0 when there is none.
    static float Length(const std::string& skeleton, const std::string& animation);
    static void Stop(const std::string& skeleton, const std::string& animation);
};
