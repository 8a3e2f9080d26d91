// The OpenGL renderer's textures: made, bound, deleted, wrapped, drawn into and copied into.
#include "Engine/Render/RendererOpenGL.h"

#include "Engine/Render/Texture.h"
#include "Engine/Shaders/ShaderRegistry.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine
{
namespace
{
// Fills level 0 of the texture bound on the active unit. A format without a case returns before
// the mipmap step, as there is no image to build from.
void UploadTextureImage(int width, int height, const void* pixels, PixelFormat format, int mipmaps,
                        PFNGLGENERATEMIPMAPPROC generateMipmap)
{
    switch (format)
    {
    case PixelFormat::Rgb:
    case PixelFormat::Rgb2:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
        break;
    case PixelFormat::Rgba:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
        break;
    case PixelFormat::Rgba4444:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA,
                     GL_UNSIGNED_SHORT_4_4_4_4, pixels);
        break;
    case PixelFormat::Alpha:
        // Rows here are one byte a pixel with no padding. At an alignment of 4, a row of width 5
        // would be read as 8 bytes and the image would slant; the usual 4 is put back afterwards.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                     pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        break;
    default:
        return;
    }
    // The number is only a switch: any value above 0 has GL build the whole chain. The function is
    // null where it could not be loaded.
    if (mipmaps > 0 && generateMipmap != nullptr)
    {
        generateMipmap(GL_TEXTURE_2D);
    }
}
} // namespace

// Binds at once, even while collecting, unlike SetTexture. Only unit 0 is mirrored in wanted_ and
// applied_.
void RendererOpenGL::BindTexture(Texture* texture, int unit)
{
    // The collected draws sample unit 0 alone; a mesh's textures on other units stay bound
    // until it is drawn.
    if (unit == 0)
    {
        FlushRuns();
        // Nothing is noted about the opaque or clear parts of a texture bound this way, so what
        // was known of the one before must not be used for it.
        wantedPicture_ = {};
    }
    const int id = texture != nullptr ? texture->ResolvedGLId() : -1;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, ToGLName(id));
    activeUnit_ = unit;
    if (unit == 0)
    {
        wanted_.texture = applied_.texture = id;
    }
}

// While collecting, the change is only noted and travels with the state of each later draw, so
// switching textures needs no flush. Otherwise GL and applied_ follow at once.
void RendererOpenGL::SetTexture(Texture* texture)
{
    int id = texture != nullptr ? texture->ResolvedGLId() : -1;
    wanted_.texture = id;
    wanted_.textureBound = DrawState::SwitchOf(id != -1);
    // A sprite of an atlas has its own share, set when its page is loaded.
    wantedPicture_ = DrawPicture::Of(texture);
    if (collecting_)
    {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    activeUnit_ = 0;
    ShaderRegistry::SetTextureBound(id != -1);
    glBindTexture(GL_TEXTURE_2D, ToGLName(id));
    applied_.texture = wanted_.texture;
    applied_.textureBound = wanted_.textureBound;
}

// Returns the GL name, or -1 if none was given. The new texture stays bound on the active unit,
// which is why collected draws go out first and the mirrors are updated.
int RendererOpenGL::CreateTexture(int width, int height, const void* pixels, PixelFormat format,
                                  WrapMode wrap, int mipmaps)
{
    FlushRuns();
    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0)
    {
        return -1;
    }
    glBindTexture(GL_TEXTURE_2D, name);
    // GL may hand out the name of a deleted texture again; the stamp tells the new contents from
    // the old ones under the same name.
    StampTexture(static_cast<int>(name));
    if (activeUnit_ == 0)
    {
        wanted_.texture = applied_.texture = static_cast<int>(name);
        wantedPicture_ = {};
    }
    // A mipmap filter on a texture without its smaller levels makes it incomplete in GL, and it
    // would not sample its image.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps > 0 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    SetTextureWrap(wrap);
    if (format == PixelFormat::Pvrtc2 || format == PixelFormat::Pvrtc4)
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    else
    {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        UploadTextureImage(width, height, pixels, format, mipmaps, fbo_.generateMipmap);
    }
    return static_cast<int>(name);
}

// A sprite of an atlas is left alone, since the GL texture is its page's and other sprites may use
// it. The id is set to -1, so a second call deletes nothing.
void RendererOpenGL::DeleteTexture(Texture* texture)
{
    if (texture == nullptr || texture->atlas != nullptr)
    {
        return;
    }
    if (texture->glId != -1)
    {
        FlushRuns();
        GLuint name = ToGLName(texture->glId);
        glDeleteTextures(1, &name);
        StampTexture(texture->glId);
        // GL binds none where the deleted texture was bound.
        if (applied_.texture == texture->glId)
        {
            wanted_.texture = applied_.texture = -1;
        }
    }
    texture->glId = -1;
}

// One of the extensions is enough, including the limited one, which does not cover mipmaps or
// repeating wraps.
bool RendererOpenGL::IsNPOTSupported()
{
    static const char* const kNames[] = {"GL_APPLE_texture_2D_limited_npot",
                                         "GL_NV_texture_npot_2D_mipmap", "GL_OES_texture_npot",
                                         "GL_ARB_texture_non_power_of_two"};
    for (const char* name : kNames)
    {
        if (extensions_.find(name) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

// Targets nest: the framebuffer and viewport size in use are pushed, and EndRenderTarget returns
// to them. The flush keeps draws made for the old target from landing in the new one.
void RendererOpenGL::BeginRenderTarget(Texture* texture)
{
    if (!framebufferObjects_ || texture == nullptr)
    {
        return;
    }
    FlushRuns();
    // The texture's pixels are about to change, so pictures made with the old ones must not pass
    // as current.
    StampTexture(texture->ResolvedGLId());
    GLint framebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    renderTargets_.push_back(
        {framebuffer, static_cast<float>(viewport[2]), static_cast<float>(viewport[3])});
    // The framebuffer is made at the texture's first use as a target and kept in framebufferId.
    // The attachment stays with it, so later uses only bind it.
    if (texture->framebufferId != 0)
    {
        fbo_.bindFramebuffer(GL_FRAMEBUFFER, texture->framebufferId);
    }
    else
    {
        GLuint id = 0;
        fbo_.genFramebuffers(1, &id);
        texture->framebufferId = id;
        fbo_.bindFramebuffer(GL_FRAMEBUFFER, id);
        fbo_.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                  ToGLName(texture->ResolvedGLId()), 0);
    }
    glViewport(0, 0, texture->imageWidth, texture->imageHeight);
}

void RendererOpenGL::EndRenderTarget()
{
    if (!framebufferObjects_ || renderTargets_.empty())
    {
        return;
    }
    // The collected draws belong to the target being left, so they go out before its framebuffer
    // is unbound.
    FlushRuns();
    RenderTarget top = renderTargets_.back();
    fbo_.bindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(top.framebuffer));
    glViewport(0, 0, static_cast<GLsizei>(top.viewportWidth),
               static_cast<GLsizei>(top.viewportHeight));
    renderTargets_.pop_back();
}

void RendererOpenGL::SetTextureWrap(WrapMode wrap)
{
    const std::optional<GLint> mode = WrapModeToGL(wrap);
    if (!mode.has_value())
    {
        return;
    }
    // The wrap belongs to the bound texture, which collected draws may sample.
    FlushRuns();
    // Only the texture on unit 0 is known by id; for another unit nullopt is passed on, meaning
    // that some texture changed.
    StampTexture(activeUnit_ == 0 ? applied_.texture : std::nullopt);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, *mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, *mode);
}

// The stamps reach the last frame's comparison too, through the textureStamp function UseBackdrop
// hands over. Without a backdrop there is nothing to tell.
void RendererOpenGL::StampTexture(std::optional<int> id)
{
    if (backdrop_ != nullptr)
    {
        backdrop_->StampTexture(id);
    }
}

// Reads from the lower left corner of the bound framebuffer and replaces the image of the texture
// bound on the active unit, so the caller binds that first.
void RendererOpenGL::CopyScreenToTexture(int width, int height, int, bool mipmaps)
{
    if (width <= 0 || height <= 0)
    {
        return;
    }
    // Draws still collected are not in the framebuffer yet and would be absent from the copy.
    FlushRuns();
    size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(height), 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom-up; the texture's first row is the top of the screen.
    for (int row = 0; row < height / 2; ++row)
    {
        // Swaps rows from both ends towards the middle: with a height of 5, row 0 changes with 4
        // and 1 with 3, while row 2 stays.
        uint8_t* top = pixels.data() + rowBytes * static_cast<size_t>(row);
        uint8_t* bottom = pixels.data() + rowBytes * static_cast<size_t>(height - 1 - row);
        std::swap_ranges(top, top + rowBytes, bottom);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    StampTexture(activeUnit_ == 0 ? applied_.texture : std::nullopt);
    // Comes after the upload, because the smaller levels are built from the new level 0.
    if (mipmaps && fbo_.generateMipmap != nullptr)
    {
        fbo_.generateMipmap(GL_TEXTURE_2D);
    }
}
} // namespace Engine
