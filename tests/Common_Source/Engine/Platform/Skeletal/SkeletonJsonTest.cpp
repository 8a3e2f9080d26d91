/*
 * Reads skeleton JSON and checks the resulting data, from the sample fixture through scaling and
 * broken input to reading by file name. The reader resolves names to pointers or indices while it
 * loads, so bones, slots, skins and atlas regions refer to each other directly afterwards.
 * Malformed input gives a null result and a message in Error() instead of an exception. Tests that
 * need attachment images keep the atlas alive beside the data, because attachments point into it.
 */
#include "Engine/Platform/Skeletal/SkeletonJson.h"

#include "Engine/Platform/Skeletal/Hooks.h"
#include "Engine/Platform/Skeletal/MeshAttachment.h"
#include "Engine/Platform/Skeletal/RegionAttachment.h"
#include "Engine/Platform/Skeletal/SkeletonTimelines.h"

#include "Common_Source/Engine/Platform/Skeletal/SkeletalTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Skeletal
{
namespace
{

using SkeletalTest::LoadJson;
using SkeletalTest::ReadFixture;
using SkeletalTest::SampleAtlas;

// Goes from skin name and slot name to the attachment; a skin stores its entries by slot index and
// attachment name. The skin must exist, as the result of FindSkin is dereferenced unchecked. The
// data keeps ownership of what is returned.
const Attachment* Find(const SkeletonData& data, const char* skin, const char* slot,
                       const char* name)
{
    return data.FindSkin(skin)->GetAttachment(data.FindSlotIndex(slot), name);
}

TEST(SkeletonJsonTest, ReadsEveryPartOfTheSample)
{
    const auto atlas = SampleAtlas();
    const auto data = LoadJson(atlas.get(), ReadFixture("sample.json"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->version, "3.6.53");
    EXPECT_FLOAT_EQ(data->width, 64.0f);

    ASSERT_EQ(data->bones.size(), 3u);
    // The parent is a pointer to the bone object held by the same data, not a copy or an index.
    EXPECT_EQ(data->bones[2]->parent, data->bones[1].get());
    EXPECT_EQ(data->bones[2]->transformMode, TransformMode::NoScale);
    EXPECT_FLOAT_EQ(data->bones[1]->rotation, 90.0f);

    ASSERT_EQ(data->slots.size(), 8u);
    const SlotData& head = *data->FindSlot("head_slot");
    EXPECT_EQ(head.blendMode, BlendMode::Additive);
    EXPECT_FLOAT_EQ(head.color.r, 1.0f);
    EXPECT_FLOAT_EQ(head.color.g, 0.0f);
    // Colour bytes are divided by 255, so an alpha byte of 128 becomes about 0.502 and not exactly
    // one half.
    EXPECT_NEAR(head.color.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(head.attachmentName, "head");
    EXPECT_EQ(data->FindSlot("clipped_slot")->blendMode, BlendMode::Screen);
    EXPECT_EQ(data->FindSlot("box_slot")->blendMode, BlendMode::Multiply);

    ASSERT_EQ(data->skins.size(), 2u);
    ASSERT_NE(data->defaultSkin, nullptr);
    EXPECT_EQ(data->defaultSkin->Name(), "default");

    const auto* region =
        dynamic_cast<const RegionAttachment*>(Find(*data, "default", "head_slot", "head"));
    ASSERT_NE(region, nullptr);
    // Compared by address: the attachment refers to the atlas's own region, so the atlas must
    // outlive the data.
    EXPECT_EQ(region->region, atlas->FindRegion("head"));
    EXPECT_NEAR(region->color.a, 128.0f / 255.0f, 1e-6);
    const auto* redHead =
        dynamic_cast<const RegionAttachment*>(Find(*data, "red", "head_slot", "head"));
    ASSERT_NE(redHead, nullptr);
    // The name is the key for lookups and stays "head" in both skins, while the path picks the
    // image. That is how a skin swaps the picture without changing the slot.
    EXPECT_EQ(redHead->path, "head_red");

    // More vertex numbers than UVs: weighted.
    const auto* weighted =
        dynamic_cast<const MeshAttachment*>(Find(*data, "default", "mesh_slot", "weighted"));
    ASSERT_NE(weighted, nullptr);
    // Per vertex the list holds a bone count and then that many bone indices: vertex 0 has one
    // bone (0), vertex 1 has two (0 and 1), vertex 2 has one (1).
    EXPECT_EQ(weighted->bones, (std::vector<int>{1, 0, 2, 0, 1, 1, 1}));
    // The four bone influences take three numbers each, x, y and weight, which makes 12.
    EXPECT_EQ(weighted->vertices.size(), 12u);
    // Counts the numbers that come out, not the influences: 3 vertices x 2 coordinates.
    EXPECT_EQ(weighted->worldVerticesLength, 6);
    const auto* plain =
        dynamic_cast<const MeshAttachment*>(Find(*data, "default", "clipped_slot", "plainmesh"));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->bones.empty());
    EXPECT_EQ(plain->triangles, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
    // Measured in numbers as well: the 4 corners of the quad x 2.
    EXPECT_EQ(plain->hullLength, 8);

    // The linked mesh takes its parent's geometry and maps it into its own region.
    const auto* linked =
        dynamic_cast<const MeshAttachment*>(Find(*data, "red", "clipped_slot", "plainmesh"));
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->parentMesh, plain);
    EXPECT_EQ(linked->vertices, plain->vertices);
    EXPECT_EQ(linked->triangles, plain->triangles);
    EXPECT_EQ(linked->region, atlas->FindRegion("glow"));
    // Index 1 is the v of the first vertex. The same corner lands at 1.0 in the linked mesh's
    // region and at 10/32 in its parent's, so the UVs are computed per mesh although the geometry
    // is shared.
    EXPECT_FLOAT_EQ(linked->uvs[1], 1.0f);
    EXPECT_FLOAT_EQ(plain->uvs[1], 10.0f / 32.0f);
    // Deform keys made for the parent mesh have to move the linked mesh too, which works because
    // both have the same vertices.
    EXPECT_TRUE(linked->AppliesDeform(plain));
    EXPECT_FLOAT_EQ(linked->color.r, 0.0f);

    const auto* clip =
        dynamic_cast<const ClippingAttachment*>(Find(*data, "default", "clip_slot", "clip"));
    ASSERT_NE(clip, nullptr);
    // The end slot is stored as a pointer to the slot data, so it compares equal to the result of
    // a lookup by name.
    EXPECT_EQ(clip->endSlot, data->FindSlot("clipped_slot"));
    EXPECT_EQ(clip->worldVerticesLength, 6);
    EXPECT_EQ(Find(*data, "default", "box_slot", "box")->Type(), AttachmentType::BoundingBox);
    EXPECT_EQ(Find(*data, "default", "path_slot", "track")->Type(), AttachmentType::Path);
    EXPECT_EQ(Find(*data, "default", "point_slot", "tip")->Type(), AttachmentType::Point);

    ASSERT_EQ(data->events.size(), 2u);
    const EventData* footstep = data->FindEvent("footstep");
    ASSERT_NE(footstep, nullptr);
    EXPECT_EQ(footstep->intValue, 1);
    EXPECT_FLOAT_EQ(footstep->floatValue, 0.5f);
    EXPECT_EQ(footstep->stringValue, "step");

    const Animation* walk = data->FindAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->Duration(), 1.0f);
    // rotate, translate, colour, attachment, deform, lower-case draw order, events
    EXPECT_EQ(walk->Timelines().size(), 7u);
    // Searched for by type, so the check does not depend on where the reader puts the event
    // timeline among the others.
    const EventTimeline* events = nullptr;
    for (const auto& timeline : walk->Timelines())
    {
        if (const auto* found = dynamic_cast<const EventTimeline*>(timeline.get()))
        {
            events = found;
        }
    }
    ASSERT_NE(events, nullptr);
    // The first key has the same string as the event's own data, the second a different one, so a
    // key's values are held separately from the event's.
    EXPECT_EQ(events->events[0].stringValue, "step");
    EXPECT_EQ(events->events[1].stringValue, "thud");
    const Animation* still = data->FindAnimation("still");
    ASSERT_NE(still, nullptr);
    EXPECT_FLOAT_EQ(still->Duration(), 0.0f);
    // Lookups by name are case-sensitive.
    EXPECT_EQ(data->FindAnimation("Walk"), nullptr);
}

// Loads at half scale. Positions, lengths and sizes halve, such as a bone x of 10 to 5 and a
// region width of 20 to 10, while scale factors and UVs must come out as in the file. Scaling
// those as well would shrink the pose twice or shift the image on its page.
TEST(SkeletonJsonTest, ScaleAppliesToLengthsButNotToFactors)
{
    const auto atlas = SampleAtlas();
    const auto data = LoadJson(atlas.get(), ReadFixture("sample.json"), 0.5f);
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->bones[1]->x, 5.0f);
    EXPECT_FLOAT_EQ(data->bones[2]->length, 6.0f);
    EXPECT_FLOAT_EQ(data->bones[2]->scaleX, 2.0f);
    const auto* plain =
        dynamic_cast<const MeshAttachment*>(Find(*data, "default", "clipped_slot", "plainmesh"));
    EXPECT_FLOAT_EQ(plain->vertices[3], 5.0f);
    EXPECT_FLOAT_EQ(plain->uvs[1], 10.0f / 32.0f);
    const auto* region =
        dynamic_cast<const RegionAttachment*>(Find(*data, "default", "head_slot", "head"));
    EXPECT_FLOAT_EQ(region->x, 1.0f);
    EXPECT_FLOAT_EQ(region->width, 10.0f);
}

// One broken input; what labels the case when a check fails. The json is a std::string because
// many cases are joined together from shared pieces.
struct BadJson
{
    const char* what;
    std::string json;
};

TEST(SkeletonJsonTest, MalformedInputIsAnErrorNotACrash)
{
    const std::string sample = ReadFixture("sample.json");
    // This piece and the next end in a comma, so a case must add another member after them to stay
    // well-formed JSON.
    const std::string bones = R"("bones": [ { "name": "root" } ], )";
    const std::string slot = R"("slots": [ { "name": "s", "bone": "root" } ], )";
    // Most cases are well-formed JSON with one wrong value, placed after valid bones and slots so
    // that the reader gets as far as that value. Three vertices allow indices 0 to 2, so triangle
    // index 3 is out of range. Five vertex numbers for two UV numbers mean a weighted mesh, whose
    // bone 4 does not exist beside a single root. In the last case two deform values starting at
    // offset 1 need 3 numbers, but the mesh has 2.
    const BadJson cases[] = {
        {"truncated", sample.substr(0, sample.size() / 2)},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"deep nesting", std::string(5000, '[') + std::string(5000, ']')},
        {"bones not an array", R"({ "bones": { "name": "root" } })"},
        {"bone name not a string", R"({ "bones": [ { "name": 7 } ] })"},
        {"unknown parent", R"({ "bones": [ { "name": "a", "parent": "b" } ] })"},
        {"x not a number", R"({ "bones": [ { "name": "a", "x": "left" } ] })"},
        {"unknown transform", R"({ "bones": [ { "name": "a", "transform": "sideways" } ] })"},
        {"slot without bone", "{" + bones + R"("slots": [ { "name": "s", "bone": "nope" } ] })"},
        {"bad colour",
         "{" + bones + R"("slots": [ { "name": "s", "bone": "root", "color": "zz" } ] })"},
        {"unknown blend",
         "{" + bones + R"("slots": [ { "name": "s", "bone": "root", "blend": "burn" } ] })"},
        {"skins an array", "{" + bones + slot + R"("skins": [ ] })"},
        {"skin slot unknown", "{" + bones + slot + R"("skins": { "default": { "x": { } } } })"},
        {"region not in atlas",
         "{" + bones + slot + R"("skins": { "default": { "s": { "nothing": { } } } } })"},
        {"unknown attachment type",
         "{" + bones + slot +
             R"("skins": { "default": { "s": { "a": { "type": "hologram" } } } } })"},
        {"triangle out of range",
         "{" + bones + slot +
             R"("skins": { "default": { "s": { "body": { "type": "mesh", "uvs": [0,0,1,0,1,1], "triangles": [0,1,3], "vertices": [0,0,1,0,1,1] } } } } })"},
        {"weighted bone out of range",
         "{" + bones + slot +
             R"("skins": { "default": { "s": { "body": { "type": "mesh", "uvs": [0,0], "triangles": [], "vertices": [1, 4, 0, 0, 1] } } } } })"},
        {"weighted count too short",
         "{" + bones + slot +
             R"("skins": { "default": { "s": { "body": { "type": "mesh", "uvs": [0,0,1,1], "triangles": [], "vertices": [1, 0, 0, 0, 1] } } } } })"},
        {"linked mesh without parent mesh",
         "{" + bones + slot +
             R"("skins": { "default": { "s": { "l": { "type": "linkedmesh", "path": "body", "parent": "none" } } } } })"},
        {"animation bone unknown",
         "{" + bones +
             R"("animations": { "a": { "bones": { "x": { "rotate": [ { "time": 0 } ] } } } } })"},
        {"keys out of order",
         "{" + bones +
             R"("animations": { "a": { "bones": { "root": { "rotate": [ { "time": 1 }, { "time": 0 } ] } } } } })"},
        {"bad curve",
         "{" + bones +
             R"("animations": { "a": { "bones": { "root": { "rotate": [ { "time": 0, "curve": [1, 2] } ] } } } } })"},
        {"unknown curve name",
         "{" + bones +
             R"("animations": { "a": { "bones": { "root": { "rotate": [ { "time": 0, "curve": "wobbly" } ] } } } } })"},
        {"event unknown",
         "{" + bones + R"("animations": { "a": { "events": [ { "time": 0, "name": "x" } ] } } })"},
        {"draw order offset out of range",
         "{" + bones + slot +
             R"("animations": { "a": { "drawOrder": [ { "time": 0, "offsets": [ { "slot": "s", "offset": 3 } ] } ] } } })"},
        {"deform offset out of range",
         "{" + bones + slot +
             R"("skins": { "default": { "s": { "m": { "type": "mesh", "path": "body", "uvs": [0,0], "triangles": [], "vertices": [0,0] } } } }, "animations": { "a": { "deform": { "default": { "s": { "m": [ { "time": 0, "offset": 1, "vertices": [1, 1] } ] } } } } } })"},
    };
    const auto atlas = SampleAtlas();
    for (const BadJson& bad : cases)
    {
        // A new reader per case, so that an error left by one case cannot satisfy the check of the
        // next.
        SkeletonJson reader(atlas.get());
        EXPECT_EQ(reader.ReadSkeletonData(bad.json), nullptr) << bad.what;
        // rfind with position 0 tests for a prefix: it returns 0 when the message starts with the
        // text and npos otherwise. The rest of the message is free to change.
        EXPECT_EQ(reader.Error().rfind("Invalid skeleton JSON: ", 0), 0u)
            << bad.what << ": " << reader.Error();
    }
}

// Files with members the reader does not know must still load. No atlas is needed here because
// there are no skins, and so no images to find.
TEST(SkeletonJsonTest, UnknownKeysAreIgnoredAndBothDrawOrderSpellingsRead)
{
    const std::string json = R"({
        "bones": [ { "name": "root", "color": "ff0000ff", "future": [1] } ],
        "slots": [ { "name": "a", "bone": "root", "dark": "000000" },
                   { "name": "b", "bone": "root" } ],
        "somethingNew": { "x": 1 },
        "animations": { "up": { "drawOrder": [ { "time": 0, "offsets": [ { "slot": "a", "offset": 1 } ] } ] },
                        "low": { "draworder": [ { "time": 0 } ], "paths": { "p": {} } } } })";
    const auto data = LoadJson(nullptr, json);
    ASSERT_NE(data, nullptr);
    const auto& up = *data->FindAnimation("up")->Timelines()[0];
    const auto* order = dynamic_cast<const DrawOrderTimeline*>(&up);
    ASSERT_NE(order, nullptr);
    // Slot a moves from position 0 to 1 and b fills the gap. The list holds the slot index for
    // each draw position, so b (1) comes before a (0).
    EXPECT_EQ(*order->drawOrders[0], (std::vector<int>{1, 0}));
    const auto* low =
        dynamic_cast<const DrawOrderTimeline*>(data->FindAnimation("low")->Timelines()[0].get());
    ASSERT_NE(low, nullptr);
    // A key without offsets holds no list at all, which keeps it distinct from a key that spells
    // out an order.
    EXPECT_FALSE(low->drawOrders[0].has_value());
}

TEST(SkeletonJsonTest, ReadsFilesThroughTheFileHook)
{
    std::string asked;
    // The hook is set through a free function and outlives the reader. It captures a local by
    // reference, so it has to be removed before the test returns.
    SetFileReader(
        [&](const std::string& path, std::string& bytes)
        {
            asked = path;
            if (path != "skeletons/still.json")
            {
                return false;
            }
            bytes = R"({ "bones": [ { "name": "root" } ] })";
            return true;
        });
    SkeletonJson reader(nullptr);
    const auto data = reader.ReadSkeletonDataFile("skeletons/still.json");
    // Has to stay an EXPECT: an ASSERT would leave the test here and skip the call that removes
    // the hook.
    EXPECT_NE(data, nullptr) << reader.Error();
    EXPECT_EQ(reader.ReadSkeletonDataFile("skeletons/gone.json"), nullptr);
    // A file that cannot be read has its own message with the path, distinct from the one for
    // malformed JSON.
    EXPECT_EQ(reader.Error(), "Unable to read skeleton file: skeletons/gone.json");
    EXPECT_EQ(asked, "skeletons/gone.json");
    SetFileReader(nullptr);
    // The same path loaded a moment ago, so a null result shows that the hook is really gone.
    EXPECT_EQ(reader.ReadSkeletonDataFile("skeletons/still.json"), nullptr);
}

} // namespace
} // namespace Skeletal
