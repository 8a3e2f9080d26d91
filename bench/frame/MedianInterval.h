#pragma once
// The median of a sample with its 95 % interval, taken from the sample's own order (no
// assumption about its distribution): the frame benchmark's figure for a saving's gain, the
// ratio of a way's time to the way before it, round by round.

#include <vector>

struct MedianInterval
{
    double median = 0.0;
    double low = 0.0;
    double high = 0.0;
    // A ratio below 1 over the whole interval: the saving gains beyond the machine's noise.
    bool Below(double value) const { return high < value; }
    bool Above(double value) const { return low > value; }
};

MedianInterval MedianWithInterval(std::vector<double> values);
