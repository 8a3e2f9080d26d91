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
    return {height * band / kTakeBands, height * (band + 1) / kTakeBands};
}

SteadyBackdrop::Plan BackdropPicture::Continue(SteadyBackdrop::Plan steady, int bandsTaken)
{
    if (steady == SteadyBackdrop::Plan::Copy && bandsTaken < kTakeBands)
    {
        return SteadyBackdrop::Plan::Draw;
    }
    return steady;
}

BackdropPicture::BackdropPicture(const FramebufferCalls& calls) : fbo_(calls)
{
}

SteadyBackdrop::Plan BackdropPicture::Choose(std::span<const DrawBatcher::Run> runs,
                                             const SteadyBackdrop::Setting& setting)
{
    if (refused_)
    {
        kept_.assign(runs.size(), 0);
        return SteadyBackdrop::Plan::DrawAll;
    }
    SteadyBackdrop::Frame frame;
    frame.runs = runs;
    frame.setting = setting;
    frame.program = ShaderRegistry::DefaultIndex();
    frame.textureStamp = [this](int id) { return TextureStamp(id); };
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
    if (!MakeTarget(width, height))
    {
        steady_.Forget();
        return false;
    }
    GLint window = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    Copy(static_cast<GLuint>(window), framebuffer_, width, BandRows(height, bandsTaken_));
    ++bandsTaken_;
    return true;
}

void BackdropPicture::CopyIn(int width, int height)
{
    GLint window = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    Copy(framebuffer_, static_cast<GLuint>(window), width, {0, height});
}

bool BackdropPicture::WarmUp(int width, int height)
{
    if (refused_ || width <= 0 || height <= 0 || !MakeTarget(width, height))
    {
        return false;
    }
    GLint window = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    const Rows row{0, 1};
    Copy(framebuffer_, static_cast<GLuint>(window), width, row);
    Copy(static_cast<GLuint>(window), framebuffer_, width, row);
    return true;
}

void BackdropPicture::Copy(GLuint from, GLuint to, int width, Rows rows)
{
    GLint read = 0;
    GLint draw = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    fbo_.bindFramebuffer(GL_READ_FRAMEBUFFER, from);
    fbo_.bindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    fbo_.blitFramebuffer(0, rows.y0, width, rows.y1, 0, rows.y0, width, rows.y1,
                         GL_COLOR_BUFFER_BIT, GL_NEAREST);
    fbo_.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    fbo_.bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
}

bool BackdropPicture::MakeTarget(int width, int height)
{
    if (framebuffer_ != 0 && width == width_ && height == height_)
    {
        return true;
    }
    DeleteTarget();
    fbo_.genRenderbuffers(1, &color_);
    fbo_.bindRenderbuffer(GL_RENDERBUFFER, color_);
    // The window's channels: no alpha of its own, as the window has none.
    fbo_.renderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
    fbo_.bindRenderbuffer(GL_RENDERBUFFER, 0);
    GLint window = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    fbo_.genFramebuffers(1, &framebuffer_);
    fbo_.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    fbo_.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    const bool complete = fbo_.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    fbo_.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    if (!complete)
    {
        DeleteTarget();
        refused_ = true;
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void BackdropPicture::DeleteTarget()
{
    if (framebuffer_ != 0)
    {
        fbo_.deleteFramebuffers(1, &framebuffer_);
    }
    if (color_ != 0)
    {
        fbo_.deleteRenderbuffers(1, &color_);
    }
    framebuffer_ = 0;
    color_ = 0;
    width_ = 0;
    height_ = 0;
}

void BackdropPicture::StampTexture(int id)
{
    ++textureChanges_;
    if (id == DrawState::kUnset)
    {
        // Some texture changed, which one is not known: every texture takes a new number.
        textureStamps_.clear();
        textureBase_ = textureChanges_;
        return;
    }
    textureStamps_[id] = textureChanges_;
}

uint64_t BackdropPicture::TextureStamp(int id) const
{
    const auto found = textureStamps_.find(id);
    return found != textureStamps_.end() ? found->second : textureBase_;
}

} // namespace Engine
