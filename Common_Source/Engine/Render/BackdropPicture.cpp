/*
 * Decides each frame whether the window's steady runs are drawn afresh or copied back from a kept
 * picture. Choose asks SteadyBackdrop for a plan and tempers it with the count of bands already
 * taken; the caller draws the kept runs and calls Take while the picture is incomplete, and uses
 * CopyIn once it is whole. Texture stamps reach the decision through the frame's lookup, so
 * StampTexture must run when a texture changes, before the next Choose.
 */
#include "Engine/Render/BackdropPicture.h"

#include "Engine/Shaders/ShaderRegistry.h"

namespace Engine
{

bool BackdropPicture::PaysOn(std::string_view renderer)
{
    return renderer.find("llvmpipe") != std::string_view::npos ||
           renderer.find("softpipe") != std::string_view::npos;
}

std::unique_ptr<BackdropPicture> BackdropPicture::ForContext(const Context& context)
{
    if (!context.framebufferObjects || context.calls.blitFramebuffer == nullptr ||
        context.calls.genRenderbuffers == nullptr || !PaysOn(context.renderer))
    {
        return nullptr;
    }
    return std::make_unique<BackdropPicture>(context.calls);
}

BackdropPicture::Rows BackdropPicture::BandRows(int height, int band)
{
    const PixelBox rows = BandOf(0, height, band, kTakeBands);
    return {rows.y0, rows.y1};
}

// Holds back a copy until every band is in. With 1 to 3 bands taken a Copy becomes a Draw, so the
// runs are drawn again and Take can fetch the next band; with 4 the Copy stands.
SteadyBackdrop::Plan BackdropPicture::Continue(SteadyBackdrop::Plan steady, int bandsTaken)
{
    if (steady == SteadyBackdrop::Plan::Copy && bandsTaken < kTakeBands)
    {
        return SteadyBackdrop::Plan::Draw;
    }
    return steady;
}

BackdropPicture::BackdropPicture(const FramebufferCalls& calls) : picture_(calls)
{
}

SteadyBackdrop::Plan BackdropPicture::Choose(std::span<const DrawBatcher::Run> runs,
                                             const SteadyBackdrop::Setting& setting)
{
    if (Refused())
    {
        // Kept still gets one entry per run, all zero, so it can be indexed by run.
        kept_.assign(runs.size(), 0);
        return SteadyBackdrop::Plan::DrawAll;
    }
    SteadyBackdrop::Frame frame;
    frame.runs = runs;
    frame.setting = setting;
    frame.program = ShaderRegistry::DefaultIndex();
    frame.textureStamp = [this](std::optional<int> id) { return TextureStamp(id); };
    const SteadyBackdrop::Plan steady = steady_.Choose(frame, kept_);
    if (steady != SteadyBackdrop::Plan::Copy)
    {
        // A new picture, or none: its bands are taken from the first.
        bandsTaken_ = 0;
    }
    return Continue(steady, bandsTaken_);
}

bool BackdropPicture::Take(int width, int height)
{
    if (!picture_.Make(width, height))
    {
        steady_.Forget();
        return false;
    }
    // The count doubles as the index of the next band: 0 for a new picture, 3 for its last.
    const Rows rows = BandRows(height, bandsTaken_);
    picture_.Take({0, rows.y0, width, rows.y1});
    ++bandsTaken_;
    return true;
}

void BackdropPicture::CopyIn(int width, int height)
{
    picture_.CopyIn({0, 0, width, height});
}

void BackdropPicture::CopyIn(const PixelBox& box)
{
    picture_.CopyIn(box);
}

bool BackdropPicture::WarmUp(int width, int height)
{
    if (width <= 0 || height <= 0 || !picture_.Make(width, height))
    {
        return false;
    }
    const PixelBox row{0, 0, width, 1};
    picture_.CopyIn(row);
    picture_.Take(row);
    return true;
}

void BackdropPicture::StampTexture(std::optional<int> id)
{
    ++textureChanges_;
    if (!id.has_value())
    {
        // Some texture changed, which one is not known: every texture takes a new number.
        textureStamps_.clear();
        // The counter only grows, so a changed texture never gets an old number back. If texture 5
        // was stamped 1 and an unknown one then changes, the base becomes 2 and texture 5 reads 2,
        // not the earlier base of 0.
        textureBase_ = textureChanges_;
        return;
    }
    textureStamps_[*id] = textureChanges_;
}

uint64_t BackdropPicture::TextureStamp(std::optional<int> id) const
{
    if (!id.has_value())
    {
        return textureBase_;
    }
    const auto found = textureStamps_.find(*id);
    return found != textureStamps_.end() ? found->second : textureBase_;
}

} // namespace Engine
