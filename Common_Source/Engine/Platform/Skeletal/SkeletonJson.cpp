/*
 * Parses skeleton JSON into a SkeletonData, or returns null with a message in error_.
 * ReadSkeletonDataFile loads the bytes and hands them to ReadSkeletonData, which parses the text
 * and lets ReadSections run one reader per section. Those readers fill the same data object and
 * report failure through the same shared state, so a caller gets either a complete skeleton or
 * none.
 */
#include "Engine/Platform/Skeletal/SkeletonJson.h"

#include "Engine/Platform/Skeletal/AnimationJsonReader.h"
#include "Engine/Platform/Skeletal/BoneJsonReader.h"
#include "Engine/Platform/Skeletal/Hooks.h"
#include "Engine/Platform/Skeletal/JsonSectionReader.h"
#include "Engine/Platform/Skeletal/SkinJsonReader.h"
#include "Engine/Platform/Skeletal/SlotJsonReader.h"

#include <json/json.h>

#include <exception>

namespace Skeletal
{
namespace
{

// Without a header object the data keeps its defaults: an empty version and zero width and height.
void ReadHeader(JsonSectionReader& reader, const Json::Value& root, SkeletonData& data)
{
    const Json::Value* skeleton = reader.Object(root, "skeleton");
    if (skeleton == nullptr)
    {
        return;
    }
    data.version = reader.String(*skeleton, "spine", "");
    data.width = reader.Float(*skeleton, "width", 0.0f);
    data.height = reader.Float(*skeleton, "height", 0.0f);
}

// Each section in the order the later ones name the earlier: bones, slots, skins, events and
// animations. The first failure stops the reading of every section after it.
std::unique_ptr<SkeletonData> ReadSections(const Json::Value& root, const Atlas* atlas, float scale,
                                           std::string& error)
{
    auto data = std::make_unique<SkeletonData>();
    // Every section reader is built on this one object, so a failure in any of them shows up in
    // the single check at the end.
    JsonSectionReader::Shared shared{*data, atlas, scale};
    JsonSectionReader values(shared);
    if (!root.isObject())
    {
        values.Fail("the root is not an object");
    }
    else
    {
        ReadHeader(values, root, *data);
        BoneJsonReader(shared).Read(root);
        SlotJsonReader(shared).Read(root);
        SkinJsonReader(shared).Read(root);
        AnimationJsonReader(shared).Read(root);
    }
    if (shared.failed)
    {
        error = "Invalid skeleton JSON: " + shared.message;
        // Leaving here destroys the partly filled data, so it never reaches the caller.
        return nullptr;
    }
    return data;
}

} // namespace

std::unique_ptr<SkeletonData> SkeletonJson::ReadSkeletonData(std::string_view json)
{
    // Drops the message of an earlier call, which would otherwise remain after a successful read.
    error_.clear();
    Json::CharReaderBuilder builder;
    // Comments in the text need not be kept, since the values are only read and not written back.
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // The reader throws when nesting runs too deep; nothing of it may escape.
    try
    {
        if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors))
        {
            error_ = "Invalid skeleton JSON: " + errors;
            return nullptr;
        }
        // Called inside the try block, so standard exceptions thrown while the sections are read
        // also end up as an error message and null.
        return ReadSections(root, atlas_, scale_, error_);
    }
    catch (const std::exception& failure)
    {
        error_ = std::string("Invalid skeleton JSON: ") + failure.what();
        return nullptr;
    }
}

std::unique_ptr<SkeletonData> SkeletonJson::ReadSkeletonDataFile(const std::string& path)
{
    std::string bytes;
    // An empty file is reported as unreadable instead of being passed on to fail as a JSON syntax
    // error.
    if (!ReadFile(path, bytes) || bytes.empty())
    {
        error_ = "Unable to read skeleton file: " + path;
        return nullptr;
    }
    return ReadSkeletonData(bytes);
}

} // namespace Skeletal
