/*
 * Poses skeletons and checks the numbers that come out: bone matrices, the corners and UVs of
 * regions and meshes, and which attachment a slot shows. Data is loaded first and a Skeleton is
 * made from it; UpdateWorldTransform then has to run before world vertices are read, because they
 * are computed from the bones' world matrices. The small cases write their JSON inline, while the
 * fixture class shares the sample atlas and data. Slots point at attachments owned by the data, so
 * the data must outlive the skeleton.
 */
#include "Engine/Platform/Skeletal/Skeleton.h"

#include "Engine/Platform/Skeletal/MeshAttachment.h"
#include "Engine/Platform/Skeletal/RegionAttachment.h"

#include "Common_Source/Engine/Platform/Skeletal/SkeletalTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace Skeletal
{
namespace
{

using SkeletalTest::ExpectNear;
using SkeletalTest::LoadJson;
using SkeletalTest::ReadFixture;
using SkeletalTest::SampleAtlas;

// For the single-value checks below; ExpectNear is called without it.
constexpr float kTolerance = 1e-4f;

// A parent and child bone given as JSON fields, with the child's expected world matrix. The
// child's x axis in the world is (a, c) and its y axis is (b, d).
struct WorldCase
{
    const char* what;
    const char* parent;            // JSON fields of the parent bone
    const char* child;             // JSON fields of the child bone
    std::array<float, 6> expected; // child a, b, c, d, world x, world y
};

TEST(SkeletonTest, WorldTransformsFollowTheInheritModes)
{
    // A parent at (10, 20) turned 90 degrees and stretched 2x along its own x axis.
    const char* turned = R"("x": 10, "y": 20, "rotation": 90, "scaleX": 2)";
    // In the turned cases the child's origin passes through the full parent matrix whatever the
    // mode: x 5 is stretched to 10 and turned upwards, giving (10, 20 + 10). The modes change the
    // axes alone. Without rotation the stretch lands on world y (d = 2), as the parent's x axis
    // points up. Shear y adds to the y axis angle, 30 + 90 + 30 = 150 degrees, so b is 3 cos 150 =
    // -2.598. Under the mirrored parent noScale keeps a negative determinant, and
    // noScaleOrReflection flips the y axis to make it positive.
    const WorldCase cases[] = {
        {"normal", turned, R"("x": 5)", {0, -1, 2, 0, 10, 30}},
        {"only translation",
         turned,
         R"("x": 5, "transform": "onlyTranslation")",
         {1, 0, 0, 1, 10, 30}},
        {"no rotation keeps the stretch",
         turned,
         R"("x": 5, "transform": "noRotationOrReflection")",
         {1, 0, 0, 2, 10, 30}},
        {"no scale keeps the turn",
         turned,
         R"("x": 5, "transform": "noScale")",
         {0, -1, 1, 0, 10, 30}},
        {"own rotation, scale and shear",
         R"("x": 0)",
         R"("rotation": 30, "scaleX": 2, "scaleY": 3, "shearX": 0, "shearY": 30)",
         {1.7320508f, -2.598076f, 1.0f, 1.5f, 0, 0}},
        {"shear x", R"("x": 0)", R"("shearX": 30)", {0.8660254f, 0, 0.5f, 1, 0, 0}},
        {"no scale follows a mirrored parent",
         R"("scaleX": -1)",
         R"("transform": "noScale")",
         {-1, 0, 0, 1, 0, 0}},
        {"no scale or reflection does not",
         R"("scaleX": -1)",
         R"("transform": "noScaleOrReflection")",
         {-1, 0, 0, -1, 0, 0}},
    };
    for (const WorldCase& item : cases)
    {
        const std::string json = std::string(R"({ "bones": [ { "name": "parent", )") + item.parent +
                                 R"( }, { "name": "child", "parent": "parent", )" + item.child +
                                 " } ] }";
        const auto data = LoadJson(nullptr, json);
        ASSERT_NE(data, nullptr) << item.what;
        Skeleton skeleton(*data);
        skeleton.UpdateWorldTransform();
        const Bone& child = skeleton.Bones()[1];
        // ExpectNear reports without knowing the case, so the trace adds its label to a failure.
        SCOPED_TRACE(item.what);
        ExpectNear(
            std::array<float, 6>{child.a, child.b, child.c, child.d, child.worldX, child.worldY},
            item.expected);
    }
}

TEST(SkeletonTest, RootFollowsTheSkeletonPosition)
{
    const auto data = LoadJson(nullptr, R"({ "bones": [ { "name": "root", "x": 1, "y": 2 },
        { "name": "tip", "parent": "root", "x": 3 } ] })");
    Skeleton skeleton(*data);
    skeleton.x = 100.0f;
    skeleton.y = -50.0f;
    skeleton.UpdateWorldTransform();
    // The skeleton position is added at the root and passes down to the tip: 100 + 1 + 3 = 104,
    // and for y -50 + 2 = -48.
    EXPECT_FLOAT_EQ(skeleton.Bones()[1].worldX, 104.0f);
    EXPECT_FLOAT_EQ(skeleton.Bones()[1].worldY, -48.0f);
}

// Loads the sample anew for each test. The member order matters: data_ is read with atlas_ and
// points into it, so the atlas has to be declared first, which also makes it the last to be
// destroyed.
class SamplePoseTest : public testing::Test
{
protected:
    std::unique_ptr<Atlas> atlas_ = SampleAtlas();
    std::unique_ptr<SkeletonData> data_ = LoadJson(atlas_.get(), ReadFixture("sample.json"));
};

TEST_F(SamplePoseTest, RegionCornersAndUVs)
{
    Skeleton skeleton(*data_);
    skeleton.UpdateWorldTransform();
    const Slot& slot = *skeleton.FindSlot("body_slot");
    const auto& region = static_cast<const RegionAttachment&>(*slot.attachment);
    std::array<float, 8> world{};
    // Corners run bottom-left, top-left, top-right, bottom-right. The local bottom-left corner
    // (-10, -5) turns to (5, -10), and adding the bone's (10, 0) gives (15, -10).
    region.ComputeWorldVertices(*slot.bone, world.data());
    // The bone stands at (10, 0) turned 90 degrees: local x runs up, local y runs left.
    ExpectNear(world, std::array<float, 8>{15, -10, 5, -10, 5, 10, 15, 10});
    // The image takes 20 x 10 pixels from the top-left corner of a 64 x 32 page. v grows
    // downwards, so the bottom corners get v2.
    const float u2 = 20.0f / 64.0f;
    const float v2 = 10.0f / 32.0f;
    ExpectNear(region.UVs(), std::array<float, 8>{0, v2, 0, 0, u2, 0, u2, v2});
}

// A region and a mesh compute their UVs separately, so both are given the same region, stored
// turned in the page, and must agree corner by corner. A difference would show one of them with
// its image turned the wrong way.
TEST_F(SamplePoseTest, RotatedRegionMapsLikeAMeshOverTheSameRegion)
{
    const AtlasRegion& rotated = *atlas_->FindRegion("head");
    RegionAttachment region("quad");
    region.width = 20.0f;
    region.height = 10.0f;
    region.SetRegion(rotated);
    // The same corners as a mesh: image bottom-left, top-left, top-right, bottom-right.
    MeshAttachment mesh("quad");
    mesh.regionUVs = {0, 1, 0, 0, 1, 0, 1, 1};
    mesh.SetRegion(rotated);
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_FLOAT_EQ(region.UVs()[i], mesh.uvs[i]) << i;
    }
    // The image's top-left corner lies at the bottom-left of its place in the page.
    EXPECT_FLOAT_EQ(region.UVs()[2], rotated.u);
    EXPECT_FLOAT_EQ(region.UVs()[3], rotated.v2);
}

TEST_F(SamplePoseTest, StrippedRegionKeepsItsPlaceInTheOriginalImage)
{
    RegionAttachment region("head");
    region.width = 40.0f; // drawn at twice the 20 x 20 original
    region.height = 40.0f;
    region.SetRegion(*atlas_->FindRegion("head_red")); // 16 x 16 at offset (2, 1)
    // The drawing scale is 40 / 20 = 2. The left edge is -20 + 2 x 2 = -16 and the bottom -20 + 1
    // x 2 = -18; adding the stripped size 16 x 2 = 32 gives 16 and 14.
    ExpectNear(region.Offsets(), std::array<float, 8>{-16, -18, -16, 14, 16, 14, 16, -18});
}

TEST_F(SamplePoseTest, WeightedMeshBlendsItsBones)
{
    Skeleton skeleton(*data_);
    skeleton.UpdateWorldTransform();
    const Slot& slot = *skeleton.FindSlot("mesh_slot");
    const auto& mesh = static_cast<const MeshAttachment&>(*slot.attachment);
    std::array<float, 6> world{};
    mesh.ComputeWorldVertices(slot, world.data());
    // Vertex 0 on the root; vertex 1 half root (0, 10), half body origin (10, 0);
    // vertex 2 at (4, 0) on the body bone.
    ExpectNear(world, std::array<float, 6>{0, 0, 5, 5, 10, 4});
    // Part of the vertices only, at a stride.
    std::array<float, 8> strided{};
    // Starts at number 2, which skips vertex 0, and writes 4 numbers, or two vertices. The stride
    // of 4 puts them at indices 0 and 4, leaving room for other vertex data between them.
    mesh.ComputeWorldVertices(slot, 2, 4, strided.data(), 0, 4);
    EXPECT_NEAR(strided[0], 5.0f, kTolerance);
    EXPECT_NEAR(strided[4], 10.0f, kTolerance);
    EXPECT_NEAR(strided[5], 4.0f, kTolerance);
}

TEST_F(SamplePoseTest, SkinLookupFallsBackToTheDefaultSkin)
{
    Skeleton skeleton(*data_);
    const Slot& head = *skeleton.FindSlot("head_slot");
    const Slot& body = *skeleton.FindSlot("body_slot");
    const Attachment* defaultHead = head.attachment;
    ASSERT_NE(defaultHead, nullptr);
    // No skin is set at first, yet the slots already show attachments from the default skin.
    EXPECT_EQ(skeleton.GetSkin(), nullptr);

    EXPECT_TRUE(skeleton.SetSkin("red"));
    EXPECT_EQ(head.attachment->Name(), "head");
    EXPECT_EQ(static_cast<const RegionAttachment*>(head.attachment)->path, "head_red");
    // Only the default skin has a body: the lookup falls back to it.
    EXPECT_EQ(body.attachment, data_->defaultSkin->GetAttachment(0, "body"));
    EXPECT_EQ(skeleton.GetAttachment(0, "body"), body.attachment);

    // An unknown skin name is refused and leaves the current skin in place.
    EXPECT_FALSE(skeleton.SetSkin("blue"));
    EXPECT_EQ(skeleton.GetSkin(), data_->FindSkin("red"));
    skeleton.SetSkin(data_->defaultSkin);
    EXPECT_EQ(head.attachment, defaultHead);

    EXPECT_TRUE(skeleton.SetAttachment("head_slot", ""));
    EXPECT_EQ(head.attachment, nullptr);
    // A name that neither the current nor the default skin has is reported as a failure.
    EXPECT_FALSE(skeleton.SetAttachment("head_slot", "nothing"));
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(head.attachment, defaultHead);
}

} // namespace
} // namespace Skeletal
