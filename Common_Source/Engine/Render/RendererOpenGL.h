#pragma once
// The portable OpenGL renderer: textures, matrices, fixed-function state, render targets and
// the draws of 24-byte vertices through one streaming buffer. Within a frame the draws are
// collected into runs of one state (`DrawBatcher`), each run one GL draw, and the state they
// need reaches GL when a run is drawn.

#include "Engine/Render/DrawBatcher.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SteadyBackdrop.h"

#include <GL/glew.h>

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine
{
// The framebuffer and mipmap entry points, core ones by default or the EXT ones when the
// desktop renderer finds that extension.
struct FramebufferCalls
{
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC getFramebufferAttachmentParameteriv = nullptr;
    PFNGLGENERATEMIPMAPPROC generateMipmap = nullptr;
    // None without a way to copy between framebuffers.
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
};

// Blend factor number to GL; numbers outside the table give GL_ONE for a source and GL_ZERO
// for a destination.
GLenum BlendFactorToGL(int factor, bool source);

class RendererOpenGL : public Renderer
{
public:
    RendererOpenGL();
    ~RendererOpenGL() override;

    bool Init() override;
    void Shutdown() override;
    void Clear(const Color& color) override;
    void BeginFrame() override;
    void EndFrame() override;
    void BindTexture(Texture* texture, int unit) override;
    void SetTexture(Texture* texture) override;
    int CreateTexture(int width, int height, const void* pixels, int format, int wrap,
                      int mipmaps) override;
    void DeleteTexture(Texture* texture) override;
    bool IsNPOTSupported() override;
    void BeginRenderTarget(Texture* texture) override;
    void EndRenderTarget() override;
    void SetModelMatrix(const Matrix4& matrix) override;
    void SetViewMatrix(const Matrix4& matrix) override;
    void SetProjectionMatrix(const Matrix4& matrix) override;
    void SetTextureWrap(int wrap) override;
    void SetColorMask(int mask) override;
    void SetBlendFunc(int source, int destination) override;
    void SetAuxState(int first, int second) override;
    void SetDepthFunc(int function) override;
    void SetState(int index, bool on) override;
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
    // No picture kept, and every run counted as new: the next steady frames draw it anew.
    void RestartSteadyRuns() { backdrop_.Restart(); }

    // The draws of a frame are collected while this holds; off, every draw goes out at once, as
    // it does outside a frame (tests compare the two).
    static bool CollectDraws;
    // Within a frame, runs whose opaque texels cover what was drawn before them go out first,
    // unblended, and what they cover is left out, through the depth buffer; off, every run is
    // drawn over the last (tests compare the two).
    static bool DrawOpaqueFirst;
    // The program of those first draws: the default one, leaving out every texel that is not
    // opaque.
    static constexpr const char* kOpaqueProgram = "opaque";
    // Runs blended so that a clear texel leaves the pixel as it was skip those texels' blend;
    // off, they are blended like the rest (tests compare the two).
    static bool LeaveOutClearTexels;
    // Their program: the default one, leaving out the texels that are entirely clear.
    static constexpr const char* kVisibleProgram = "visible";
    // The runs that stay the same frame after frame, and lie under nothing that changes, are
    // kept in a picture of the window that each frame copies in (`SteadyBackdrop`); off, every
    // run is drawn each frame (tests compare the two).
    static bool KeepSteadyBackdrop;

protected:
    void UploadVertices(const Vertex* vertices, int count, int shader);
    void DisableVertexArrays();
    // The collected runs go out, each with its state; then GL takes the state set last.
    void FlushRuns();
    // Gives GL the items of the state that differ from what it has.
    void Apply(const DrawState& state);
    // Whether the matrices only scale and move, so that draws may pass one another.
    bool ScalesAndMoves() const;
    // Whether a run is worth drawing first: it covers enough, and most of its boxes, with opaque
    // texels of an opaque colour, in a blend that then leaves its own colour.
    bool DrawsFirst(const DrawBatcher::Run& run) const;
    // Whether a clear texel of the run leaves the pixel as it was: alpha blending by the
    // default program.
    bool LeavesClearAlone(const DrawBatcher::Run& run) const;
    void DrawRun(const DrawBatcher::Run& run, const DrawState& state, int shader);
    void DrawMeshNow(const MeshDraw& mesh);
    // Once a frame, when a run is first drawn first.
    void ClearDepthOnce();
    // How depth follows z under the matrices, if it follows z alone.
    void UpdateDepthMapping();
    // The next depth of the frame, nearer than the last; none once the matrices do not allow
    // it or the depths are used up.
    std::optional<double> NextDepth();
    // The corners with each triangle (each strip) at a depth of its own, the later ones nearer,
    // as the triangles of a draw are drawn one after another; the corners as they came once
    // the depths run out.
    const Vertex* AtDepths(DrawPrimitive primitive, const Vertex* vertices, int count);
    // A draw: collected within a frame, else at once.
    void Draw(DrawPrimitive primitive, const Vertex* vertices, int count, int shader);
    // Core entry points, as GLEW found them.
    void UseCoreFramebufferCalls();
    // Draws the runs in the order given, the opaque parts of large ones first.
    void DrawRuns(const std::vector<const DrawBatcher::Run*>& runs);
    // Whether the frame's first runs may be drawn under a kept picture: drawn over the frame's
    // clear, into the window, the whole of it, with nothing but the matrices to move them.
    bool BackdropApplies();
    // Leaves out of the runs to draw those the kept picture holds, drawing the picture first
    // when they changed, and copies it into the window.
    void UseBackdrop(std::span<const DrawBatcher::Run> runs);
    bool DrawBackdrop(std::span<const DrawBatcher::Run> runs, int width, int height);
    bool MakeBackdropTarget(int width, int height);
    void DeleteBackdropTarget();
    // A new number for the texture, whose texels or parameters change.
    void StampTexture(int id);
    uint64_t TextureStamp(int id) const;

    std::string extensions_;
    bool framebufferObjects_ = false;
    uint64_t drawCalls_ = 0;
    bool collecting_ = false;
    DrawBatcher batcher_;
    // The state the callers set last, and the state GL has; the two differ only while draws
    // are collected.
    DrawState wanted_;
    DrawState applied_;
    int activeUnit_ = 0;
    // The opaque share of the picture bound on unit 0.
    float wantedShare_ = 0.0f;
    // Corners given their depths.
    std::vector<Vertex> deep_;
    // The runs of a flush drawn first, and those drawn with the depth test.
    std::vector<uint8_t> first_;
    std::vector<uint8_t> tested_;
    // Depths given out in this frame; every draw collected since the last flush has one.
    int depthDraws_ = 0;
    bool depthOrdered_ = false;
    bool depthCleared_ = false;
    GLenum depthFunction_ = GL_LESS;
    bool depthMapped_ = false;
    float depthScale_ = 1.0f;
    float depthOffset_ = 0.0f;
    // Runs drawn first cover at least this many pixels, and this share of their draws' boxes:
    // the texels that are not opaque are drawn twice.
    static constexpr double kFirstCover = 60000.0;
    static constexpr double kFirstShare = 0.7;
    // Two steps of the 16-bit depth buffer between draws.
    static constexpr double kDepthStep = 2.0 / 65535.0;
    static constexpr int kDepthDraws = 32000;
    // The scissor GL has: kUnset, 0 off, 1 on with the box.
    int scissor_ = DrawState::kUnset;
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
    FramebufferCalls fbo_;

    // The frame's first runs are still to come, and the colour it was cleared to, if it was.
    bool firstRunsToCome_ = false;
    std::optional<Color> frameClear_;
    SteadyBackdrop backdrop_;
    std::vector<uint8_t> kept_;
    std::vector<const DrawBatcher::Run*> order_;
    // The kept picture's framebuffer and its colour buffer, of the window's size; none while
    // the names are 0.
    struct BackdropTarget
    {
        GLuint framebuffer = 0;
        GLuint color = 0;
        int width = 0;
        int height = 0;
    };
    BackdropTarget backdropTarget_;
    uint64_t backdropCopies_ = 0;
    // Whether the picture can be drawn as the window is drawn, to the bit: upside down, on Mesa.
    bool drawsLikeTheWindow_ = false;
    // Once GL refuses the picture's framebuffer, no picture is kept.
    bool backdropRefused_ = false;
    std::unordered_map<int, uint64_t> textureStamps_;
    uint64_t textureChanges_ = 0;
    // The number of every texture without a number of its own.
    uint64_t textureBase_ = 0;
};
} // namespace Engine
