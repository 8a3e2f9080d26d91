// The map's water on a recording renderer: the grid for each screen shape, the parameter block of
// a scrolled map, a size change rebuilding the grid, the textures' upload and wrap, and drawing
// without the program or without pictures.

#include "support/FileSystemTest.h"
#include "support/Fixtures.h"
#include "support/RecordingRenderer.h"

#include "Engine/Files/FileSystem.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureManager.h"
#include "Engine/Shaders/MapWaterShader.h"
#include "Engine/Shaders/ShaderRegistry.h"
#include "game/map/MapWater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Engine::Graphics;
using Engine::MapWaterShader;
using Engine::Testing::RecordingRenderer;

// Stands in for the GL program: its block, and the block as it was at each use.
class FakeWaterProgram : public Engine::ShaderImpl
{
public:
    // Hands out the address of the member, so the water writes straight into this block and its
    // values stay until they are overwritten.
    void* GetParams() override { return &params; }
    // A copy is kept because the next draw changes the same block; the number of copies is also
    // the number of uses.
    void Use() override { used.push_back(params); }

    MapWaterShader::Params params;
    std::vector<MapWaterShader::Params> used;
};

// The water, the textures and the shader registry keep global state, so it is reset before and
// after each test. The recording renderer is a member and is destroyed after TearDown, so it is
// still in place while they are reset.
class MapWaterTest : public Engine::Testing::FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        Engine::FileSystem::Init();
        Engine::TextureManager::StaticInit();
        Engine::ShaderRegistry::StaticInit();
        MapWater::Init();
        Screen(1024, 768);
    }

    void TearDown() override
    {
        MapWater::Init();
        Engine::ShaderRegistry::StaticInit();
        Engine::TextureManager::StaticInit();
        FileSystemTest::TearDown();
    }

    // Changes the size only. A grid already built keeps its old shape until Cleanup, or a release
    // and reload of the textures, drops it.
    static void Screen(float width, float height)
    {
        Graphics::ScreenWidth = width;
        Graphics::ScreenHeight = height;
    }

    // Every picture of the water as a small RGBA file.
    void PutPictures()
    {
        // The water, the bottom and the frames of the swarm make 32 pictures in all, the number
        // the upload test counts.
        std::vector<std::string> names = {MapWater::kWaterTextureName,
                                          MapWater::kBottomTextureName};
        for (int frame = 0; frame < MapWater::kSwarmFrames; ++frame)
        {
            names.push_back(MapWater::SwarmTextureName(frame));
        }
        for (const std::string& name : names)
        {
            Put("data/textures/" + name, Engine::Testing::ReadFixture("images/rgba.png"));
        }
        // These files were written after SetUp, so the file system is initialised again before the
        // images are registered.
        Engine::FileSystem::Init();
        Engine::TextureManager::RegisterAllImages();
    }

    FakeWaterProgram& AddProgram()
    {
        auto program = std::make_unique<FakeWaterProgram>();
        // The reference is taken before the registry receives the pointer. The object itself does
        // not move, so the reference holds as long as the registry keeps the program.
        FakeWaterProgram& view = *program;
        Engine::ShaderImpl::Failure failure;
        EXPECT_TRUE(Engine::ShaderRegistry::Register(MapWater::kShaderName, std::move(program),
                                                     "vs", "fs", failure));
        return view;
    }

    RecordingRenderer& R() { return scope.renderer; }

    std::vector<Engine::MeshVertex> UploadedVertices() const
    {
        // Needs a draw first, since the grid is built there; without a live buffer the lookup
        // throws. The raw bytes are copied into typed vertices, and their count is the byte size
        // over the size of one vertex.
        const auto& bytes = scope.renderer.liveBuffers.at(MapWater::VertexBuffer).bytes;
        std::vector<Engine::MeshVertex> vertices(bytes.size() / sizeof(Engine::MeshVertex));
        std::memcpy(vertices.data(), bytes.data(), bytes.size());
        return vertices;
    }

    std::vector<uint16_t> UploadedIndices() const
    {
        const auto& bytes = scope.renderer.liveBuffers.at(MapWater::IndexBuffer).bytes;
        // The indices are 16 bits wide, so two bytes make one index.
        std::vector<uint16_t> indices(bytes.size() / sizeof(uint16_t));
        std::memcpy(indices.data(), bytes.data(), bytes.size());
        return indices;
    }

    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Testing::RendererScope scope;
};

TEST_F(MapWaterTest, TheGridCoversEachScreenShapeWithAMarginOfAFifthOfTheWidth)
{
    const struct
    {
        float width;
        float height;
        int columns;
        int rows;
    } cases[] = {
        {1280, 720, 10, 6}, // wide: the integer part of 6 x 1.778
        {1024, 768, 8, 6},
        {768, 768, 6, 6},
        {768, 1024, 6, 8}, // tall: the integer part of 6 / 0.75
    };
    for (const auto& c : cases)
    {
        // Drops the grid of the previous shape, so the draw below builds one for the new size.
        MapWater::Cleanup();
        Screen(c.width, c.height);
        MapWater::Draw(0.0f, white);
        const std::string shape = std::to_string(static_cast<int>(c.width)) + "x" +
                                  std::to_string(static_cast<int>(c.height));
        EXPECT_EQ(MapWater::Columns, c.columns) << shape;
        EXPECT_EQ(MapWater::Rows, c.rows) << shape;
        const std::vector<Engine::MeshVertex> vertices = UploadedVertices();
        const std::vector<uint16_t> indices = UploadedIndices();
        ASSERT_EQ(vertices.size(), static_cast<size_t>(c.columns * c.rows)) << shape;
        // Columns and rows count vertices, not cells. At 1280x720 there are 10 x 6 = 60 vertices
        // but 9 x 5 = 45 cells, and two triangles for each cell give 270 indices.
        ASSERT_EQ(indices.size(), static_cast<size_t>(6 * (c.columns - 1) * (c.rows - 1))) << shape;
        EXPECT_EQ(R().meshDraws.back().indexCount, static_cast<int>(indices.size())) << shape;

        // The margin comes from the width on both axes. At 1280x720 it is 256, so x runs from -256
        // to 1536 and y from -256 to 976.
        const float m = 0.2f * c.width;
        EXPECT_FLOAT_EQ(vertices.front().x, -m) << shape;
        EXPECT_FLOAT_EQ(vertices.front().y, -m) << shape;
        // The vertices lie row by row, so index columns - 1 is the right end of the first row.
        EXPECT_FLOAT_EQ(vertices[static_cast<size_t>(c.columns - 1)].x, c.width + m) << shape;
        EXPECT_FLOAT_EQ(vertices.back().x, c.width + m) << shape;
        EXPECT_FLOAT_EQ(vertices.back().y, c.height + m) << shape;
        for (const Engine::MeshVertex& v : vertices)
        {
            // The texture coordinates are the same at every vertex; only the positions differ
            // across the grid.
            EXPECT_FLOAT_EQ(v.u, 0.7f);
            EXPECT_FLOAT_EQ(v.v, 0.7f);
        }
        // The first cell: (b, a, a + 1) and (a + 1, b + 1, b) with a = 0 and b = one row down.
        const auto b = static_cast<uint16_t>(c.columns);
        // With 10 columns the six indices are 10, 0, 1 and 1, 11, 10: the two triangles share the
        // edge between vertices 1 and 10.
        EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.begin() + 6),
                  (std::vector<uint16_t>{b, 0, 1, 1, static_cast<uint16_t>(b + 1), b}))
            << shape;
    }
}

TEST_F(MapWaterTest, AScrolledMapFillsTheBlockAndEachDrawUploadsItAnew)
{
    FakeWaterProgram& program = AddProgram();
    Screen(1280, 720);
    const float tint[4] = {1.0f, 1.0f, 1.0f, 0.5f};
    MapWater::Draw(-100.0f, tint);

    ASSERT_EQ(program.used.size(), 1u);
    // This refers into the list of copies, so it must not be read after the next draw, which adds
    // to the list and may move its elements.
    const MapWaterShader::Params& p = program.used.back();
    EXPECT_FLOAT_EQ(p.swarm[0], 0.0f);
    // The scroll enters with its sign turned, in full for the swarm and at 0.6 for the bottom:
    // -100 gives 100 and 60, and -200 below gives 200 and 120.
    EXPECT_FLOAT_EQ(p.swarm[1], 100.0f);
    EXPECT_FLOAT_EQ(p.swarm[2], 10.0f / 1280.0f);
    EXPECT_FLOAT_EQ(p.swarm[3], 6.0f / 720.0f);
    EXPECT_FLOAT_EQ(p.bottom[0], 0.0f);
    EXPECT_FLOAT_EQ(p.bottom[1], 60.0f);
    EXPECT_FLOAT_EQ(p.bottom[2], 1.0f / 1280.0f);
    EXPECT_FLOAT_EQ(p.bottom[3], 1.0f / 720.0f);
    // The block's alpha is the fourth component of the colour passed to the draw.
    EXPECT_FLOAT_EQ(p.alpha, 0.5f);

    // The program is still current from the first draw; the new scroll reaches it all the same.
    MapWater::Draw(-200.0f, tint);
    ASSERT_EQ(program.used.size(), 2u);
    EXPECT_FLOAT_EQ(program.used.back().swarm[1], 200.0f);
    EXPECT_FLOAT_EQ(program.used.back().bottom[1], 120.0f);
    EXPECT_EQ(R().meshDraws.size(), 2u);
}

TEST_F(MapWaterTest, ASizeChangeDeletesTheOldGridAndTheNextDrawBuildsOneForTheNewSize)
{
    MapWater::Draw(0.0f, white);
    // One buffer for the vertices and one for the indices.
    ASSERT_EQ(R().liveBuffers.size(), 2u);
    // The numbers are kept because the next grid overwrites them, and the deletion is checked
    // against the old ones.
    const uint32_t oldVertices = MapWater::VertexBuffer;
    const uint32_t oldIndices = MapWater::IndexBuffer;
    MapWater::Draw(0.0f, white);
    EXPECT_EQ(R().liveBuffers.size(), 2u) << "the grid is built once";

    // The map's reload on a size change.
    Screen(1280, 720);
    MapWater::ReleaseTextures();
    MapWater::LoadTextures();
    // Reloading the textures does not build a grid; that waits for the next draw, which then uses
    // the new screen size.
    EXPECT_TRUE(R().liveBuffers.empty());
    EXPECT_EQ(R().deletedBuffers, (std::vector<uint32_t>{oldVertices, oldIndices}));

    MapWater::Draw(0.0f, white);
    EXPECT_EQ(R().liveBuffers.size(), 2u);
    EXPECT_EQ(MapWater::Columns, 10);
    EXPECT_EQ(R().meshDraws.back().indexCount, 270);
    EXPECT_EQ(R().meshDraws.back().vertexBuffer, MapWater::VertexBuffer);

    MapWater::Cleanup();
    EXPECT_TRUE(R().liveBuffers.empty());
}

TEST_F(MapWaterTest, EveryPictureRepeatsAndTheWrapStateAndUnitZeroAreLeftAsFound)
{
    PutPictures();
    // A wrap other than repeat is set first, so a repeat left behind by the loading would show in
    // the checks below.
    Graphics::PushTextureWrap(Engine::WrapMode::MirroredRepeat);
    MapWater::LoadTextures();

    EXPECT_EQ(Graphics::TextureWrap(), Engine::WrapMode::MirroredRepeat);
    EXPECT_EQ(Graphics::CurrentTexture, nullptr);
    ASSERT_FALSE(R().textures.empty());
    EXPECT_EQ(R().textures.back(), nullptr) << "no texture is left on unit 0";
    ASSERT_EQ(R().created.size(), 32u);
    // The water is uploaded under the wrap it found and set to repeat afterwards; the others
    // are uploaded under repeat.
    EXPECT_EQ(R().textures.front(), MapWater::WaterTexture);
    // The record holds the wrap at the time of upload, so the water's later change to repeat can
    // be seen only among the renderer's calls.
    EXPECT_EQ(R().created[0].wrap, Engine::WrapMode::MirroredRepeat);
    for (size_t i = 1; i < R().created.size(); ++i)
    {
        EXPECT_EQ(R().created[i].wrap, Engine::WrapMode::Repeat) << i;
    }
    const auto repeat = std::find(R().calls.begin(), R().calls.end(), "wrap 1");
    EXPECT_NE(repeat, R().calls.end());

    // The map loader's upload finds them resident: nothing is uploaded twice.
    MapWater::BindTextures();
    EXPECT_EQ(R().created.size(), 32u);
    EXPECT_EQ(Graphics::TextureWrap(), Engine::WrapMode::MirroredRepeat);

    MapWater::ReleaseTextures();
    EXPECT_EQ(R().deleted.size(), 32u);
    MapWater::BindTextures();
    // The count covers uploads over the whole test: 32 from the first load and 32 after the
    // release.
    EXPECT_EQ(R().created.size(), 64u) << "released pictures are uploaded again";
    // Balances the push at the start, since the stack of wraps is shared with later tests.
    Graphics::PopTextureWrap();
}

TEST_F(MapWaterTest, TheFrameAndThePicturesGoToTheirUnitsAndAMissingOneBindsNone)
{
    // The case without pictures has to come first, because pictures once registered stay for the
    // rest of the test.
    for (const bool pictures : {false, true})
    {
        if (pictures)
        {
            PutPictures();
        }
        MapWater::LoadTextures();
        // Picks the frame to draw, so the binding on unit 6 should be the swarm's picture at index
        // 3.
        MapWater::SwarmFrame = 3;
        // Bindings made while loading are dropped, so the three counted below come from the draw.
        R().bindings.clear();
        MapWater::Draw(0.0f, white);
        // There are three bindings even without pictures: null is bound to each unit, so no
        // earlier texture stays there.
        ASSERT_EQ(R().bindings.size(), 3u);
        const Engine::Texture* swarm = pictures ? MapWater::SwarmTextures[3] : nullptr;
        EXPECT_EQ(R().bindings[0].texture, pictures ? MapWater::BottomTexture : nullptr);
        EXPECT_EQ(R().bindings[0].unit, 5);
        EXPECT_EQ(R().bindings[1].texture, swarm);
        EXPECT_EQ(R().bindings[1].unit, 6);
        EXPECT_EQ(R().bindings[2].texture, pictures ? MapWater::WaterTexture : nullptr);
        EXPECT_EQ(R().bindings[2].unit, 7);
        if (pictures)
        {
            EXPECT_NE(swarm, nullptr);
            EXPECT_EQ(swarm->name, "00_swarm1_03.png");
        }
    }
}

TEST_F(MapWaterTest, WithoutTheProgramNothingIsFilledAndTheWaterIsStillDrawn)
{
    MapWater::Draw(-100.0f, white);
    // The registry answers -1 for a name that was not registered; the draw has to cope with that
    // and still send the grid.
    EXPECT_EQ(Engine::ShaderRegistry::Find(MapWater::kShaderName), -1);
    ASSERT_EQ(R().meshDraws.size(), 1u);
    // SetUp's 1024x768 screen gives 8 x 6 vertices, so 7 x 5 cells with 6 indices each make 210.
    EXPECT_EQ(R().meshDraws[0].indexCount, 210);
}

} // namespace
