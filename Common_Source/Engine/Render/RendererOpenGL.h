#pragma once
// The portable OpenGL renderer: GL's state, textures, matrices, render targets and the draws of
// 24-byte vertices through one streaming buffer. Within a frame the draws are collected into runs
// of one state (`RunDrawer`), each run one GL draw, the state they need reaching GL when a run is
// drawn; the frame's steady runs may be kept in a picture of the window (`BackdropPicture`), and
// the last frame in another, so that a frame is drawn only where it changed (`LastFrame`).

#include "Engine/Render/BackdropPicture.h"
#include "Engine/Render/DrawBatcher.h"
#include "Engine/Render/FramebufferCalls.h"
#include "Engine/Render/LastFrame.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/RunDrawer.h"
#include "Engine/Render/WindowPicture.h"

#include <GL/glew.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Engine
{
// A blend factor to GL; numbers outside the table give GL_ONE for a source and GL_ZERO for a
// destination.
GLenum BlendFactorToGL(BlendFactor factor, bool source);
// A wrap mode to GL; none for numbers outside the table, which change nothing.
std::optional<GLint> WrapModeToGL(WrapMode wrap);

class RendererOpenGL : public Renderer, private RunOutput
{
public:
    RendererOpenGL();
    ~RendererOpenGL() override;

    bool Init(const FrameSavings& savings) override;
    void UseSavings(const FrameSavings& savings) override;
    void WarmUpSavings() override;
    void Shutdown() override;
    void Clear(const Color& color) override;
    void BeginFrame() override;
    void EndFrame() override;
    void BindTexture(Texture* texture, int unit) override;
    void SetTexture(Texture* texture) override;
    int CreateTexture(int width, int height, const void* pixels, PixelFormat format, WrapMode wrap,
                      int mipmaps) override;
    void DeleteTexture(Texture* texture) override;
    bool IsNPOTSupported() override;
    void BeginRenderTarget(Texture* texture) override;
    void EndRenderTarget() override;
    void SetModelMatrix(const Matrix4& matrix) override;
    void SetViewMatrix(const Matrix4& matrix) override;
    void SetProjectionMatrix(const Matrix4& matrix) override;
    void SetTextureWrap(WrapMode wrap) override;
    void SetColorMask(ColorMask mask) override;
    void SetBlendFunc(BlendFactor source, BlendFactor destination) override;
    void SetAuxState(int first, int second) override;
    void SetDepthFunc(int function) override;
    void SetState(RenderState index, bool on) override;
    void SetScissor(const Rect& rect) override;
    void DisableScissor() override;
    void SetFullViewport() override;
    uint8_t* ColorToBytes(uint8_t* out, const Color& color) override;
    uint8_t* SwapRedBlue(uint8_t* out, const uint8_t* in) override;
    void DrawStrip(const Vertex* vertices, int count, int shader) override;
    void DrawIndexed(const Vertex* vertices, const uint16_t* indices, int vertexCount,
                     int triangleCount, int shader) override;
    void DrawTriangles(const Vertex* vertices, int count, int shader) override;
    void CopyScreenToTexture(int width, int height, int unused, bool mipmaps) override;
    uint32_t CreateStaticBuffer(StaticBufferKind kind, const void* data, size_t bytes) override;
    void DeleteStaticBuffer(uint32_t buffer) override;
    void DrawStaticMesh(uint32_t vertexBuffer, uint32_t indexBuffer, int indexCount) override;

    const std::string& Extensions() const { return extensions_; }
    bool HasFramebufferObjects() const { return framebufferObjects_; }
    // Every GL draw call made so far, the kept picture's copies among them, for the frame
    // benchmark.
    uint64_t DrawCallCount() const { return drawCalls_; }
    // The kept picture's copies into the window so far.
    uint64_t BackdropCopyCount() const { return backdropCopies_; }
    // The kept pictures made anew so far, each time their runs changed: the window's pixels
    // taken once the runs were drawn there.
    uint64_t BackdropMadeCount() const { return backdropTakes_; }
    // The frames drawn only where they changed so far, the last frame's picture copied in
    // around that.
    uint64_t LastFrameCopyCount() const { return lastFrameCopies_; }
    // No picture kept, and every run counted as new: the next steady frames draw it anew.
    void RestartSteadyRuns();

protected:
    // -1 names no texture; GL's own "no texture" is 0.
    static GLuint ToGLName(int id) { return id < 0 ? 0u : static_cast<GLuint>(id); }
    // Once the framebuffer entry points are chosen: the kept picture, where the context can
    // keep one.
    void ChooseBackdrop();

    std::string extensions_;
    bool framebufferObjects_ = false;
    FramebufferCalls fbo_;

private:
    // GL takes the items of the state that differ from what it has.
    void Apply(const DrawState& state);
    void DrawRun(const DrawBatcher::Run& run, const DrawState& state, int shader,
                 const std::vector<PixelBox>* within) override;
    // The draw once, or once in each box with the scissor (and within the callers' scissor).
    void EachBox(const std::vector<PixelBox>* within, const std::function<void()>& draw);
    PixelBox Viewport() const;
    void ClearDepth() override;
    void TestNearer(bool on) override;

    void UploadVertices(const Vertex* vertices, int count, int shader);
    void DisableVertexArrays();
    // The collected runs go out, each with its state; then GL takes the state set last.
    void FlushRuns();
    void DrawMeshNow(const MeshDraw& mesh, const std::vector<PixelBox>* within = nullptr);
    // A draw: collected within a frame, else at once.
    void Draw(DrawPrimitive primitive, const Vertex* vertices, int count, int shader);
    // Core entry points, as GLEW found them.
    void UseCoreFramebufferCalls();
    // The matrices changed: the runs learn how they move the draws.
    void MatricesChanged();
    // Whether the frame's first runs may be drawn under a kept picture: drawn over the frame's
    // clear, into the window, the whole of it, with nothing but the matrices to move them.
    bool BackdropApplies();
    // Leaves out of the runs to draw those the kept picture holds: draws them first and takes
    // the picture when they changed, and copies it in when they did not. With the last frame's
    // picture, a frame that changed little is drawn whole here, within the boxes that changed.
    void UseBackdrop(std::span<const DrawBatcher::Run> runs);
    // Whether the frame's runs may be held against the last frame's: they are all the frame's.
    bool LastFrameApplies() const;
    // The frame drawn within the boxes alone, the last frame's picture copied in around them: in
    // each, the kept picture's part of it (or the clear) and the runs that meet it (those the
    // kept picture does not hold).
    void DrawWithin(std::span<const DrawBatcher::Run> runs, SteadyBackdrop::Plan plan,
                    const std::vector<PixelBox>& boxes);
    // Whether a draw of the run may reach a pixel of the box.
    bool Meets(const DrawBatcher::Run& run, const PixelBox& box, const PixelBox& viewport) const;
    // A new number for the texture, whose texels or parameters change; none for a texture not
    // known.
    void StampTexture(std::optional<int> id);

    FrameSavings savings_;
    uint64_t drawCalls_ = 0;
    bool collecting_ = false;
    RunDrawer runs_;
    // The state the callers set last, and the state GL has; the two differ only while draws
    // are collected.
    DrawState wanted_;
    DrawState applied_;
    int activeUnit_ = 0;
    // What is known of the picture bound on unit 0.
    DrawPicture wantedPicture_;
    GLenum depthFunction_ = GL_LESS;
    // The scissor test GL has, on with the box; none before it is first set.
    std::optional<DrawState::Switch> scissor_;
    int scissorBox_[4] = {0, 0, 0, 0};
    Matrix4 model_ = Matrix4::Identity();
    Matrix4 view_ = Matrix4::Identity();
    Matrix4 projection_ = Matrix4::Identity();
    GLuint indexBuffer_ = 0;
    GLuint vertexBuffer_ = 0;

    struct RenderTarget
    {
        int framebuffer;
        float viewportWidth;
        float viewportHeight;
    };
    std::vector<RenderTarget> renderTargets_;

    // The frame's first runs are still to come, and the colour it was cleared to, if it was.
    bool firstRunsToCome_ = false;
    std::optional<Color> frameClear_;
    std::vector<const DrawBatcher::Run*> order_;
    // None where the context cannot keep the picture.
    std::unique_ptr<BackdropPicture> backdrop_;
    // The last frame's picture, where the kept picture is made, and where a frame is drawn.
    std::unique_ptr<WindowPicture> lastPicture_;
    LastFrame lastFrame_;
    // What the last frame's picture takes once the frame's runs are drawn.
    std::vector<PixelBox> lastTakeBack_;
    // The frame ends: the runs flushed now are all of it.
    bool endingFrame_ = false;
    uint64_t backdropCopies_ = 0;
    uint64_t backdropTakes_ = 0;
    uint64_t lastFrameCopies_ = 0;
};
} // namespace Engine
