#pragma once
// The frames of the map's loading at the start, as the player waits on them: each frame's
// processor time (taken between two calls of the frame observer) and the pictures it decoded.
// Then the pictures of the costliest frame, decoded again and again out of any frame, with their
// facts taken from the content builder's table and found by a scan, turn about, to tell what
// the table spares of that frame.

#include <string>
#include <vector>

class MapLoadWatch
{
public:
    MapLoadWatch();
    ~MapLoadWatch();

    // After each of the program's frames until the map is shown.
    void AfterFrame();
    // The loading frames against a frame of one layer of the same run.
    void Report(double layerMs) const;

private:
    struct Frame
    {
        double cpuMs = 0.0;
        double mainMs = 0.0;
        std::vector<std::string> decoded;
    };

    std::vector<Frame> frames_;
    std::vector<std::string> decoding_;
    double cpu_ = -1.0;
    double main_ = 0.0;
};
