#pragma once
// The kept picture of the window's steady runs: its framebuffer, its drawing (upside down, as
// Mesa draws a window, through the clip control), its copy into the window and the texture
// stamps that tell when a texture under it changed. `SteadyBackdrop` decides which runs it holds
// and when it is drawn again. Made once at start, and only for a context that can draw it as the
// window is drawn, to the bit, and where it was measured to pay.

#include "Engine/Render/DrawBatcher.h"
#include "Engine/Render/FramebufferCalls.h"
#include "Engine/Render/RunDrawer.h"
#include "Engine/Render/SteadyBackdrop.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine
{

class BackdropPicture
{
public:
    // What the context offers the picture.
    struct Context
    {
        // GL_RENDERER and GL_EXTENSIONS.
        std::string_view renderer;
        std::string_view extensions;
        bool framebufferObjects = false;
        // The context has the entry point glClipControl.
        bool clipControl = false;
        FramebufferCalls calls;
    };

    // Whether the picture pays on the renderer: Mesa's software rasterisers (llvmpipe,
    // softpipe), where a full-window layer costs many copies of the picture, and where the
    // picture was held to the bit. On a hardware driver its gain was never measured.
    static bool PaysOn(std::string_view renderer);
    // Whether the picture is drawn as the window is drawn, to the bit: the window's rows run
    // from the top, as on Mesa's software rasterisers, and the clip control can draw the picture
    // the same way.
    static bool DrawsLikeTheWindow(const Context& context);
    // The picture where the context can keep it, else none.
    static std::unique_ptr<BackdropPicture> ForContext(const Context& context);

    explicit BackdropPicture(const FramebufferCalls& calls);

    // Leaves out of the runs to draw (order) those the picture holds, drawing the picture first
    // when they changed, and copies it into the window; true when it was copied in. The runs
    // are the frame's first, drawn over its clear into the whole window.
    bool Use(std::span<const DrawBatcher::Run> runs, const SteadyBackdrop::Setting& setting,
             RunOutput& output, std::vector<const DrawBatcher::Run*>& order);
    // No picture kept, and every run counted as new: the next steady frames draw it anew.
    void Restart() { steady_.Restart(); }
    // The picture is lost (a new context): the next steady frame draws it again.
    void Forget() { steady_.Forget(); }
    // Frees the framebuffer; the context must still be current.
    void DeleteTarget();
    // Once GL refused the picture's framebuffer no picture is kept.
    bool Refused() const { return refused_; }
    // The pictures made so far: each time its runs changed and it was made anew.
    uint64_t Made() const { return made_; }

    // A new number for the texture, whose texels or parameters change; kUnset for a texture
    // not known, which gives every texture a new number.
    void StampTexture(int id);
    uint64_t TextureStamp(int id) const;

private:
    bool Draw(std::span<const DrawBatcher::Run> runs, const SteadyBackdrop::Setting& setting,
              RunOutput& output);
    bool MakeTarget(int width, int height);

    FramebufferCalls fbo_;
    SteadyBackdrop steady_;
    std::vector<uint8_t> kept_;
    // The framebuffer and its colour buffer, of the window's size; none while the names are 0.
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool refused_ = false;
    uint64_t made_ = 0;
    std::unordered_map<int, uint64_t> textureStamps_;
    uint64_t textureChanges_ = 0;
    // The number of every texture without a number of its own.
    uint64_t textureBase_ = 0;
};

} // namespace Engine
