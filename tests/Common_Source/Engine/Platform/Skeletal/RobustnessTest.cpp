#include "Engine/Platform/Skeletal/AnimationState.h"
#include "Engine/Platform/Skeletal/AnimationStateData.h"
#include "Engine/Platform/Skeletal/Atlas.h"
#include "Engine/Platform/Skeletal/Skeleton.h"
#include "Engine/Platform/Skeletal/SkeletonDrawList.h"
#include "Engine/Platform/Skeletal/SkeletonJson.h"

#include "Common_Source/Engine/Platform/Skeletal/SkeletalTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Skeletal
{
namespace
{

using SkeletalTest::ReadFixture;

// Fixed-seed byte changes, so a failure repeats.
class Mutator
{
public:
    std::string Mutate(std::string text)
    {
        static const char kBytes[] = "{}[]\":,-0123456789.e \nabcxyz";
        const int changes = 1 + static_cast<int>(Next() % 4);
        for (int i = 0; i < changes && !text.empty(); ++i)
        {
            text[Next() % text.size()] = kBytes[Next() % (sizeof(kBytes) - 1)];
        }
        return text;
    }

private:
    uint32_t Next()
    {
        state_ = state_ * 214013u + 2531011u;
        return (state_ >> 16) & 0x7FFF;
    }
    uint32_t state_ = 12345u;
};

// Whatever the reader accepts must pose, animate and draw without stepping out of bounds.
void Exercise(const SkeletonData& data)
{
    Skeleton skeleton(data);
    AnimationStateData stateData(data);
    stateData.defaultMix = 0.1f;
    AnimationState state(stateData);
    SkeletonDrawList list;
    for (const auto& skin : data.skins)
    {
        skeleton.SetSkin(skin.get());
        skeleton.SetSlotsToSetupPose();
        for (const auto& animation : data.animations)
        {
            state.SetAnimation(0, animation.get(), true);
            state.AddAnimation(1, animation.get(), false, 0.0f);
            for (int frame = 0; frame < 6; ++frame)
            {
                state.Update(0.3f);
                state.Apply(skeleton);
                skeleton.UpdateWorldTransform();
                list.Build(skeleton);
            }
        }
    }
    state.ClearTracks();
}

TEST(RobustnessTest, EveryTruncationOfTheSamplesFailsOrLoadsSafely)
{
    const std::string atlasText = ReadFixture("sample.atlas");
    for (size_t length = 0; length < atlasText.size(); ++length)
    {
        std::string error;
        const auto atlas = Atlas::Parse(atlasText.substr(0, length), "", error, {});
        EXPECT_TRUE(atlas != nullptr || !error.empty()) << length;
    }
    const auto atlas = SkeletalTest::SampleAtlas();
    const std::string json = ReadFixture("sample.json");
    for (size_t length = 0; length < json.size(); length += 7)
    {
        SkeletonJson reader(atlas.get());
        const auto data = reader.ReadSkeletonData(json.substr(0, length));
        EXPECT_EQ(data, nullptr) << length;
        EXPECT_FALSE(reader.Error().empty());
    }
}

// Our skeletal runtime refuses frames out of time order, indices out of range and cycles of linked
// meshes, which would read out of bounds; with
// RobustnessTest.EveryTruncationOfTheSamplesFailsOrLoadsSafely and
// SkeletonJsonTest.MalformedInputIsAnErrorNotACrash. It does not pose IK, transform or path
// constraints nor the dark colour of two-colour tinting: the generated skeletons need none of
// those.
TEST(RobustnessTest, MutatedSamplesFailOrPoseSafely)
{
    Mutator mutator;
    const std::string atlasText = ReadFixture("sample.atlas");
    for (int round = 0; round < 300; ++round)
    {
        std::string error;
        const auto atlas = Atlas::Parse(mutator.Mutate(atlasText), "", error, {});
        EXPECT_TRUE(atlas != nullptr || !error.empty());
    }
    const auto atlas = SkeletalTest::SampleAtlas();
    const std::string json = ReadFixture("sample.json");
    int loaded = 0;
    for (int round = 0; round < 400; ++round)
    {
        SkeletonJson reader(atlas.get());
        const auto data = reader.ReadSkeletonData(mutator.Mutate(json));
        if (data == nullptr)
        {
            EXPECT_FALSE(reader.Error().empty());
            continue;
        }
        ++loaded;
        Exercise(*data);
    }
    // Some mutations hit values only, so the posing path is covered too.
    EXPECT_GT(loaded, 20);
}

} // namespace
} // namespace Skeletal
