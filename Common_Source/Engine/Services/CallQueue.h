#pragma once

namespace Engine
{
// Deferred calls run on the frame, one per frame.
class CallQueue
{
public:
    // Runs at most one waiting call. The queue itself lands with the platform service hosts;
    // until then nothing is ever waiting.
    static void Drain();
};
} // namespace Engine
