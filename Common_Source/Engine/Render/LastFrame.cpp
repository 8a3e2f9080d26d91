/*
 * Chooses for each frame which pixels to draw and which the kept picture copies back afterwards.
 * Choose adds the frame's damage to the pixels already stale and draws within that sum when
 * allowed. It then keeps the sum as stale for the next call or hands some of it over as takeBack.
 * Forget makes the next call treat the whole window as stale.
 */
#include "Engine/Render/LastFrame.h"

#include <algorithm>

namespace Engine
{
namespace
{
std::vector<PixelBox> WithinRows(const std::vector<PixelBox>& boxes, const PixelBox& band)
{
    std::vector<PixelBox> within;
    for (const PixelBox& box : boxes)
    {
        const PixelBox part{box.x0, std::max(box.y0, band.y0), box.x1, std::min(box.y1, band.y1)};
        if (!part.Empty())
        {
            within.push_back(part);
        }
    }
    return within;
}
} // namespace

LastFrame::Plan LastFrame::Choose(const FrameDamage::Frame& frame, bool withinAllowed)
{
    const PixelBox window{0, 0, frame.setting.width, frame.setting.height};
    const FrameDamage::Damage damage = damage_.Compare(frame);
    std::vector<PixelBox> stale = staleEverywhere_ ? std::vector<PixelBox>{window} : stale_;
    if (damage.whole)
    {
        stale = {window};
    }
    else
    {
        stale.insert(stale.end(), damage.boxes.begin(), damage.boxes.end());
    }
    stale = Joined(std::move(stale), FrameDamage::kMostBoxes);
    staleEverywhere_ = false;
    Plan plan;
    plan.within = withinAllowed ? stale : std::vector<PixelBox>{window};
    const double changed = damage.whole ? -1.0 : static_cast<double>(PixelsOf(damage.boxes));
    const double held = static_cast<double>(PixelsOf(stale));
    // With 300 pixels held stale, 100 changed ones are under half and the taking goes on; 200 are
    // not. A change of the whole window is marked by -1 and ends here.
    if (changed < 0.0 || changed > kCalmShare * held)
    {
        stale_ = std::move(stale);
        return plan;
    }
    const int64_t band = PixelsOf(std::vector<PixelBox>{window}) / kTakeBands;
    if (PixelsOf(stale) <= band)
    {
        plan.takeBack = std::move(stale);
        stale_.clear();
        return plan;
    }
    const PixelBox rows = BandOf(window.x1, window.y1, nextBand_, kTakeBands);
    // Moves on even when the band held nothing stale, so four such steps pass over all the
    // window's rows.
    nextBand_ = (nextBand_ + 1) % kTakeBands;
    plan.takeBack = WithinRows(stale, rows);
    stale_ = WithoutRows(stale, rows.y0, rows.y1);
    return plan;
}

void LastFrame::Forget()
{
    damage_.Forget();
    stale_.clear();
    staleEverywhere_ = true;
    nextBand_ = 0;
}

} // namespace Engine
