/*
 * Tracks GL state for the portable renderer and decides when collected draws must go out. Blend,
 * colour mask and depth switches are written to wanted_; outside a collecting frame Apply sends
 * them to GL at once, while within one they wait for the runs that need them. Matrices, scissor,
 * depth function, viewport and clears are not part of that state, so changing them flushes the
 * collected runs first. applied_ records what GL already has, which lets Apply skip repeated
 * calls. Init empties both records, and Shutdown needs the context still current.
 */
#include "Engine/Render/RendererOpenGL.h"

#include "Engine/Shaders/ShaderRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine
{
namespace
{
// Truncated toward zero; a channel a little outside 0..1 (a fade overshooting) stays at the
// nearest end instead of wrapping round.
uint8_t ChannelToByte(float channel)
{
    float scaled = channel * 255.0f;
    // Negated so that NaN also gives 0; converting NaN to a byte would be undefined. For the rest,
    // 0.5 gives 127.5 and so 127, and 1.2 gives 306 and so 255.
    if (!(scaled > 0.0f))
    {
        return 0;
    }
    return scaled >= 255.0f ? 255 : static_cast<uint8_t>(scaled);
}

bool SameMatrix(const Matrix4& a, const Matrix4& b)
{
    // Compares bits, not values: 0.0 and -0.0 count as different, which costs an extra flush but
    // never misses a change.
    return std::memcmp(a.M, b.M, sizeof(a.M)) == 0;
}

void ApplyColorMask(ColorMask mask)
{
    switch (mask)
    {
    case ColorMask::ColorOnly:
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        break;
    case ColorMask::AlphaOnly:
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        break;
    case ColorMask::Nothing:
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        break;
    case ColorMask::All:
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        break;
    }
}

bool KnownColorMask(ColorMask mask)
{
    switch (mask)
    {
    case ColorMask::ColorOnly:
    case ColorMask::AlphaOnly:
    case ColorMask::Nothing:
    case ColorMask::All:
        return true;
    }
    // Reached by a number cast to the enum from outside its table.
    return false;
}

void ApplySwitch(GLenum capability, DrawState::Switch on)
{
    on == DrawState::Switch::On ? glEnable(capability) : glDisable(capability);
}

// Whether an item of the state is set and differs from what GL has; GL then has it.
template <typename T> bool Takes(std::optional<T>& applied, const std::optional<T>& wanted)
{
    // An unset wanted item leaves GL alone. An unset applied item differs from any set one, so the
    // first value after Init is always sent.
    if (!wanted.has_value() || wanted == applied)
    {
        return false;
    }
    applied = wanted;
    return true;
}
} // namespace

GLenum BlendFactorToGL(BlendFactor factor, bool source)
{
    switch (factor)
    {
    case BlendFactor::Zero:
        return GL_ZERO;
    case BlendFactor::One:
        return GL_ONE;
    case BlendFactor::SourceColor:
        return GL_SRC_COLOR;
    case BlendFactor::OneMinusSourceColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DestinationColor:
        return GL_DST_COLOR;
    case BlendFactor::OneMinusDestinationColor:
        return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SourceAlpha:
        return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSourceAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DestinationAlpha:
        return GL_DST_ALPHA;
    case BlendFactor::OneMinusDestinationAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    }
    return source ? GL_ONE : GL_ZERO;
}

std::optional<GLint> WrapModeToGL(WrapMode wrap)
{
    switch (wrap)
    {
    case WrapMode::ClampToEdge:
        return GL_CLAMP_TO_EDGE;
    case WrapMode::Repeat:
        return GL_REPEAT;
    case WrapMode::MirroredRepeat:
        return GL_MIRRORED_REPEAT;
    }
    return std::nullopt;
}

RendererOpenGL::RendererOpenGL() = default;

RendererOpenGL::~RendererOpenGL() = default;

bool RendererOpenGL::Init(const FrameSavings& savings)
{
    const GLubyte* extensions = glGetString(GL_EXTENSIONS);
    // Building a std::string from a null pointer would be undefined.
    if (extensions != nullptr)
    {
        extensions_ = reinterpret_cast<const char*>(extensions);
    }
    ShaderRegistry::SetTextureUnit(0);
    indexBuffer_ = 0;
    vertexBuffer_ = 0;
    UseSavings(savings);
    runs_.Reset();
    collecting_ = false;
    wanted_ = DrawState{};
    // With nothing recorded as applied, each item set from here on reaches GL once, whatever the
    // context held before.
    applied_ = DrawState{};
    scissor_.reset();
    MatricesChanged();
    // Made again on the same context (the loader's step does); a context is only ever replaced
    // after Shutdown, which deletes the picture.
    if (backdrop_ != nullptr)
    {
        backdrop_->DeleteTarget();
        backdrop_.reset();
    }
    if (lastPicture_ != nullptr)
    {
        lastPicture_->Delete();
        lastPicture_.reset();
    }
    lastFrame_.Forget();
    UseCoreFramebufferCalls();
    firstRunsToCome_ = false;
    return true;
}

void RendererOpenGL::UseSavings(const FrameSavings& savings)
{
    savings_ = savings;
    runs_.UseSavings(savings);
}

void RendererOpenGL::WarmUpSavings()
{
    // Within a collecting frame the copies could disturb it, and without a kept picture there is
    // nothing to warm up.
    if (collecting_ || backdrop_ == nullptr || !savings_.keepSteadyBackdrop)
    {
        return;
    }
    FlushRuns();
    // The copies as a frame makes them: every channel written, no scissor.
    DrawState everyChannel;
    // The other items stay unset, so Apply passes over them and only the mask changes.
    everyChannel.colorMask = ColorMask::All;
    Apply(everyChannel);
    // scissor_ is left as it is, so the same test below turns the scissor on again; GL keeps the
    // box while the test is off.
    if (scissor_ == DrawState::Switch::On)
    {
        glDisable(GL_SCISSOR_TEST);
    }
    static_cast<void>(backdrop_->WarmUp(GetWidth(), GetHeight()));
    if (scissor_ == DrawState::Switch::On)
    {
        glEnable(GL_SCISSOR_TEST);
    }
    // Out of a frame GL has what the callers set.
    Apply(wanted_);
}

void RendererOpenGL::ChooseBackdrop()
{
    BackdropPicture::Context context;
    const GLubyte* renderer = glGetString(GL_RENDERER);
    context.renderer = renderer != nullptr ? reinterpret_cast<const char*>(renderer) : "";
    context.framebufferObjects = framebufferObjects_;
    context.calls = fbo_;
    backdrop_ = BackdropPicture::ForContext(context);
    // lastPicture_ is made only together with backdrop_, and both use the same framebuffer calls.
    if (backdrop_ != nullptr)
    {
        lastPicture_ = std::make_unique<WindowPicture>(fbo_);
    }
    lastFrame_.Forget();
}

void RendererOpenGL::RestartSteadyRuns()
{
    if (backdrop_ != nullptr)
    {
        backdrop_->Restart();
    }
    lastFrame_.Forget();
}

void RendererOpenGL::UseCoreFramebufferCalls()
{
    fbo_.genRenderbuffers = glGenRenderbuffers;
    fbo_.deleteRenderbuffers = glDeleteRenderbuffers;
    fbo_.bindRenderbuffer = glBindRenderbuffer;
    fbo_.renderbufferStorage = glRenderbufferStorage;
    fbo_.genFramebuffers = glGenFramebuffers;
    fbo_.deleteFramebuffers = glDeleteFramebuffers;
    fbo_.bindFramebuffer = glBindFramebuffer;
    fbo_.framebufferTexture2D = glFramebufferTexture2D;
    fbo_.framebufferRenderbuffer = glFramebufferRenderbuffer;
    fbo_.checkFramebufferStatus = glCheckFramebufferStatus;
    fbo_.getFramebufferAttachmentParameteriv = glGetFramebufferAttachmentParameteriv;
    fbo_.generateMipmap = glGenerateMipmap;
    fbo_.blitFramebuffer = glBlitFramebuffer;
}

void RendererOpenGL::Shutdown()
{
    // Draws still collected are not flushed on the way out.
    runs_.Reset();
    collecting_ = false;
    Shader* current = ShaderRegistry::Current();
    if (current != nullptr && current->impl != nullptr)
    {
        current->impl->Unuse();
    }
    ShaderRegistry::Unselect();
    ShaderRegistry::DeleteAll();
    ShaderRegistry::ClearUploadFlags();
    if (backdrop_ != nullptr)
    {
        backdrop_->DeleteTarget();
        backdrop_->Forget();
    }
    if (lastPicture_ != nullptr)
    {
        lastPicture_->Delete();
    }
    lastFrame_.Forget();
    if (indexBuffer_ != 0)
    {
        glDeleteBuffers(1, &indexBuffer_);
    }
    if (vertexBuffer_ != 0)
    {
        glDeleteBuffers(1, &vertexBuffer_);
    }
    // Zeroed so that a second Shutdown deletes no buffer twice.
    indexBuffer_ = 0;
    vertexBuffer_ = 0;
}

void RendererOpenGL::Clear(const Color& color)
{
    // Draws issued before the clear must land before it. The flush also brings GL to the state set
    // last, which matters because glClear obeys the colour mask, the depth write switch and the
    // scissor.
    FlushRuns();
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The colour is noted only ahead of the frame's first runs; another clear before them replaces
    // it.
    if (firstRunsToCome_)
    {
        frameClear_ = color;
    }
}

void RendererOpenGL::BeginFrame()
{
    FlushRuns();
    // Read once per frame, so a change of savings midway does not switch collecting on or off
    // until the next BeginFrame.
    collecting_ = savings_.collectDraws;
    firstRunsToCome_ = collecting_;
    frameClear_.reset();
    runs_.BeginFrame();
}

void RendererOpenGL::EndFrame()
{
    // Raised for this one flush, which tells it apart from flushes forced in the middle of a frame
    // by a matrix, scissor or clear.
    endingFrame_ = true;
    FlushRuns();
    endingFrame_ = false;
    collecting_ = false;
    firstRunsToCome_ = false;
}

void RendererOpenGL::SetModelMatrix(const Matrix4& matrix)
{
    // The flush has to come before model_ changes, since the collected draws were issued under the
    // old matrix. Setting an equal matrix again does not break up the collection. The view and
    // projection setters keep the same order.
    if (!SameMatrix(matrix, model_))
    {
        FlushRuns();
    }
    model_ = matrix;
    MatricesChanged();
    ShaderRegistry::SetModelMatrix(matrix);
}

void RendererOpenGL::SetViewMatrix(const Matrix4& matrix)
{
    if (!SameMatrix(matrix, view_))
    {
        FlushRuns();
    }
    view_ = matrix;
    MatricesChanged();
    ShaderRegistry::SetViewMatrix(matrix);
}

void RendererOpenGL::SetProjectionMatrix(const Matrix4& matrix)
{
    if (!SameMatrix(matrix, projection_))
    {
        FlushRuns();
    }
    projection_ = matrix;
    MatricesChanged();
    ShaderRegistry::SetProjectionMatrix(matrix);
}

void RendererOpenGL::SetColorMask(ColorMask mask)
{
    // An unknown mask is dropped here, so wanted_ holds only masks that ApplyColorMask handles.
    if (!KnownColorMask(mask))
    {
        return;
    }
    wanted_.colorMask = mask;
    if (!collecting_)
    {
        Apply(wanted_);
    }
}

void RendererOpenGL::SetBlendFunc(BlendFactor source, BlendFactor destination)
{
    // Unknown factors are stored as given; BlendFactorToGL replaces them when they are applied.
    wanted_.blendSource = source;
    wanted_.blendDestination = destination;
    if (!collecting_)
    {
        Apply(wanted_);
    }
}

// Implements the pure virtual and ignores both numbers.
void RendererOpenGL::SetAuxState(int, int)
{
}

void RendererOpenGL::SetDepthFunc(int function)
{
    static const GLenum kFunctions[] = {GL_NEVER, GL_ALWAYS, GL_EQUAL,   GL_NOTEQUAL,
                                        GL_LESS,  GL_LEQUAL, GL_GREATER, GL_GEQUAL};
    // Numbers outside the table change nothing; 0 gives GL_NEVER and 5 gives GL_LEQUAL. The
    // function is not part of DrawState, so collected draws must go out under the old one.
    if (function >= 0 && function < 8)
    {
        FlushRuns();
        depthFunction_ = kFunctions[function];
        glDepthFunc(kFunctions[function]);
    }
}

void RendererOpenGL::SetState(RenderState index, bool on)
{
    switch (index)
    {
    case RenderState::DepthTest:
        wanted_.depthTest = DrawState::SwitchOf(on);
        break;
    case RenderState::DepthWrite:
        wanted_.depthWrite = DrawState::SwitchOf(on);
        break;
    case RenderState::Blend:
        wanted_.blend = DrawState::SwitchOf(on);
        break;
    default:
        // Other numbers leave wanted_ untouched, so there is nothing to apply.
        return;
    }
    if (!collecting_)
    {
        Apply(wanted_);
    }
}

void RendererOpenGL::Apply(const DrawState& state)
{
    if (Takes(applied_.texture, state.texture))
    {
        // glBindTexture acts on the active unit, so unit 0 is selected first and activeUnit_ kept
        // in step.
        glActiveTexture(GL_TEXTURE0);
        activeUnit_ = 0;
        glBindTexture(GL_TEXTURE_2D, ToGLName(*state.texture));
    }
    if (Takes(applied_.textureBound, state.textureBound))
    {
        ShaderRegistry::SetTextureBound(state.textureBound == DrawState::Switch::On);
    }
    // Taken into a variable, and tested second below, so that both calls to Takes run. Were it to
    // short-circuit the other, a new destination factor would be neither recorded nor sent when
    // both change.
    const bool source = Takes(applied_.blendSource, state.blendSource);
    if (Takes(applied_.blendDestination, state.blendDestination) || source)
    {
        // A factor nobody set yet is GL's start value.
        glBlendFunc(BlendFactorToGL(applied_.blendSource.value_or(BlendFactor::One), true),
                    BlendFactorToGL(applied_.blendDestination.value_or(BlendFactor::Zero), false));
    }
    if (Takes(applied_.colorMask, state.colorMask))
    {
        ApplyColorMask(*state.colorMask);
    }
    if (Takes(applied_.depthTest, state.depthTest))
    {
        ApplySwitch(GL_DEPTH_TEST, *state.depthTest);
    }
    if (Takes(applied_.depthWrite, state.depthWrite))
    {
        glDepthMask(state.depthWrite == DrawState::Switch::On ? GL_TRUE : GL_FALSE);
    }
    if (Takes(applied_.blend, state.blend))
    {
        ApplySwitch(GL_BLEND, *state.blend);
    }
}

void RendererOpenGL::SetScissor(const Rect& rect)
{
    float width = std::fabs(rect.x0 - rect.x1);
    float height = std::fabs(rect.y0 - rect.y1);
    // The rect counts y from the top and GL from the bottom. In a window 600 high, a rect from
    // (10, 100) to (110, 150) is 50 high and starts at 600 - 100 - 50 = 450, giving the box 10,
    // 450, 100, 50. Fractions are cut off.
    const int box[4] = {static_cast<GLint>(rect.x0),
                        static_cast<GLint>(static_cast<float>(GetHeight()) - rect.y0 - height),
                        static_cast<GLsizei>(width), static_cast<GLsizei>(height)};
    // Compared in whole pixels, so a move that truncates to the same box does not flush.
    if (scissor_ != DrawState::Switch::On || !std::equal(box, box + 4, scissorBox_))
    {
        FlushRuns();
    }
    scissor_ = DrawState::Switch::On;
    std::copy(box, box + 4, scissorBox_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
}

void RendererOpenGL::DisableScissor()
{
    // Before the scissor is first set, scissor_ is empty and also differs from Off, so that call
    // flushes too.
    if (scissor_ != DrawState::Switch::Off)
    {
        FlushRuns();
    }
    scissor_ = DrawState::Switch::Off;
    glDisable(GL_SCISSOR_TEST);
}

void RendererOpenGL::SetFullViewport()
{
    // Collected draws belong to the viewport they were issued under.
    FlushRuns();
    glViewport(0, 0, GetWidth(), GetHeight());
}

uint8_t* RendererOpenGL::ColorToBytes(uint8_t* out, const Color& color)
{
    out[0] = ChannelToByte(color.r);
    out[1] = ChannelToByte(color.g);
    out[2] = ChannelToByte(color.b);
    out[3] = ChannelToByte(color.a);
    return out;
}

uint8_t* RendererOpenGL::SwapRedBlue(uint8_t* out, const uint8_t* in)
{
    // Red is saved before out[0] is written, so out and in may be the same four bytes: 1, 2, 3, 4
    // becomes 3, 2, 1, 4.
    uint8_t red = in[0];
    out[0] = in[2];
    out[1] = in[1];
    out[2] = red;
    out[3] = in[3];
    return out;
}

void RendererOpenGL::MatricesChanged()
{
    runs_.SetMatrices(model_, view_, projection_);
}
} // namespace Engine
