#pragma once
// Reads the "bones" section of a skeleton file: each bone's setup pose and inherit mode, parents
// named before their children.

#include "Engine/Platform/Skeletal/JsonSectionReader.h"

#include <string>

namespace Skeletal
{

class BoneJsonReader : public JsonSectionReader
{
public:
    using JsonSectionReader::JsonSectionReader;

    void Read(const Json::Value& root);

private:
    TransformMode ReadTransformMode(const std::string& name);
};

} // namespace Skeletal
