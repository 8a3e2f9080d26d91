// Skeleton data taken to another scale in place poses as the same file read at that scale: at
// every time of an animation that translates a bone and deforms a mesh, a skeleton made of the
// data before the change has the world vertices of every slot a skeleton of a fresh read has.
// The data of another skeleton changes nothing.

#include "Engine/Platform/Skeletal/SkeletonRescale.h"

#include "Engine/Platform/Skeletal/Animation.h"
#include "Engine/Platform/Skeletal/Attachment.h"
#include "Engine/Platform/Skeletal/RegionAttachment.h"
#include "Engine/Platform/Skeletal/Skeleton.h"

#include "Common_Source/Engine/Platform/Skeletal/SkeletalTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Skeletal
{
namespace
{

using SkeletalTest::LoadJson;
using SkeletalTest::ReadFixture;
using SkeletalTest::SampleAtlas;

// Every slot's world vertices, the skeleton posed by the sample's "walk" at the time.
std::vector<std::vector<float>> Posed(Skeleton& skeleton, float time)
{
    skeleton.SetToSetupPose();
    skeleton.Data().FindAnimation("walk")->Apply(skeleton, 0.0f, time, false, nullptr, 1.0f,
                                                 MixPose::Setup, MixDirection::In);
    skeleton.UpdateWorldTransform();
    std::vector<std::vector<float>> slots;
    for (const Slot& slot : skeleton.Slots())
    {
        std::vector<float> world;
        if (const auto* region = dynamic_cast<const RegionAttachment*>(slot.attachment))
        {
            world.resize(8);
            region->ComputeWorldVertices(*slot.bone, world.data());
        }
        else if (const auto* vertices = dynamic_cast<const VertexAttachment*>(slot.attachment))
        {
            world.resize(static_cast<size_t>(vertices->worldVerticesLength));
            vertices->ComputeWorldVertices(slot, world.data());
        }
        slots.push_back(world);
    }
    return slots;
}

TEST(SkeletonRescaleTest, DataTakenToAScalePosesAsAFreshReadAtIt)
{
    const auto atlas = SampleAtlas();
    const std::string json = ReadFixture("sample.json");
    const auto live = LoadJson(atlas.get(), json, 1.0f);
    const auto fresh = LoadJson(atlas.get(), json, 2.5f);
    ASSERT_NE(live, nullptr);
    ASSERT_NE(fresh, nullptr);
    // Made before the change: it keeps its pointers into the data.
    Skeleton before(*live);
    Skeleton reference(*fresh);
    ASSERT_NE(Posed(before, 0.6f), Posed(reference, 0.6f));

    ASSERT_TRUE(TakeScaledValues(*live, *LoadJson(atlas.get(), json, 2.5f)));
    for (const float time : {0.0f, 0.3f, 0.5f, 0.75f, 1.0f})
    {
        EXPECT_EQ(Posed(before, time), Posed(reference, time)) << "at " << time << " s";
    }
}

TEST(SkeletonRescaleTest, AnotherSkeletonsDataChangesNothing)
{
    const auto atlas = SampleAtlas();
    const auto live = LoadJson(atlas.get(), ReadFixture("sample.json"), 1.0f);
    std::string error;
    const auto glAtlas = Atlas::Parse(ReadFixture("gl.atlas"), "", error, {});
    ASSERT_NE(glAtlas, nullptr) << error;
    const auto other = LoadJson(glAtlas.get(), ReadFixture("gl_skeleton.json"), 2.5f);
    ASSERT_NE(live, nullptr);
    ASSERT_NE(other, nullptr);
    Skeleton skeleton(*live);
    const auto was = Posed(skeleton, 0.6f);
    EXPECT_FALSE(TakeScaledValues(*live, *other));
    EXPECT_EQ(Posed(skeleton, 0.6f), was);
}

} // namespace
} // namespace Skeletal
