#pragma once
// Helpers of the skeletal runtime's tests: fixture files, the sample atlas, JSON loading and
// near-equality checks.

#include "Engine/Platform/Skeletal/Atlas.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"
#include "Engine/Platform/Skeletal/SkeletonJson.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace SkeletalTest
{

inline std::string ReadFixture(const std::string& name)
{
    return Engine::Testing::ReadFixture("skeletal/" + name);
}

// The sample atlas without texture hooks.
inline std::unique_ptr<Skeletal::Atlas> SampleAtlas()
{
    std::string error;
    auto atlas = Skeletal::Atlas::Parse(ReadFixture("sample.atlas"), "", error, {});
    EXPECT_NE(atlas, nullptr) << error;
    return atlas;
}

// Skeleton data from JSON text over the sample atlas; fails the test when it does not load.
inline std::unique_ptr<Skeletal::SkeletonData> LoadJson(const Skeletal::Atlas* atlas,
                                                        const std::string& json, float scale = 1.0f)
{
    Skeletal::SkeletonJson reader(atlas, scale);
    auto data = reader.ReadSkeletonData(json);
    EXPECT_NE(data, nullptr) << reader.Error();
    return data;
}

template <typename Actual, typename Expected>
void ExpectNear(const Actual& actual, const Expected& expected, float tolerance = 1e-4f)
{
    ASSERT_EQ(std::size(actual), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "at " << i;
    }
}

} // namespace SkeletalTest
