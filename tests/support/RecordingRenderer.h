/*
 * Stands in for a real renderer without drawing: calls from the graphics layer end up in public
 * vectors that a test reads afterwards. State changes and matrices go into one ordered text log,
 * while draws, textures and buffers have lists of their own. Answers the caller needs, such as the
 * screen size or the result of Init, come from fields a test can set beforehand. RendererScope
 * makes the recorder current and puts the previous renderer back when it ends.
 */
#pragma once
// A renderer that records what the graphics layer and the texture manager ask of it.

#include "Engine/Render/Renderer.h"

#include <map>
#include <string>
#include <vector>

namespace Engine::Testing
{

class RecordingRenderer : public Renderer
{
public:
    // The vertices are copied, so a record stays valid after the caller reuses its array.
    struct Draw
    {
        std::string kind;
        std::vector<Vertex> vertices;
        int shader;
    };
    struct Created
    {
        int width;
        int height;
        PixelFormat format;
        WrapMode wrap;
        int mipmaps;
        // The first four bytes of the pixels, enough to recognise an upload; empty when the
        // texture was created without pixels.
        std::vector<uint8_t> firstBytes;
    };

    struct Binding
    {
        // Not owned: once the texture is destroyed the pointer may be compared with nothing but
        // must not be followed.
        Texture* texture;
        int unit;
    };
    struct StaticBuffer
    {
        StaticBufferKind kind;
        std::vector<uint8_t> bytes;
    };
    struct MeshDraw
    {
        uint32_t vertexBuffer;
        uint32_t indexBuffer;
        int indexCount;
    };

    bool Init(const FrameSavings&) override { return initResult; }
    void WarmUpSavings() override { ++warmUps; }
    void BindTexture(Texture* texture, int unit) override { bindings.push_back({texture, unit}); }
    void SetTexture(Texture* texture) override { textures.push_back(texture); }
    int CreateTexture(int width, int height, const void* pixels, PixelFormat format, WrapMode wrap,
                      int mipmaps) override
    {
        // Pixels that are not null must hold at least four bytes, whatever the size and format
        // say.
        const auto* bytes = static_cast<const uint8_t*>(pixels);
        created.push_back(
            {width, height, format, wrap, mipmaps,
             bytes != nullptr ? std::vector<uint8_t>(bytes, bytes + 4) : std::vector<uint8_t>()});
        return nextId++;
    }
    void DeleteTexture(Texture* texture) override;
    bool IsNPOTSupported() override { return npot; }
    void BeginRenderTarget(Texture*) override {}
    void EndRenderTarget() override {}
    void SetModelMatrix(const Matrix4& matrix) override { Log("model", matrix); }
    void SetViewMatrix(const Matrix4& matrix) override { Log("view", matrix); }
    void SetProjectionMatrix(const Matrix4& matrix) override { Log("projection", matrix); }
    // The calls are logged with the numbers of their values.
    void SetTextureWrap(WrapMode wrap) override { calls.push_back("wrap " + Number(wrap)); }
    void SetColorMask(ColorMask mask) override { calls.push_back("mask " + Number(mask)); }
    void SetBlendFunc(BlendFactor source, BlendFactor destination) override
    {
        calls.push_back("blend " + Number(source) + " " + Number(destination));
    }
    void SetAuxState(int a, int b) override
    {
        calls.push_back("aux " + std::to_string(a) + " " + std::to_string(b));
    }
    void SetDepthFunc(int) override {}
    void SetState(RenderState index, bool on) override
    {
        // For an index whose value is 2 this logs "state 2 on" or "state 2 off".
        calls.push_back("state " + Number(index) + (on ? " on" : " off"));
    }
    void SetScissor(const Rect&) override { calls.push_back("scissor"); }
    void DisableScissor() override { calls.push_back("no scissor"); }
    int GetWidth() override { return width; }
    int GetHeight() override { return height; }
    uint8_t* ColorToBytes(uint8_t* out, const Color& color) override
    {
        // The cast cuts the fraction off: 0.5 gives 127.5 and so 127. Channels must lie within 0
        // to 1 to fit a byte.
        out[0] = static_cast<uint8_t>(color.r * 255.0f);
        out[1] = static_cast<uint8_t>(color.g * 255.0f);
        out[2] = static_cast<uint8_t>(color.b * 255.0f);
        out[3] = static_cast<uint8_t>(color.a * 255.0f);
        return out;
    }
    uint8_t* SwapRedBlue(uint8_t* out, const uint8_t*) override { return out; }
    void DrawStrip(const Vertex* vertices, int count, int shader) override
    {
        draws.push_back({"strip", std::vector<Vertex>(vertices, vertices + count), shader});
    }
    void DrawIndexed(const Vertex*, const uint16_t*, int, int, int) override {}
    void DrawTriangles(const Vertex* vertices, int count, int shader) override
    {
        draws.push_back({"triangles", std::vector<Vertex>(vertices, vertices + count), shader});
    }

    uint32_t CreateStaticBuffer(StaticBufferKind kind, const void* data, size_t bytes) override
    {
        const auto* first = static_cast<const uint8_t*>(data);
        // The bytes are copied under an id counted up from 1. Ids are not reused, so a deleted
        // buffer cannot be mistaken for a later one.
        liveBuffers[nextBuffer] = {kind, std::vector<uint8_t>(first, first + bytes)};
        return nextBuffer++;
    }
    void DeleteStaticBuffer(uint32_t buffer) override
    {
        // Recorded before the erase, which ignores an unknown id; a buffer deleted twice therefore
        // shows up twice here.
        deletedBuffers.push_back(buffer);
        liveBuffers.erase(buffer);
    }
    void DrawStaticMesh(uint32_t vertexBuffer, uint32_t indexBuffer, int indexCount) override
    {
        meshDraws.push_back({vertexBuffer, indexBuffer, indexCount});
    }

    // Expected log texts hold the enum's numeric value, so reordering an enum changes them.
    template <typename Enum> static std::string Number(Enum value)
    {
        return std::to_string(static_cast<int>(value));
    }

    void Log(const char* what, const Matrix4& matrix)
    {
        // The name goes to calls and the values to matrices, so the nth matrix belongs to the nth
        // "model", "view" or "projection" entry among the calls.
        calls.push_back(what);
        matrices.push_back(matrix);
    }

    bool initResult = true;
    bool npot = false;
    int width = 1024;
    int height = 768;
    int nextId = 1;
    int warmUps = 0;
    std::vector<std::string> calls;
    std::vector<Matrix4> matrices;
    std::vector<Draw> draws;
    std::vector<Texture*> textures;
    std::vector<Created> created;
    std::vector<std::string> deleted;
    std::vector<Binding> bindings;
    uint32_t nextBuffer = 1;
    // Buffers created and not yet deleted; what is left at the end of a test was not released.
    std::map<uint32_t, StaticBuffer> liveBuffers;
    std::vector<uint32_t> deletedBuffers;
    std::vector<MeshDraw> meshDraws;
};

// Installs a recording renderer as TheRenderer for the test's lifetime.
class RendererScope
{
public:
    RendererScope();
    ~RendererScope();
    RecordingRenderer renderer;

private:
    // The renderer that was current before this scope, not owned; scopes that nest must end in
    // reverse order.
    Renderer* previous_;
};

} // namespace Engine::Testing
