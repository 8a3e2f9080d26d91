// The OpenGL renderer's draws: vertices uploaded and drawn, the collected runs sent out (through
// the kept picture and the last frame's where they apply), static meshes.
#include "Engine/Render/RendererOpenGL.h"

#include "Engine/Shaders/ShaderRegistry.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>

namespace Engine
{
namespace
{
// Vertices lie interleaved, so each attribute steps by a whole Vertex and differs from the others
// by its offset alone.
constexpr GLsizei kVertexStride = sizeof(Vertex);

// A location below 0 means the program lacks the attribute, and is skipped. Values are not
// normalised: a colour byte of 255 reaches the shader as 255.0, not 1.0.
void SetAttribute(int location, GLint size, GLenum type, size_t offset)
{
    if (location < 0)
    {
        return;
    }
    // The pointer is a byte offset into the buffer bound to GL_ARRAY_BUFFER, so that buffer has to
    // be bound before this call.
    glVertexAttribPointer(static_cast<GLuint>(location), size, type, GL_FALSE, kVertexStride,
                          reinterpret_cast<const void*>(offset));
    glEnableVertexAttribArray(static_cast<GLuint>(location));
}

void DisableAttribute(int location)
{
    if (location >= 0)
    {
        glDisableVertexAttribArray(static_cast<GLuint>(location));
    }
}
} // namespace

// Leaves the buffer bound, the program selected and its attribute arrays enabled for the draw that
// follows; DisableVertexArrays undoes the buffer and the arrays afterwards.
void RendererOpenGL::UploadVertices(const Vertex* vertices, int count, int shader)
{
    if (vertexBuffer_ == 0)
    {
        glGenBuffers(1, &vertexBuffer_);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Replaces the whole store on each upload, so the one buffer serves draws of any size and
    // nothing of the previous draw has to be kept.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * kVertexStride, vertices,
                 GL_STREAM_DRAW);
    // Selected before the locations are asked for, because they are those of the current program.
    ShaderRegistry::Select(shader);
    Shader* current = ShaderRegistry::Current();
    if (current == nullptr || current->impl == nullptr)
    {
        return;
    }
    ShaderImpl& impl = *current->impl;
    SetAttribute(impl.GetVertexLocation(), 3, GL_FLOAT, offsetof(Vertex, x));
    SetAttribute(impl.GetColorLocation(), 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    SetAttribute(impl.GetTexCoordLocation(), 2, GL_FLOAT, offsetof(Vertex, u));
}

// Asks the current program for its locations, so it has to run before another program is selected;
// otherwise the arrays UploadVertices enabled would stay on.
void RendererOpenGL::DisableVertexArrays()
{
    Shader* current = ShaderRegistry::Current();
    if (current != nullptr && current->impl != nullptr)
    {
        DisableAttribute(current->impl->GetVertexLocation());
        DisableAttribute(current->impl->GetTexCoordLocation());
        DisableAttribute(current->impl->GetColorLocation());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// While collecting, nothing reaches GL here: the draw is recorded with the state and picture
// wanted at this moment and goes out in FlushRuns. Otherwise it is uploaded and drawn at once.
void RendererOpenGL::Draw(DrawPrimitive primitive, const Vertex* vertices, int count, int shader)
{
    if (collecting_)
    {
        // A copy, so that the shader of this draw does not stay behind in the wanted state.
        DrawState state = wanted_;
        state.shader = shader;
        runs_.Add(state, primitive, vertices, count, wantedPicture_);
        return;
    }
    UploadVertices(vertices, count, shader);
    glDrawArrays(primitive == DrawPrimitive::Strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, 0, count);
    ++drawCalls_;
    DisableVertexArrays();
}

// RunDrawer::Draw calls back here for each run, with the state and program it settled on. A mesh
// ignores the shader given and uses the program recorded with it.
void RendererOpenGL::DrawRun(const DrawBatcher::Run& run, const DrawState& state, int shader,
                             const std::vector<PixelBox>* within)
{
    // Null and empty are opposites: null draws the run whole, while an empty list means that no
    // pixel of it would show.
    if (within != nullptr && within->empty())
    {
        return;
    }
    Apply(state);
    if (run.primitive == DrawPrimitive::Mesh)
    {
        if (state.depthTest == DrawState::Switch::On && run.mesh.depth.has_value())
        {
            // With near and far equal, every fragment of the mesh lands at the one depth RunDrawer
            // gave it, whatever its z. Vertex runs get their depth through z instead, since their
            // vertices are rewritten in AtDepths.
            glDepthRange(*run.mesh.depth, *run.mesh.depth);
        }
        // The program uploads its own values when it is made current.
        ShaderRegistry::Unselect();
        ShaderRegistry::Select(run.mesh.program);
        DrawMeshNow(run.mesh, within);
        // The z values worked out in AtDepths count on the full range: depth 0.75 is stored as 2 x
        // 0.75 - 1 = 0.5 and maps back to 0.75 only with 0 to 1 here.
        glDepthRange(0.0, 1.0);
        return;
    }
    const int count = static_cast<int>(run.vertices.size());
    UploadVertices(run.vertices.data(), count, shader);
    const GLenum mode = run.primitive == DrawPrimitive::Strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES;
    EachBox(within, [&] { glDrawArrays(mode, 0, count); });
    DisableVertexArrays();
}

// Repeats one prepared draw for each box, changing nothing but the scissor between them, so
// buffers, program and attributes must be set before. Each repeat counts as a draw call.
void RendererOpenGL::EachBox(const std::vector<PixelBox>* within, const std::function<void()>& draw)
{
    if (within == nullptr)
    {
        draw();
        ++drawCalls_;
        return;
    }
    // Within the scissor the callers set, if they set one.
    const PixelBox scissor{scissorBox_[0], scissorBox_[1], scissorBox_[0] + scissorBox_[2],
                           scissorBox_[1] + scissorBox_[3]};
    bool scissored = false;
    for (PixelBox box : *within)
    {
        if (scissor_ == DrawState::Switch::On)
        {
            // A caller's scissor at 100, 50 of size 200 x 100 spans 100 to 300 and 50 to 150. A
            // box of 0 to 150 by 0 to 100 is cut to 100 to 150 by 50 to 100, and one wholly
            // outside comes out empty.
            box = {std::max(box.x0, scissor.x0), std::max(box.y0, scissor.y0),
                   std::min(box.x1, scissor.x1), std::min(box.y1, scissor.y1)};
        }
        if (box.Empty())
        {
            continue;
        }
        // Enabled at the first box that is drawn, so if none is, there is no switch to undo.
        if (!scissored)
        {
            glEnable(GL_SCISSOR_TEST);
            scissored = true;
        }
        glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        draw();
        ++drawCalls_;
    }
    // Later draws expect the callers' scissor: their box is put back, or the test goes off again
    // if it was this method that enabled it.
    if (scissor_ == DrawState::Switch::On)
    {
        glScissor(scissorBox_[0], scissorBox_[1], scissorBox_[2], scissorBox_[3]);
    }
    else if (scissored)
    {
        glDisable(GL_SCISSOR_TEST);
    }
}

void RendererOpenGL::ClearDepth()
{
    // All of it: a later part of the frame may draw outside today's scissor.
    if (scissor_ == DrawState::Switch::On)
    {
        glDisable(GL_SCISSOR_TEST);
    }
    // GL clears depth only where the depth mask allows writing, so the mask goes on first, and
    // applied_ is told so that it still matches GL.
    glDepthMask(GL_TRUE);
    applied_.depthWrite = DrawState::Switch::On;
    glClear(GL_DEPTH_BUFFER_BIT);
    if (scissor_ == DrawState::Switch::On)
    {
        glEnable(GL_SCISSOR_TEST);
    }
}

// With GL_LESS an equal depth fails. A run whose opaque texels were written at depth d in the
// first pass is therefore not drawn over them again in the second, as d < d is false.
void RendererOpenGL::TestNearer(bool on)
{
    glDepthFunc(on ? GL_LESS : depthFunction_);
}

// Sends out the collected draws. Code that is about to change something they depend on, such as a
// texture or the framebuffer, calls this first, so that they are drawn as things stood when they
// were made.
void RendererOpenGL::FlushRuns()
{
    if (runs_.Empty())
    {
        return;
    }
    // A program made current by its own code (the water's) is current again afterwards.
    const int program = ShaderRegistry::CurrentIndex();
    // The span and the pointers in order_ look into runs_, so they hold only until runs_.Clear()
    // below.
    const std::span<const DrawBatcher::Run> runs = runs_.Runs();
    order_.clear();
    if (firstRunsToCome_ && BackdropApplies())
    {
        UseBackdrop(runs);
    }
    else
    {
        for (const DrawBatcher::Run& run : runs)
        {
            order_.push_back(&run);
        }
    }
    // Cleared even when the backdrop did not apply, so later flushes draw plainly until the flag
    // is set again.
    firstRunsToCome_ = false;
    // After DrawWithin order_ is empty, as the runs are drawn already, and this call then draws
    // nothing.
    runs_.Draw(order_, *this, Viewport());
    if (!lastTakeBack_.empty())
    {
        // The window holds the whole frame: the last frame's picture takes what it lacks.
        DrawState everyChannel;
        everyChannel.colorMask = ColorMask::All;
        Apply(everyChannel);
        if (lastPicture_->Make(GetWidth(), GetHeight()))
        {
            for (const PixelBox& box : lastTakeBack_)
            {
                lastPicture_->Take(box);
                ++drawCalls_;
            }
        }
        else
        {
            // Without a picture to take into, the notes on the last frame have no pixels behind
            // them and must not be used for the next.
            lastFrame_.Forget();
        }
        lastTakeBack_.clear();
    }
    runs_.Clear();
    // Switches nobody set are off, as GL starts them.
    DrawState after = wanted_;
    after.depthTest = after.depthTest.value_or(DrawState::Switch::Off);
    after.depthWrite = after.depthWrite.value_or(DrawState::Switch::Off);
    Apply(after);
    // Drawing the runs may have selected other programs. With -1 there was none to return to.
    if (program != -1 && program != ShaderRegistry::CurrentIndex())
    {
        ShaderRegistry::Select(program);
    }
}

// Leaves in order_ the runs still to be drawn, or draws them itself through DrawWithin and leaves
// it empty. Reads backdrop_ and frameClear_ unchecked, so BackdropApplies has to have returned
// true.
void RendererOpenGL::UseBackdrop(std::span<const DrawBatcher::Run> runs)
{
    SteadyBackdrop::Setting setting;
    setting.width = GetWidth();
    setting.height = GetHeight();
    // The three matrices lie one after another, 16 floats each: model from 0, view from 16,
    // projection from 32.
    std::copy(model_.M, model_.M + 16, setting.matrices.begin());
    std::copy(view_.M, view_.M + 16, setting.matrices.begin() + 16);
    std::copy(projection_.M, projection_.M + 16, setting.matrices.begin() + 32);
    setting.clear = {frameClear_->r, frameClear_->g, frameClear_->b, frameClear_->a};
    const SteadyBackdrop::Plan plan = backdrop_->Choose(runs, setting);
    // One entry for each run, at the same index; nonzero marks a run that belongs to the kept
    // picture.
    const std::vector<uint8_t>& kept = backdrop_->Kept();
    // The copies write every channel.
    DrawState everyChannel;
    everyChannel.colorMask = ColorMask::All;
    if (LastFrameApplies())
    {
        const PixelBox viewport = Viewport();
        FrameDamage::Frame frame;
        frame.runs = runs;
        frame.setting = setting;
        frame.program = ShaderRegistry::DefaultIndex();
        frame.textureStamp = [this](std::optional<int> id) { return backdrop_->TextureStamp(id); };
        frame.pixelsAround = [this, viewport](const Rect& box)
        { return runs_.PixelsAround(box, viewport); };
        // The kept picture's runs drawn to be taken need the window to themselves.
        const bool withinAllowed = plan != SteadyBackdrop::Plan::Draw;
        LastFrame::Plan last = lastFrame_.Choose(frame, withinAllowed);
        // Stored even when the frame is drawn in full below: FlushRuns copies these boxes out of
        // the window once all the runs are in it.
        lastTakeBack_ = std::move(last.takeBack);
        if (withinAllowed)
        {
            DrawWithin(runs, plan, last.within);
            return;
        }
    }
    if (plan == SteadyBackdrop::Plan::Draw)
    {
        // The kept runs go out first, with every saving, as the frame without the picture
        // draws them: then the window holds the picture, and the picture takes a band of it.
        for (size_t i = 0; i < runs.size(); ++i)
        {
            if (kept[i] != 0)
            {
                order_.push_back(&runs[i]);
            }
        }
        // With kept = {1, 1, 0, 0}, runs 0 and 1 go out here, the picture is taken, and runs 2 and
        // 3 are left for FlushRuns. Taking it any later would put them into the picture too.
        runs_.Draw(order_, *this, Viewport());
        order_.clear();
        Apply(everyChannel);
        if (backdrop_->Take(setting.width, setting.height))
        {
            ++drawCalls_;
            ++backdropTakes_;
        }
    }
    else if (plan == SteadyBackdrop::Plan::Copy)
    {
        Apply(everyChannel);
        backdrop_->CopyIn(setting.width, setting.height);
        ++drawCalls_;
        ++backdropCopies_;
    }
    for (size_t i = 0; i < runs.size(); ++i)
    {
        // For Draw and Copy the kept runs are in the window already; DrawAll has put nothing
        // there, so it needs every run.
        if (plan == SteadyBackdrop::Plan::DrawAll || kept[i] == 0)
        {
            order_.push_back(&runs[i]);
        }
    }
}

// UseBackdrop is reached only in the first flush with runs; endingFrame_ asks that it be the
// ending one too, so that the runs stand for the whole frame.
bool RendererOpenGL::LastFrameApplies() const
{
    return savings_.keepLastFrame && endingFrame_ && lastPicture_ != nullptr &&
           !lastPicture_->Refused();
}

// PixelsAround widens each drawn box by a pixel where the viewport allows, so a doubtful run
// counts as meeting: that costs a draw, where the opposite mistake would leave a hole.
bool RendererOpenGL::Meets(const DrawBatcher::Run& run, const PixelBox& box,
                           const PixelBox& viewport) const
{
    for (const Rect& drawn : run.boxes)
    {
        const PixelBox pixels = runs_.PixelsAround(drawn, viewport);
        // The far edges are not part of a box: spans 0 to 10 and 10 to 20 touch but do not meet,
        // since 10 < 10 is false.
        if (pixels.x0 < box.x1 && box.x0 < pixels.x1 && pixels.y0 < box.y1 && box.y0 < pixels.y1)
        {
            return true;
        }
    }
    return false;
}

// Redraws only the given boxes and fills the rest of the window from the last frame's picture.
// Used when the plan is not Draw, since taking the kept picture needs its runs drawn over the
// whole window.
void RendererOpenGL::DrawWithin(std::span<const DrawBatcher::Run> runs, SteadyBackdrop::Plan plan,
                                const std::vector<PixelBox>& within)
{
    const int width = GetWidth();
    const int height = GetHeight();
    const PixelBox viewport = Viewport();
    const PixelBox window{0, 0, width, height};
    DrawState everyChannel;
    everyChannel.colorMask = ColorMask::All;
    Apply(everyChannel);
    std::vector<PixelBox> boxes = within;
    // In a window of 800 x 600 with one box of 0 to 800 by 0 to 100, what remains is 100 to 600 in
    // y, and that is copied.
    const std::vector<PixelBox> around = Uncovered(window, boxes);
    if (!around.empty() && !lastPicture_->Made(width, height))
    {
        // Nothing to copy in: drawn everywhere.
        lastFrame_.Forget();
        boxes = {window};
    }
    else if (!around.empty())
    {
        for (const PixelBox& box : around)
        {
            lastPicture_->CopyIn(box);
            ++drawCalls_;
        }
        ++lastFrameCopies_;
    }
    const std::vector<uint8_t>& kept = backdrop_->Kept();
    const bool copied = plan == SteadyBackdrop::Plan::Copy;
    for (const PixelBox& box : boxes)
    {
        // Every draw of the box within it, as the callers' scissor.
        scissor_ = DrawState::Switch::On;
        // Kept in the members and not only in GL, because EachBox cuts its own boxes to them and
        // puts them back after each run.
        scissorBox_[0] = box.x0;
        scissorBox_[1] = box.y0;
        scissorBox_[2] = box.x1 - box.x0;
        scissorBox_[3] = box.y1 - box.y0;
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissorBox_[0], scissorBox_[1], scissorBox_[2], scissorBox_[3]);
        // Needed again for each box: the runs of the box before may have left another colour mask,
        // which the copy would obey.
        Apply(everyChannel);
        if (copied)
        {
            backdrop_->CopyIn(box);
            ++drawCalls_;
        }
        order_.clear();
        for (size_t i = 0; i < runs.size(); ++i)
        {
            // Once the backdrop is copied in, its kept runs are there already. The others are
            // drawn only if they reach this box.
            if ((!copied || kept[i] == 0) && Meets(runs[i], box, viewport))
            {
                order_.push_back(&runs[i]);
            }
        }
        runs_.Draw(order_, *this, viewport);
    }
    order_.clear();
    // Off is also what it was before, as BackdropApplies turns down a frame with a scissor on.
    scissor_ = DrawState::Switch::Off;
    glDisable(GL_SCISSOR_TEST);
}

// GL answers with a corner and a size, a PixelBox holds two corners: 10, 20, 300, 200 becomes 10
// to 310 by 20 to 220.
PixelBox RendererOpenGL::Viewport() const
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return {viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3]};
}

// The kept picture covers the window from corner to corner, so it applies only to a cleared window
// with no render target, no scissor, and a viewport that fills it exactly.
bool RendererOpenGL::BackdropApplies()
{
    if (!savings_.keepSteadyBackdrop || backdrop_ == nullptr || backdrop_->Refused() ||
        !frameClear_.has_value() || !renderTargets_.empty() || scissor_ == DrawState::Switch::On ||
        !runs_.ScalesAndMoves())
    {
        return false;
    }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = GetWidth();
    const int height = GetHeight();
    return width > 0 && height > 0 && viewport[0] == 0 && viewport[1] == 0 &&
           viewport[2] == width && viewport[3] == height;
}

void RendererOpenGL::DrawStrip(const Vertex* vertices, int count, int shader)
{
    Draw(DrawPrimitive::Strip, vertices, count, shader);
}

// Indexed draws are not collected, so the runs before them go out first to keep the drawing order.
void RendererOpenGL::DrawIndexed(const Vertex* vertices, const uint16_t* indices, int vertexCount,
                                 int triangleCount, int shader)
{
    FlushRuns();
    UploadVertices(vertices, vertexCount, shader);
    if (indexBuffer_ == 0)
    {
        glGenBuffers(1, &indexBuffer_);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // Three indices of two bytes make 6 bytes a triangle: 10 triangles upload 60 bytes and draw 30
    // indices.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangleCount) * 6, indices,
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, triangleCount * 3, GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    DisableVertexArrays();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void RendererOpenGL::DrawTriangles(const Vertex* vertices, int count, int shader)
{
    Draw(DrawPrimitive::Triangles, vertices, count, shader);
}

// Returns 0 if GL gives no name. Otherwise the caller holds the buffer until it passes it to
// DeleteStaticBuffer.
uint32_t RendererOpenGL::CreateStaticBuffer(StaticBufferKind kind, const void* data, size_t bytes)
{
    const GLenum target =
        kind == StaticBufferKind::Indices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    GLuint name = 0;
    glGenBuffers(1, &name);
    if (name == 0)
    {
        return 0;
    }
    glBindBuffer(target, name);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    return name;
}

void RendererOpenGL::DeleteStaticBuffer(uint32_t buffer)
{
    if (buffer != 0)
    {
        GLuint name = buffer;
        glDeleteBuffers(1, &name);
    }
}

void RendererOpenGL::DrawStaticMesh(uint32_t vertexBuffer, uint32_t indexBuffer, int indexCount)
{
    if (vertexBuffer == 0 || indexBuffer == 0 || indexCount <= 0)
    {
        return;
    }
    // The program is noted now because another may be current when the run is drawn. The depth
    // stays empty here; RunDrawer::AddMesh fills it in.
    MeshDraw mesh{vertexBuffer, indexBuffer, indexCount, ShaderRegistry::CurrentIndex(), {}};
    if (collecting_)
    {
        runs_.AddMesh(wanted_, mesh);
        return;
    }
    DrawMeshNow(mesh);
}

// Position and texture coordinates go to the fixed locations 0 and 1, not to ones asked of the
// program, so a mesh's program must have its attributes there.
void RendererOpenGL::DrawMeshNow(const MeshDraw& mesh, const std::vector<PixelBox>* within)
{
    constexpr GLsizei kStride = sizeof(MeshVertex);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    EachBox(within,
            [&] { glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr); });
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // The textures of a mesh go to units of their own; later binds expect unit 0 active.
    glActiveTexture(GL_TEXTURE0);
    activeUnit_ = 0;
}
} // namespace Engine
