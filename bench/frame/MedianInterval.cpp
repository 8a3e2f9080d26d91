/*
 * Sorts the values and picks the median and its interval's bounds by position; an empty sample
 * gives zeros.
 */
#include "MedianInterval.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

MedianInterval MedianWithInterval(std::vector<double> values)
{
    MedianInterval result;
    if (values.empty())
    {
        return result;
    }
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    result.median = values[n / 2];
    // The median lies between the order statistics n/2 -+ 1.96 sqrt(n)/2 in 95 % of samples.
    const double half = 0.98 * std::sqrt(static_cast<double>(n));
    const double centre = static_cast<double>(n) / 2.0;
    const auto at = [&](double place)
    {
        const double clamped = std::clamp(place, 0.0, static_cast<double>(n - 1));
        return values[static_cast<size_t>(clamped)];
    };
    // With 100 values half is 9.8 and centre 50, giving values[39] and values[60]; in small
    // samples the places are clamped to the ends.
    result.low = at(std::floor(centre - half) - 1.0);
    result.high = at(std::ceil(centre + half));
    return result;
}
