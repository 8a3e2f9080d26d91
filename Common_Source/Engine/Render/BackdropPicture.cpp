#include "Engine/Render/BackdropPicture.h"

#include "Engine/Shaders/ShaderRegistry.h"

namespace Engine
{

bool BackdropPicture::PaysOn(std::string_view renderer)
{
    return renderer.find("llvmpipe") != std::string_view::npos ||
           renderer.find("softpipe") != std::string_view::npos;
}

bool BackdropPicture::DrawsLikeTheWindow(const Context& context)
{
    // A name GL hands out need not be a call the context has.
    return PaysOn(context.renderer) && context.clipControl &&
           context.extensions.find("GL_ARB_clip_control") != std::string_view::npos;
}

std::unique_ptr<BackdropPicture> BackdropPicture::ForContext(const Context& context)
{
    if (!context.framebufferObjects || context.calls.blitFramebuffer == nullptr ||
        context.calls.genRenderbuffers == nullptr || !DrawsLikeTheWindow(context))
    {
        return nullptr;
    }
    return std::make_unique<BackdropPicture>(context.calls);
}

BackdropPicture::BackdropPicture(const FramebufferCalls& calls) : fbo_(calls)
{
}

bool BackdropPicture::Use(std::span<const DrawBatcher::Run> runs,
                          const SteadyBackdrop::Setting& setting, RunOutput& output,
                          std::vector<const DrawBatcher::Run*>& order)
{
    if (refused_)
    {
        for (const DrawBatcher::Run& run : runs)
        {
            order.push_back(&run);
        }
        return false;
    }
    SteadyBackdrop::Frame frame;
    frame.runs = runs;
    frame.setting = setting;
    frame.program = ShaderRegistry::DefaultIndex();
    frame.textureStamp = [this](int id) { return TextureStamp(id); };
    SteadyBackdrop::Plan plan = steady_.Choose(frame, kept_);
    if (plan == SteadyBackdrop::Plan::Draw)
    {
        if (Draw(runs, setting, output))
        {
            ++made_;
        }
        else
        {
            steady_.Forget();
            plan = SteadyBackdrop::Plan::DrawAll;
        }
    }
    const bool copy = plan != SteadyBackdrop::Plan::DrawAll;
    if (copy)
    {
        // A copy of the colour alone, turned the right way up: what comes after tests depth
        // against its own draws.
        GLint window = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &window);
        fbo_.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        fbo_.blitFramebuffer(0, 0, setting.width, setting.height, 0, setting.height, setting.width,
                             0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        fbo_.bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(window));
    }
    for (size_t i = 0; i < runs.size(); ++i)
    {
        if (!copy || kept_[i] == 0)
        {
            order.push_back(&runs[i]);
        }
    }
    return copy;
}

bool BackdropPicture::Draw(std::span<const DrawBatcher::Run> runs,
                           const SteadyBackdrop::Setting& setting, RunOutput& output)
{
    if (!MakeTarget(setting.width, setting.height))
    {
        return false;
    }
    GLint window = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &window);
    fbo_.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    DrawState everyChannel;
    everyChannel.colorMask = ColorMask::All;
    output.Apply(everyChannel);
    glClearColor(setting.clear[0], setting.clear[1], setting.clear[2], setting.clear[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    // Upside down, as Mesa draws into a window (its rows run from the top): each pixel is then
    // found by the same arithmetic as in the window, to the bit, and the copy turns it round.
    glClipControl(GL_UPPER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    // One after another, as they were made: the picture has no depth buffer.
    for (size_t i = 0; i < runs.size(); ++i)
    {
        if (kept_[i] != 0)
        {
            output.DrawRun(runs[i], runs[i].state, runs[i].state.shader);
        }
    }
    glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    fbo_.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(window));
    return true;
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
