#pragma once
// The kept picture of the window's steady runs: its framebuffer, the copy that takes the window's
// pixels into it once its runs are drawn there, the copy that brings it back into the window, and
// the texture stamps that tell when a texture under it changed. `SteadyBackdrop` decides which
// runs it holds and when it is taken again. Made once at start, and only where it was measured to
// pay.

#include "Engine/Render/DrawBatcher.h"
#include "Engine/Render/FramebufferCalls.h"
#include "Engine/Render/SteadyBackdrop.h"
#include "Engine/Render/WindowPicture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine
{

class BackdropPicture
{
public:
    // The picture is taken a band of its rows a frame, so that no frame that takes it costs more
    // than a part of one copy over the frame drawn without it; it is copied in once whole.
    static constexpr int kTakeBands = 4;
    // Rows [y0, y1) of a picture `height` rows high that band `band` takes.
    struct Rows
    {
        int y0 = 0;
        int y1 = 0;
    };
    static Rows BandRows(int height, int band);
    // What to do with the picture, given what the steady runs ask and how many bands of it are
    // taken: a picture not yet whole goes on being taken while its runs stay as they were.
    static SteadyBackdrop::Plan Continue(SteadyBackdrop::Plan steady, int bandsTaken);

    // What the context offers the picture.
    struct Context
    {
        // GL_RENDERER.
        std::string_view renderer;
        bool framebufferObjects = false;
        FramebufferCalls calls;
    };

    // Whether the picture pays on the renderer: Mesa's software rasterisers (llvmpipe,
    // softpipe), where every pixel shaded costs the processor. On a hardware driver its gain was
    // never measured.
    static bool PaysOn(std::string_view renderer);
    // The picture where the context has framebuffer copies and the picture pays, else none.
    static std::unique_ptr<BackdropPicture> ForContext(const Context& context);

    explicit BackdropPicture(const FramebufferCalls& calls);

    // Which of the runs the picture holds (Kept) and what to do with it. The runs are the
    // frame's first, drawn over its clear into the whole window.
    SteadyBackdrop::Plan Choose(std::span<const DrawBatcher::Run> runs,
                                const SteadyBackdrop::Setting& setting);
    const std::vector<uint8_t>& Kept() const { return kept_; }
    // The window holds the kept runs drawn over the clear and nothing else: the picture takes the
    // next band of its pixels. False when GL refuses the picture's framebuffer; no picture is
    // kept from then on.
    bool Take(int width, int height);
    // The picture copied into the window, or the box of it given.
    void CopyIn(int width, int height);
    void CopyIn(const PixelBox& box);
    // Both copies used once on a row of the window's size, out of a frame: a software renderer
    // compiles their code at their first use, which then costs no frame a player sees. The row
    // goes from the picture into the window and back, so the picture keeps what it holds; the
    // window's row is cleared by the next frame. False when GL refuses the picture's framebuffer.
    bool WarmUp(int width, int height);
    // No picture kept, and every run counted as new: the next steady frames take it anew.
    void Restart()
    {
        steady_.Restart();
        bandsTaken_ = 0;
    }
    // The picture is lost: the next steady frame takes it again.
    void Forget()
    {
        steady_.Forget();
        bandsTaken_ = 0;
    }
    // Frees the framebuffer; the context must still be current.
    void DeleteTarget() { picture_.Delete(); }
    bool Refused() const { return picture_.Refused(); }

    // A new number for the texture, whose texels or parameters change; none for a texture not
    // known, which gives every texture a new number.
    void StampTexture(std::optional<int> id);
    // The number of a texture, of every texture without a number of its own for none.
    uint64_t TextureStamp(std::optional<int> id) const;

private:
    WindowPicture picture_;
    SteadyBackdrop steady_;
    std::vector<uint8_t> kept_;
    // How many bands of the picture its runs' frames have taken; kTakeBands once it is whole.
    int bandsTaken_ = 0;
    std::unordered_map<int, uint64_t> textureStamps_;
    uint64_t textureChanges_ = 0;
    // The number of every texture without a number of its own.
    uint64_t textureBase_ = 0;
};

} // namespace Engine
