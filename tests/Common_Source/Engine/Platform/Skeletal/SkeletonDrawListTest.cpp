/*
 * Builds draw lists from posed skeletons and checks the commands that come out. A build follows
 * the draw order, clips from a clipping attachment up to and including its end slot, and puts the
 * geometry in shared buffers that a command addresses by first vertex and counts. The skeleton has
 * to be posed before Build, and later changes to it need another Build to show.
 */
#include "Engine/Platform/Skeletal/SkeletonDrawList.h"

#include "Engine/Platform/Skeletal/Skeleton.h"

#include "Common_Source/Engine/Platform/Skeletal/SkeletalTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace Skeletal
{
namespace
{

using SkeletalTest::ReadFixture;

TEST(SkeletonDrawListTest, AttachmentsInDrawOrderWithColourBlendTextureAndClipping)
{
    int pageA = 0;
    int pageB = 0;
    TextureHooks hooks;
    // The addresses of two local ints serve as textures, since the checks compare pointers and
    // never look behind them. The hook has to be set before Parse, which receives it with the
    // other hooks.
    hooks.createPageTexture = [&](AtlasPage& page, const std::string&)
    { page.rendererObject = page.name == "sample_a.png" ? &pageA : &pageB; };
    std::string error;
    const auto atlas = Atlas::Parse(ReadFixture("sample.atlas"), "", error, hooks);
    ASSERT_NE(atlas, nullptr) << error;
    const auto data = SkeletalTest::LoadJson(atlas.get(), ReadFixture("sample.json"));
    Skeleton skeleton(*data);
    skeleton.color.a = 0.5f;
    skeleton.UpdateWorldTransform();

    SkeletonDrawList list;
    list.Build(skeleton);
    const auto& commands = list.Commands();
    // Bounding box, path, point and the clipping attachment itself draw nothing.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].slot->data->name, "body_slot");
    EXPECT_EQ(commands[0].texture, &pageA);
    EXPECT_EQ(commands[0].vertexCount, 4u);
    EXPECT_EQ(commands[0].indexCount, 6u);
    EXPECT_FLOAT_EQ(commands[0].color.a, 0.5f);

    const DrawCommand& head = commands[1];
    EXPECT_EQ(head.blendMode, BlendMode::Additive);
    EXPECT_FLOAT_EQ(head.color.r, 1.0f);
    EXPECT_FLOAT_EQ(head.color.g, 0.0f);
    // The alphas of skeleton, slot and attachment multiply: 0.5 x 128/255 x 128/255 is about
    // 0.126.
    EXPECT_NEAR(head.color.a, 0.5f * (128.0f / 255.0f) * (128.0f / 255.0f), 1e-6f);
    // The body's quad takes vertices 0 to 3 of the shared buffer, so the head starts at 4.
    EXPECT_EQ(head.firstVertex, 4u);

    EXPECT_EQ(commands[2].slot->data->name, "mesh_slot");
    EXPECT_EQ(commands[2].vertexCount, 3u);

    // The 10 x 10 mesh lies under the triangle clip (0,0) (10,0) (0,10): half remains.
    const DrawCommand& clipped = commands[3];
    EXPECT_EQ(clipped.slot->data->name, "clipped_slot");
    EXPECT_EQ(clipped.blendMode, BlendMode::Screen);
    for (uint32_t v = clipped.firstVertex; v < clipped.firstVertex + clipped.vertexCount; ++v)
    {
        // The clip's long edge is the line x + y = 10, so a point inside it has a sum of at most
        // 10. The margin allows for rounding at the cut.
        EXPECT_LE(list.Positions()[v * 2] + list.Positions()[v * 2 + 1], 10.0f + 1e-4f);
    }

    // A new skin and a draw order change show in the next build; the buffers are reused.
    skeleton.SetSkin("red");
    std::swap(skeleton.DrawOrder()[0], skeleton.DrawOrder()[1]);
    list.Build(skeleton);
    // Fetched again, because head and clipped refer to elements of the first build.
    ASSERT_EQ(list.Commands().size(), 4u);
    EXPECT_EQ(list.Commands()[0].slot->data->name, "head_slot");
    EXPECT_EQ(list.Commands()[3].texture, &pageB);
    EXPECT_FLOAT_EQ(list.Commands()[3].color.r, 0.0f);
}

TEST(SkeletonDrawListTest, ClippingEndsAtItsEndSlot)
{
    const std::string json = R"({ "bones": [ { "name": "root" } ],
        "slots": [ { "name": "clip", "bone": "root", "attachment": "c" },
                   { "name": "inside", "bone": "root", "attachment": "body" },
                   { "name": "after", "bone": "root", "attachment": "body" } ],
        "skins": { "default": {
            "clip": { "c": { "type": "clipping", "end": "inside", "vertexCount": 3,
                             "vertices": [ 0, 0, 10, 0, 0, 10 ] } },
            "inside": { "body": { "x": 10, "y": 5 } },
            "after": { "body": { "x": 10, "y": 5 } } } } })";
    const auto atlas = SkeletalTest::SampleAtlas();
    const auto data = SkeletalTest::LoadJson(atlas.get(), json);
    Skeleton skeleton(*data);
    skeleton.UpdateWorldTransform();
    SkeletonDrawList list;
    list.Build(skeleton);
    ASSERT_EQ(list.Commands().size(), 2u);
    // A whole quad has 4 vertices, so another count shows that the end slot itself was still cut.
    // The exact number is left open, as it depends on how the clipper splits the shape.
    EXPECT_NE(list.Commands()[0].vertexCount, 4u);
    EXPECT_EQ(list.Commands()[1].vertexCount, 4u);
    EXPECT_EQ(list.Commands()[1].slot->data->name, "after");
}

} // namespace
} // namespace Skeletal
