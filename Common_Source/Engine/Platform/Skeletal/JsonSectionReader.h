#pragma once
// What the section readers of one skeleton file share: the skeleton being built, the atlas and
// load scale, typed getters for JSON members, and the first failure with where it happened.

#include "Engine/Platform/Skeletal/Color.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

namespace Skeletal
{

class Atlas;

class JsonSectionReader
{
public:
    // One file's reading state, handed from section to section.
    struct Shared
    {
        SkeletonData& data;
        const Atlas* atlas = nullptr;
        float scale = 1.0f;
        // Where the reading is, put before a failure's reason.
        std::string context;
        std::string message;
        bool failed = false;
    };

    explicit JsonSectionReader(Shared& shared)
        : data_(&shared.data), atlas_(shared.atlas), scale_(shared.scale), shared_(shared)
    {
    }

    // The member, or null when the value is not an object or lacks it.
    static const Json::Value* Member(const Json::Value& object, const char* key);

    // Records the first failure; later reads go on harmlessly and are discarded.
    void Fail(const std::string& what);
    bool Failed() const { return shared_.failed; }
    void SetContext(std::string context) { shared_.context = std::move(context); }
    void ClearContext() { shared_.context.clear(); }

    // A missing or null member gives the fallback; one of another type fails.
    float Float(const Json::Value& object, const char* key, float fallback);
    int Int(const Json::Value& object, const char* key, int fallback);
    int AsInt(const Json::Value& value, const char* what, int fallback);
    bool Bool(const Json::Value& object, const char* key, bool fallback);
    std::string String(const Json::Value& object, const char* key, const std::string& fallback);
    // "RRGGBBAA", or "RRGGBB" with full alpha; white when missing.
    Color ColorValue(const Json::Value& object, const char* key);
    // An array member; null (and a failure when present with another type) otherwise.
    const Json::Value* Array(const Json::Value& object, const char* key);
    const Json::Value* Object(const Json::Value& object, const char* key);
    // Every element times the factor; false (and a failure) on an element that is no number.
    bool Numbers(const Json::Value& array, std::vector<float>& out, float factor);

protected:
    SkeletonData* const data_;
    const Atlas* const atlas_;
    const float scale_;

private:
    Shared& shared_;
};

} // namespace Skeletal
