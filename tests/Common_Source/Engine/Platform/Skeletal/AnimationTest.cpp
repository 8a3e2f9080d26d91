/*
 * Applies single animations straight to a skeleton, without an animation state, and compares the
 * pose with values worked out by hand. The first tests use an inline skeleton with one small
 * animation for each kind of timeline, and cover sampling between keys and blending with an
 * existing pose. The later ones use the sample fixture for mesh deformation and for event keys.
 * Apply is given the previous and the current time, and the mix mode decides whether it starts
 * from the setup pose or from the pose the skeleton has.
 */
#include "Engine/Platform/Skeletal/Animation.h"

#include "Engine/Platform/Skeletal/Attachment.h"
#include "Engine/Platform/Skeletal/Skeleton.h"

#include "Common_Source/Engine/Platform/Skeletal/SkeletalTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace Skeletal
{
namespace
{

using SkeletalTest::LoadJson;
using SkeletalTest::ReadFixture;
using SkeletalTest::SampleAtlas;

// Bone "b" has a setup x of 5 and a setup scaleX of 2, so the expected values show that translate
// keys add to the setup pose and scale keys multiply it. The attachment names end in a digit that
// the test reads back as a number.
const char* kTimelines = R"({
  "bones": [ { "name": "root" }, { "name": "b", "parent": "root", "x": 5, "scaleX": 2 } ],
  "slots": [ { "name": "s", "bone": "b", "attachment": "a1" }, { "name": "t", "bone": "b" } ],
  "skins": { "default": { "s": { "a1": { "path": "body" }, "a2": { "path": "body" } } } },
  "animations": {
    "linear": { "bones": { "b": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 80 } ] } } },
    "stepped": { "bones": { "b": { "rotate": [ { "time": 0, "angle": 0, "curve": "stepped" }, { "time": 1, "angle": 80 } ] } } },
    "bezier": { "bones": { "b": { "rotate": [ { "time": 0, "angle": 0, "curve": [ 0.3333333, 0, 0.6666667, 0 ] }, { "time": 1, "angle": 80 } ] } } },
    "easeInOut": { "bones": { "b": { "rotate": [ { "time": 0, "angle": 0, "curve": [ 0.25, 0, 0.75, 1 ] }, { "time": 1, "angle": 80 } ] } } },
    "short": { "bones": { "b": { "rotate": [ { "time": 0, "angle": 170 }, { "time": 1, "angle": -170 } ] } } },
    "translate": { "bones": { "b": { "translate": [ { "time": 1, "x": 0, "y": 0 }, { "time": 2, "x": 10, "y": -20 } ] } } },
    "scale": { "bones": { "b": { "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 1, "x": 3, "y": 0.5 } ] } } },
    "shear": { "bones": { "b": { "shear": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 20, "y": 10 } ] } } },
    "color": { "slots": { "s": { "color": [ { "time": 0, "color": "ffffffff" }, { "time": 1, "color": "00000000" } ] } } },
    "attachment": { "slots": { "s": { "attachment": [ { "time": 0, "name": "a2" }, { "time": 1, "name": null } ] } } },
    "order": { "drawOrder": [ { "time": 0.5, "offsets": [ { "slot": "s", "offset": 1 } ] } ] }
  }
})";

// One sample: the animation is applied at the given time and read picks the single number to
// compare.
struct TimelineCase
{
    const char* animation;
    float time;
    std::function<float(const Skeleton&)> read;
    float expected;
};

float Rotation(const Skeleton& skeleton)
{
    return skeleton.Bones()[1].rotation;
}

TEST(AnimationTest, TimelinesPoseAtChosenTimes)
{
    const auto atlas = SampleAtlas();
    const auto data = LoadJson(atlas.get(), kTimelines);
    ASSERT_NE(data, nullptr);
    // Turns a pointer to a Bone member into a reader of that member on bone 1, so that one table
    // can cover every bone field.
    const auto bone = [](float Bone::*field)
    { return [field](const Skeleton& skeleton) { return skeleton.Bones()[1].*field; }; };
    const auto red = [](const Skeleton& skeleton) { return skeleton.Slots()[0].color.r; };
    const auto alpha = [](const Skeleton& skeleton) { return skeleton.Slots()[0].color.a; };
    const auto shown = [](const Skeleton& skeleton)
    {
        const Attachment* attachment = skeleton.Slots()[0].attachment;
        // "a2" reads as 2 and a slot without an attachment as 0.
        return attachment == nullptr ? 0.0f : static_cast<float>(attachment->Name().back() - '0');
    };
    // Gives the setup index of the slot that is drawn first: 0 for "s" and 1 for "t".
    const auto firstDrawn = [](const Skeleton& skeleton)
    { return static_cast<float>(skeleton.DrawOrder()[0]->data->index); };
    // Linear rotation at 0.25 is 80 * 0.25 = 20, and past the last key it holds 80. Before the
    // first translate key, x is the setup 5; halfway between the keys it is 5 + 5 = 10. Scale at
    // 0.5 is the key value 2 times the setup 2, which gives 4. A stepped key holds until the next
    // key's exact time. From 0.5 on, the draw order moves "s" one place back, so "t" comes first.
    const TimelineCase cases[] = {
        {"linear", 0.25f, Rotation, 20.0f},
        {"linear", 1.5f, Rotation, 80.0f},
        {"stepped", 0.99f, Rotation, 0.0f},
        {"stepped", 1.0f, Rotation, 80.0f},
        // Control x at thirds make x(t) = t, so the eased fraction is t cubed.
        {"bezier", 0.5f, Rotation, 10.0f},
        {"bezier", 0.8f, Rotation, 80.0f * 0.512f},
        {"easeInOut", 0.5f, Rotation, 40.0f},
        // 170 to -170 goes the short way through 180.
        {"short", 0.5f, Rotation, 180.0f},
        {"translate", 0.5f, bone(&Bone::x), 5.0f},
        {"translate", 1.5f, bone(&Bone::x), 10.0f},
        {"translate", 1.5f, bone(&Bone::y), -10.0f},
        {"scale", 0.5f, bone(&Bone::scaleX), 4.0f},
        {"scale", 0.5f, bone(&Bone::scaleY), 0.75f},
        {"shear", 0.5f, bone(&Bone::shearX), 10.0f},
        {"shear", 0.5f, bone(&Bone::shearY), 5.0f},
        {"color", 0.25f, red, 0.75f},
        {"color", 2.0f, alpha, 0.0f},
        {"attachment", 0.5f, shown, 2.0f},
        {"attachment", 1.0f, shown, 0.0f},
        {"order", 0.25f, firstDrawn, 0.0f},
        {"order", 0.75f, firstDrawn, 1.0f},
    };
    for (const TimelineCase& item : cases)
    {
        // A fresh skeleton for each case, so no pose carries over from the one before.
        Skeleton skeleton(*data);
        const Animation* animation = data->FindAnimation(item.animation);
        ASSERT_NE(animation, nullptr) << item.animation;
        // Full weight on the setup pose with no list for events, so the result depends on the time
        // alone.
        animation->Apply(skeleton, -1.0f, item.time, false, nullptr, 1.0f, MixPose::Setup,
                         MixDirection::In);
        const float actual = item.read(skeleton);
        // 180 and -180 degrees are the same direction, so only the size of the angle is compared.
        if (std::string(item.animation) == "short")
        {
            EXPECT_NEAR(std::fabs(actual), item.expected, 1e-3f);
            continue;
        }
        EXPECT_NEAR(actual, item.expected, 2e-3f) << item.animation << " at " << item.time;
    }
}

TEST(AnimationTest, MixingWithAlphaBlendsFromTheCurrentPose)
{
    const auto atlas = SampleAtlas();
    const auto data = LoadJson(atlas.get(), kTimelines);
    Skeleton skeleton(*data);
    skeleton.Bones()[1].rotation = 40.0f;
    data->FindAnimation("linear")->Apply(skeleton, -1.0f, 1.0f, false, nullptr, 0.25f,
                                         MixPose::Current, MixDirection::In);
    // A quarter of the way from the current 40 to the key's 80: 40 + 40 * 0.25 = 50.
    EXPECT_NEAR(Rotation(skeleton), 50.0f, 1e-4f);
    // Before the first key a layered track leaves the bone alone, the first track mixes it
    // towards setup.
    data->FindAnimation("translate")
        ->Apply(skeleton, -1.0f, 0.5f, false, nullptr, 0.5f, MixPose::CurrentLayered,
                MixDirection::In);
    // Moves x away from its setup value of 5, so that leaving it alone and mixing towards setup
    // give different results.
    skeleton.Bones()[1].x = 9.0f;
    data->FindAnimation("translate")
        ->Apply(skeleton, -1.0f, 0.5f, false, nullptr, 0.5f, MixPose::CurrentLayered,
                MixDirection::In);
    EXPECT_FLOAT_EQ(skeleton.Bones()[1].x, 9.0f);
    data->FindAnimation("translate")
        ->Apply(skeleton, -1.0f, 0.5f, false, nullptr, 0.5f, MixPose::Current, MixDirection::In);
    // Half the way from 9 back to the setup 5 is 7.
    EXPECT_FLOAT_EQ(skeleton.Bones()[1].x, 7.0f);
}

TEST(AnimationTest, DeformMovesTheMeshAndItsLinkedCopy)
{
    const auto atlas = SampleAtlas();
    const auto data = LoadJson(atlas.get(), ReadFixture("sample.json"));
    Skeleton skeleton(*data);
    const Animation& walk = *data->FindAnimation("walk");
    Slot& slot = *skeleton.FindSlot("clipped_slot");
    const auto* mesh = static_cast<const VertexAttachment*>(slot.attachment);
    // Room for four vertices as x, y pairs; the mesh must not write more than that.
    float world[8] = {};
    // The same expected numbers serve both skins, so the linked mesh must take the same deform as
    // its source.
    for (const char* skin : {"default", "red"})
    {
        skeleton.SetSkin(skin);
        // Fills the slots again from the chosen skin. The mesh pointer has to be read from the
        // slot after this, since each skin may supply its own attachment.
        skeleton.SetSlotsToSetupPose();
        walk.Apply(skeleton, -1.0f, 0.5f, false, nullptr, 1.0f, MixPose::Setup, MixDirection::In);
        // Has to come before ComputeWorldVertices, which places the vertices by the bones' world
        // transforms.
        skeleton.UpdateWorldTransform();
        mesh = static_cast<const VertexAttachment*>(slot.attachment);
        mesh->ComputeWorldVertices(slot, world);
        // Entries 2 and 3 are the x and y of the second vertex, and entry 4 is the x of the third.
        EXPECT_NEAR(world[2], 0.5f, 1e-4f) << skin;
        EXPECT_NEAR(world[3], 10.5f, 1e-4f) << skin;
        EXPECT_NEAR(world[4], 10.0f, 1e-4f) << skin;
    }
    // A new attachment drops the deform of the old one.
    slot.SetAttachment(nullptr);
    // Offsets made for one mesh must not be left for another, whose vertices may differ in number.
    EXPECT_TRUE(slot.deform.empty());
}

TEST(AnimationTest, EventsFireInTheHalfOpenIntervalAlsoAcrossALoop)
{
    const auto atlas = SampleAtlas();
    const auto data = LoadJson(atlas.get(), ReadFixture("sample.json"));
    Skeleton skeleton(*data);
    const Animation& walk = *data->FindAnimation("walk"); // events at 0.5 and 0.75
    struct Span
    {
        float last;
        float time;
        bool loop;
        std::vector<std::string> expected;
    };
    // The last time is excluded and the current time included, so consecutive frames report a key
    // once: 0.5 fires in the first span and not in the second. Taking a pass as one second, 0.6 to
    // 1.55 meets 0.75 and then 0.5 of the next pass, in that order. 1.8 to 2.6 meets only the key
    // at 2.5. Without looping, nothing fires after the last key.
    const Span spans[] = {
        {-1.0f, 0.5f, false, {"footstep"}},
        {0.5f, 0.75f, false, {"play_sound"}},
        {0.5f, 0.7f, false, {}},
        {0.75f, 5.0f, false, {}},
        {0.6f, 1.55f, true, {"play_sound", "footstep"}},
        {1.8f, 2.6f, true, {"footstep"}},
    };
    for (const Span& span : spans)
    {
        // Holds pointers only, so the names are copied out for the comparison.
        std::vector<const Event*> fired;
        walk.Apply(skeleton, span.last, span.time, span.loop, &fired, 1.0f, MixPose::Setup,
                   MixDirection::In);
        std::vector<std::string> names;
        for (const Event* event : fired)
        {
            names.push_back(event->data->name);
        }
        EXPECT_EQ(names, span.expected) << span.last << " to " << span.time;
    }
}

} // namespace
} // namespace Skeletal
