// Feeds arbitrary bytes to the skeleton atlas and JSON readers; whatever loads is posed, played
// through every animation and turned into draw lists.
// Fuzz seeds: tests/fixtures/skeletal data:*.json data:*.atlas

#include "Engine/Platform/Skeletal/Animation.h"
#include "Engine/Platform/Skeletal/AnimationState.h"
#include "Engine/Platform/Skeletal/AnimationStateData.h"
#include "Engine/Platform/Skeletal/Atlas.h"
#include "Engine/Platform/Skeletal/Skeleton.h"
#include "Engine/Platform/Skeletal/SkeletonDrawList.h"
#include "Engine/Platform/Skeletal/SkeletonJson.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace
{

// Regions for skeletons of the seed corpus, so their attachments resolve.
std::unique_ptr<Skeletal::Atlas> FixedAtlas()
{
    // The page header has to come first, as the regions appended below it belong to that page.
    std::string text = "\npage.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\n"
                       "repeat: none\n";
    for (const char* name :
         {"body", "head", "head_red", "glow", "panel", "red", "green", "blue", "skin",
          "loading_ring", "loading_dot", "element1", "element_glow", "element_bomb", "scene_panel"})
    {
        // The regions all share the 16 by 16 square at 0, 0 of the page and differ only in name,
        // which is what an attachment is resolved by.
        text += std::string(name) + "\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n"
                                    "  orig: 16, 16\n  offset: 0, 0\n  index: -1\n";
    }
    std::string error;
    return Skeletal::Atlas::Parse(text, "", error, {});
}

// One skeleton and one animation state serve all the animations, so each starts from the pose and
// track its predecessor left.
void Play(const Skeletal::SkeletonData& data)
{
    Skeletal::Skeleton skeleton(data);
    Skeletal::AnimationStateData stateData(data);
    Skeletal::AnimationState state(stateData);
    Skeletal::SkeletonDrawList draw;
    // The skins are put on in turn, and the last one stays on for the animations below.
    for (const auto& skin : data.skins)
    {
        skeleton.SetSkin(skin.get());
    }
    for (const auto& animation : data.animations)
    {
        state.SetAnimation(0, animation.get(), true);
        // Queued behind the looping entry just set, so the steps can also cross from one entry of
        // the track to the next.
        state.AddAnimation(0, animation.get(), false, 0.0f);
        // The zero step poses the animation before any time has passed; the track time then
        // reaches 0.05, 0.45 and 2.15.
        for (float step : {0.0f, 0.05f, 0.4f, 1.7f})
        {
            // The order matters: the time advances, the pose is written to the skeleton, world
            // transforms are derived from it, and the draw list reads those.
            state.Update(step);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
            draw.Build(skeleton);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and kept for later ones, since it does not depend on the data.
    static const std::unique_ptr<Skeletal::Atlas> fixed = FixedAtlas();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    // The same bytes are tried as both formats. This atlas is only parsed; the JSON below resolves
    // against the fixed one.
    const std::unique_ptr<Skeletal::Atlas> atlas = Skeletal::Atlas::Parse(text, "", error, {});
    for (float scale : {1.0f, 0.5f})
    {
        Skeletal::SkeletonJson reader(fixed.get(), scale);
        if (auto skeleton = reader.ReadSkeletonData(text))
        {
            Play(*skeleton);
        }
    }
    return 0;
}
