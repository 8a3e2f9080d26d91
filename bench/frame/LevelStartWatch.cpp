/*
 * Turns running totals of processor time and picture counts into one record a frame, by taking
 * each call's readings from those of the call before. AfterFrame must therefore be called after
 * every frame, without gaps. The first recorded playable frame becomes frame 0, and Report numbers
 * the others from it, rates each against its neighbours and prints those that stand out.
 */
#include "LevelStartWatch.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace
{
// The frames on each side of a frame that it is compared with.
constexpr int kNeighbours = 8;
// Frames shown: those this near the first playable one, those over their neighbours by this.
constexpr int kShownNear = 3;
constexpr double kShownOver = 1.2;
// The first playable frames, the player's first sight of the board.
constexpr int kFirstPlayable = 10;
// The frame of what never came.
constexpr int kNever = 9999;
} // namespace

bool LevelStartWatch::AfterFrame(bool playable)
{
    const double cpu = CpuMs();
    const double main = MainThreadMs();
    const uint64_t taken = PicturesMade();
    const uint64_t copied = PictureCopies();
    // The first call has no earlier reading to subtract, which cpu_ below zero marks. It only sets
    // the starting values and records no frame.
    if (cpu_ >= 0.0)
    {
        Frame frame;
        frame.cpuMs = cpu - cpu_;
        frame.mainMs = main - main_;
        frame.playable = playable;
        frame.pictureTaken = taken > taken_;
        frame.pictureCopied = copied > copied_;
        frames_.push_back(frame);
        if (playable && playableAt_ < 0)
        {
            playableAt_ = static_cast<int>(frames_.size()) - 1;
        }
    }
    cpu_ = cpu;
    main_ = main;
    taken_ = taken;
    copied_ = copied;
    // If the playable frame has index 100, this turns true at 191 records, when index 190, the
    // 90th frame after it, is in.
    return playableAt_ >= 0 && static_cast<int>(frames_.size()) - playableAt_ > kAfterPlayable;
}

double LevelStartWatch::OverNeighbours(size_t index) const
{
    std::vector<double> around;
    const int at = static_cast<int>(index);
    for (int i = at - kNeighbours; i <= at + kNeighbours; ++i)
    {
        // Near either end of the recording the window is cut short, so the first frame is compared
        // with the 8 after it alone.
        if (i != at && i >= 0 && i < static_cast<int>(frames_.size()))
        {
            around.push_back(frames_[static_cast<size_t>(i)].cpuMs);
        }
    }
    const double median = Median(around);
    return median > 0.0 ? frames_[index].cpuMs / median : 0.0;
}

void LevelStartWatch::Report(const std::string& name) const
{
    if (playableAt_ < 0)
    {
        std::printf("\n%s: the board never became playable\n", name.c_str());
        return;
    }
    std::printf("\n%s: the program's frames, from the level's loading to %d frames after the "
                "board became playable (frame 0), those near it and those over %.1f x the median "
                "of the %d on each side of them\n",
                name.c_str(), kAfterPlayable, kShownOver, kNeighbours);
    std::printf("%6s %8s %8s %9s  %s\n", "frame", "cpu ms", "main ms", "over", "picture");
    std::optional<int> firstTake;
    std::optional<int> firstCopy;
    double worstPlayable = 0.0;
    int worstAt = 0;
    double worstFirst = 0.0;
    for (size_t i = 0; i < frames_.size(); ++i)
    {
        const Frame& f = frames_[i];
        const int relative = static_cast<int>(i) - playableAt_;
        // Both flags are worked out before the optionals are filled below. In the other order
        // neither would ever be true.
        const bool firstTaken = f.pictureTaken && !firstTake.has_value();
        const bool firstCopied = f.pictureCopied && !firstCopy.has_value();
        firstTake = firstTaken ? relative : firstTake;
        firstCopy = firstCopied ? relative : firstCopy;
        const double over = OverNeighbours(i);
        // A frame that only equals the worst so far doesn't replace it, so the earliest of equals
        // is reported. Loading frames, with a negative number, are left out.
        if (relative >= 0 && over > worstPlayable)
        {
            worstPlayable = over;
            worstAt = relative;
        }
        if (relative >= 0 && relative < kFirstPlayable)
        {
            worstFirst = std::max(worstFirst, over);
        }
        const bool near = relative >= -kShownNear && relative <= kShownNear;
        if (near || over > kShownOver || firstTaken || firstCopied)
        {
            std::printf("%6d %8.2f %8.2f %9.2f  %s%s\n", relative, f.cpuMs, f.mainMs, over,
                        firstTaken ? "first taken " : (f.pictureTaken ? "taken " : ""),
                        firstCopied ? "first copied" : "");
        }
    }
    // A picture frame printed as 9999 means that it never happened; a negative one lies before the
    // board became playable.
    std::printf("%s: the first %d playable frames at most %.2f x their neighbours, the worst "
                "playable frame %.2f x (frame %d); the steady runs' picture first taken in frame "
                "%d, a kept picture first copied in in frame %d\n",
                name.c_str(), kFirstPlayable, worstFirst, worstPlayable, worstAt,
                firstTake.value_or(kNever), firstCopy.value_or(kNever));
}
