#pragma once
// The program's own frames from a level's loading to a while after its board became playable, as
// the player sees them: each frame's processor time, taken between two calls of the frame
// observer, and what the kept pictures did in it (the steady runs' taken, either copied in). Finds
// the frames that cost more than their neighbours (a first use that compiles the software
// renderer's code, say).

#include "FrameMeter.h"

#include <cstdint>
#include <string>
#include <vector>

class LevelStartWatch
{
public:
    // Frames watched after the board became playable.
    static constexpr int kAfterPlayable = 90;

    // After each of the program's frames; true once the frames after the board became playable
    // are watched.
    bool AfterFrame(bool playable);
    void Report(const std::string& name) const;

private:
    struct Frame
    {
        double cpuMs = 0.0;
        double mainMs = 0.0;
        bool playable = false;
        bool pictureTaken = false;
        bool pictureCopied = false;
    };

    // The frame's time over the median of the frames around it, itself left out.
    double OverNeighbours(size_t index) const;

    std::vector<Frame> frames_;
    double cpu_ = -1.0;
    double main_ = 0.0;
    uint64_t taken_ = 0;
    uint64_t copied_ = 0;
    int playableAt_ = -1;
};
