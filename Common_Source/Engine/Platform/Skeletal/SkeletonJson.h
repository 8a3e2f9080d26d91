#pragma once

#include "Engine/Platform/Skeletal/SkeletonData.h"

#include <memory>
#include <string>
#include <string_view>

namespace Skeletal
{

class Atlas;

// Reads the editor's JSON skeleton export. Region and mesh attachments take their regions
// from the atlas; positions and sizes are multiplied by the scale.
class SkeletonJson
{
public:
    explicit SkeletonJson(const Atlas* atlas, float scale = 1.0f) : atlas_(atlas), scale_(scale) {}

    // Null on malformed input, with the reason in Error().
    std::unique_ptr<SkeletonData> ReadSkeletonData(std::string_view json);
    // Reads the file through the installed file reader first.
    std::unique_ptr<SkeletonData> ReadSkeletonDataFile(const std::string& path);
    const std::string& Error() const { return error_; }

private:
    const Atlas* atlas_;
    float scale_;
    std::string error_;
};

} // namespace Skeletal
