/*
 * Draws the map's water as one static grid that reaches past the screen edges, with three pictures
 * combined by a single shader program. All state is static, so there is one water for the whole
 * game. LoadTextures fetches and uploads the pictures, AdvanceSwarm picks the current swarm frame,
 * and Draw builds the grid on first use, fills the program's parameters and draws. Draw does not
 * compare sizes: after a change of screen size, Cleanup or LoadTextures has to drop the mesh so
 * that the next Draw builds a fitting one.
 */
#include "game/map/MapWater.h"

#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/MapWaterShader.h"
#include "Engine/Shaders/ShaderRegistry.h"

#include <cstdio>
#include <string>

// The texture pointers outlive ReleaseTextures, so BindTextures still knows what to upload.
Engine::Texture* MapWater::WaterTexture = nullptr;
Engine::Texture* MapWater::BottomTexture = nullptr;
std::array<Engine::Texture*, MapWater::kSwarmFrames> MapWater::SwarmTextures{};
int MapWater::SwarmFrame = 0;
// Counted in frames, not seconds: 1 means that the next frame is due.
float MapWater::SwarmClock = 0.0f;
// Columns and Rows count vertices, so 6 columns span 5 cells.
int MapWater::Columns = 0;
int MapWater::Rows = 0;
int MapWater::IndexCount = 0;
// 0 means no buffer, and is what makes Draw build the mesh.
uint32_t MapWater::VertexBuffer = 0;
uint32_t MapWater::IndexBuffer = 0;

namespace
{
constexpr float kSwarmFramesPerSecond = 20.0f;
constexpr float kCellsOnShortSide = 6.0f;
// The grid reaches this share of the width past every edge, so that offsets and the program's
// own displacement never uncover one.
constexpr float kMargin = 0.2f;
// Every vertex carries the same texture coordinate; the program maps the pictures from the
// positions.
constexpr float kTexCoord = 0.7f;

// A GL id of -1 marks a picture that is not uploaded. Null counts as not resident, so callers can
// pass it.
bool Resident(const Engine::Texture* texture)
{
    return texture != nullptr && texture->ResolvedGLId() != -1;
}

void Upload(Engine::Texture* texture)
{
    if (texture != nullptr && !Resident(texture))
    {
        Engine::TextureManager::LoadTexture(texture);
    }
}

// Empty slots are passed on as well, so the visitor has to cope with null.
template <typename Visit> void ForEachTexture(Visit visit)
{
    visit(MapWater::WaterTexture);
    visit(MapWater::BottomTexture);
    for (Engine::Texture* frame : MapWater::SwarmTextures)
    {
        visit(frame);
    }
}
} // namespace

// Pads the number to two digits: 3 gives 00_swarm1_03.png. Even the longest int fits the buffer.
std::string MapWater::SwarmTextureName(int frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "00_swarm1_%02d.png", frame);
    return name;
}

// Only forgets the handles and frees nothing, so live buffers and textures have to be released
// before this is called.
void MapWater::Init()
{
    WaterTexture = nullptr;
    BottomTexture = nullptr;
    SwarmTextures.fill(nullptr);
    SwarmFrame = 0;
    SwarmClock = 0.0f;
    Columns = 0;
    Rows = 0;
    IndexCount = 0;
    VertexBuffer = 0;
    IndexBuffer = 0;
}

void MapWater::LoadTextures()
{
    // With the mesh gone, the next Draw builds one for the screen size of that moment.
    DropMesh();
    WaterTexture = Engine::TextureManager::GetTexture(kWaterTextureName);
    BottomTexture = Engine::TextureManager::GetTexture(kBottomTextureName);
    for (int i = 0; i < kSwarmFrames; ++i)
    {
        SwarmTextures[static_cast<size_t>(i)] =
            Engine::TextureManager::GetTexture(SwarmTextureName(i));
    }
    BindTextures();
}

void MapWater::BindTextures()
{
    // A second upload of a resident picture would replace its GL name without freeing the old
    // one, so only what is not resident is uploaded.
    Upload(WaterTexture);
    if (WaterTexture != nullptr && Engine::TheRenderer != nullptr)
    {
        // The water picture gets its wrap mode set on it directly, while the bottom and swarm
        // pictures are uploaded with Repeat pushed below.
        Engine::TheRenderer->SetTexture(WaterTexture);
        Engine::TheRenderer->SetTextureWrap(Engine::WrapMode::Repeat);
    }
    Engine::Graphics::PushTextureWrap(Engine::WrapMode::Repeat);
    Upload(BottomTexture);
    for (Engine::Texture* frame : SwarmTextures)
    {
        Upload(frame);
    }
    Engine::Graphics::BindTexture(nullptr);
    Engine::Graphics::PopTextureWrap();
}

void MapWater::ReleaseTextures()
{
    ForEachTexture(
        [](Engine::Texture* texture)
        {
            if (Resident(texture) && Engine::TheRenderer != nullptr)
            {
                Engine::TheRenderer->DeleteTexture(texture);
            }
        });
}

// Works out the grid without touching the renderer. A 1600 by 800 screen gives 12 columns and 6
// rows, so 72 vertices, and 11 * 5 cells with 6 indices each, so 330 indices.
MapWater::Grid MapWater::MakeGrid(float width, float height)
{
    Grid grid;
    // Written as a negation so that NaN is refused too. The empty grid makes BuildMesh stop.
    if (!(width > 0.0f) || !(height > 0.0f))
    {
        return grid;
    }
    // 1. Six cells on the shorter side.
    const float aspect = width / height;
    // The cast rounds down: an aspect of 1.78 gives 10 columns. The shorter side gets 6 and the
    // longer at least 6, so the divisions by the count less one never meet zero.
    grid.Columns = aspect > 1.0f ? static_cast<int>(kCellsOnShortSide * aspect)
                                 : static_cast<int>(kCellsOnShortSide);
    grid.Rows = aspect > 1.0f ? static_cast<int>(kCellsOnShortSide)
                              : static_cast<int>(kCellsOnShortSide / aspect);
    // 2. The margin, the width's on both axes.
    const float margin = kMargin * width;
    // 3. Row by row, the same texture coordinate everywhere.
    const float stepX = (width + 2.0f * margin) / static_cast<float>(grid.Columns - 1);
    // There is one step fewer than there are rows, so the last row lands exactly on height +
    // margin. For 1600 by 800 the margin is 320 and the step 1440 / 5 = 288, running from -320 to
    // 1120.
    const float stepY = (height + 2.0f * margin) / static_cast<float>(grid.Rows - 1);
    for (int i = 0; i < grid.Rows; ++i)
    {
        for (int j = 0; j < grid.Columns; ++j)
        {
            grid.Vertices.push_back({-margin + static_cast<float>(j) * stepX,
                                     -margin + static_cast<float>(i) * stepY, kTexCoord,
                                     kTexCoord});
        }
    }
    // 4. Two triangles a cell.
    for (int i = 0; i + 1 < grid.Rows; ++i)
    {
        for (int j = 0; j + 1 < grid.Columns; ++j)
        {
            // Vertices are numbered row by row, so b is the vertex in the next row at the same
            // column as a. The indices have 16 bits, which limits a grid to 65536 vertices.
            const auto a = static_cast<uint16_t>(i * grid.Columns + j);
            const auto b = static_cast<uint16_t>((i + 1) * grid.Columns + j);
            // Both triangles share the diagonal from a + 1 to b and wind the same way. With 12
            // columns the first cell gives 12, 0, 1 and 1, 13, 12.
            for (const uint16_t index :
                 {b, a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 1),
                  static_cast<uint16_t>(b + 1), b})
            {
                grid.Indices.push_back(index);
            }
        }
    }
    return grid;
}

void MapWater::BuildMesh()
{
    Grid grid = MakeGrid(Engine::Graphics::ScreenWidth, Engine::Graphics::ScreenHeight);
    // VertexBuffer stays 0 here, so Draw tries again on its next call.
    if (grid.Indices.empty() || Engine::TheRenderer == nullptr)
    {
        return;
    }
    // 5. Uploaded once; the copies go with the grid.
    Columns = grid.Columns;
    Rows = grid.Rows;
    IndexCount = static_cast<int>(grid.Indices.size());
    VertexBuffer = Engine::TheRenderer->CreateStaticBuffer(
        Engine::StaticBufferKind::Vertices, grid.Vertices.data(),
        grid.Vertices.size() * sizeof(Engine::MeshVertex));
    IndexBuffer = Engine::TheRenderer->CreateStaticBuffer(Engine::StaticBufferKind::Indices,
                                                          grid.Indices.data(),
                                                          grid.Indices.size() * sizeof(uint16_t));
}

// The offset moves only the pictures through the program's parameters, while the grid stays in
// place. Of the tint only the fourth value is used, so a non-null pointer needs at least four
// floats; null means an alpha of 1.
void MapWater::Draw(float verticalOffset, const float* tint)
{
    if (Engine::TheRenderer == nullptr)
    {
        return;
    }
    // 1. The mesh for the current size.
    if (VertexBuffer == 0)
    {
        BuildMesh();
    }
    const float width = Engine::Graphics::ScreenWidth;
    const float height = Engine::Graphics::ScreenHeight;
    // 2. The parameter block, when the program exists.
    const int shader = Engine::ShaderRegistry::Find(kShaderName);
    Engine::Shader* program = Engine::ShaderRegistry::At(shader);
    if (program != nullptr && program->impl != nullptr && width > 0.0f && height > 0.0f)
    {
        if (auto* params = static_cast<Engine::MapWaterShader::Params*>(program->impl->GetParams()))
        {
            params->swarm[0] = 0.0f;
            params->swarm[1] = -verticalOffset;
            // Scales per pixel: 12 columns on a width of 1600 give 0.0075, so the screen spans 12
            // units for the swarm and 1 for the bottom.
            params->swarm[2] = static_cast<float>(Columns) / width;
            params->swarm[3] = static_cast<float>(Rows) / height;
            params->bottom[0] = 0.0f;
            // The bottom moves at 0.6 of the swarm's speed, which gives depth: an offset of 100
            // becomes -100 for the swarm and -60 here.
            params->bottom[1] = -0.6f * verticalOffset;
            params->bottom[2] = 1.0f / width;
            params->bottom[3] = 1.0f / height;
            params->alpha = tint != nullptr ? tint[3] : 1.0f;
        }
    }
    // 3. The three pictures on their units.
    Engine::TheRenderer->BindTexture(BottomTexture, Engine::MapWaterShader::kBottomUnit);
    Engine::TheRenderer->BindTexture(SwarmTextures[static_cast<size_t>(SwarmFrame) % kSwarmFrames],
                                     Engine::MapWaterShader::kSwarmUnit);
    Engine::TheRenderer->BindTexture(WaterTexture, Engine::MapWaterShader::kWaterUnit);
    // 4. The program uploads its block when it is made current, so it is made current anew.
    if (Engine::ShaderRegistry::CurrentIndex() == shader && shader != -1)
    {
        Engine::ShaderRegistry::Unselect();
    }
    Engine::ShaderRegistry::Select(shader);
    // 5. The grid.
    Engine::TheRenderer->DrawStaticMesh(VertexBuffer, IndexBuffer, IndexCount);
}

void MapWater::Cleanup()
{
    DropMesh();
}

// Can be called repeatedly, since a 0 handle is skipped. Without a renderer the handles are just
// forgotten.
void MapWater::DropMesh()
{
    // The buffers of the old size are deleted before a new mesh is built.
    if (Engine::TheRenderer != nullptr)
    {
        for (const uint32_t buffer : {VertexBuffer, IndexBuffer})
        {
            if (buffer != 0)
            {
                Engine::TheRenderer->DeleteStaticBuffer(buffer);
            }
        }
    }
    VertexBuffer = 0;
    IndexBuffer = 0;
    IndexCount = 0;
}

// A frame lasts about 50 ms. Steps of 16 ms add 0.32 each, so the fourth reaches 1.28 and moves on
// one frame. The clock then restarts at 0, so a long pause also advances the swarm by a single
// frame.
void MapWater::AdvanceSwarm(float deltaMs)
{
    SwarmClock += deltaMs / 1000.0f * kSwarmFramesPerSecond;
    if (SwarmClock >= 1.0f)
    {
        SwarmClock = 0.0f;
        SwarmFrame = (SwarmFrame + 1) % kSwarmFrames;
    }
}
