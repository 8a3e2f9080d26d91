#pragma once
// Reads the "slots" section of a skeleton file: each slot's bone, setup colour, setup attachment
// and blend mode, in draw order.

#include "Engine/Platform/Skeletal/JsonSectionReader.h"

#include <string>

namespace Skeletal
{

class SlotJsonReader : public JsonSectionReader
{
public:
    using JsonSectionReader::JsonSectionReader;

    // Needs the bones read.
    void Read(const Json::Value& root);

private:
    BlendMode ReadBlendMode(const std::string& name);
};

} // namespace Skeletal
