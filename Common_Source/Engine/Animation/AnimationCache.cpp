/*
 * Keeps the skeleton instances and their atlases in two vectors sorted by name, so a lookup is a
 * binary search and clones of one name lie side by side. Loading a list makes each atlas before
 * the skeleton that looks it up, and picks one of three scales from the name. Acquire then hands
 * out an idle instance or clones one, and UpdateAll moves the playing ones forward. Instances
 * point at atlases without owning them, so they have to be deleted first.
 */
#include "Engine/Animation/AnimationCache.h"

#include "Engine/Animation/SpineAnimation.h"
#include "Engine/Animation/SpineAtlas.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/FrameTime.h"
#include "Engine/Platform/Skeletal/Animation.h"
#include "Engine/Platform/Skeletal/SkeletonData.h"
#include "Engine/Platform/Termination.h"
#include "Engine/Render/Graphics.h"

#include <algorithm>
#include <map>

namespace Engine
{
namespace
{

const std::string kScenePrefix = "scene_";

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Full-screen skeletons that follow the screen size rather than the cell size.
bool IsScreenScaled(const std::string& name)
{
    return Contains(name, "comics_") || Contains(name, "_decals") || Contains(name, "characters") ||
           Contains(name, "_clouds");
}

// Names separated by commas or blanks; the braces round a written list are not names.
std::vector<std::string> NameList(const DescNode& node, const char* key)
{
    std::vector<std::string> items;
    node.GetStringList(key, items);
    std::erase_if(items, [](const std::string& item)
                  { return item.empty() || item == "{" || item == "}"; });
    return items;
}

// Gives the first entry whose name is not below the given one: the start of a run of equal names,
// or the place to insert. It reads the names of the entries it meets, so the list must be sorted
// and hold no null pointer.
template <typename List> auto LowerBound(List& list, const std::string& name)
{
    return std::lower_bound(list.begin(), list.end(), name,
                            [](const auto& item, const std::string& key)
                            { return item->name < key; });
}

} // namespace

std::vector<std::unique_ptr<SpineAnimation>> AnimationCache::Instances;
std::vector<std::unique_ptr<SpineAtlas>> AnimationCache::Atlases;
std::string AnimationCache::BasePath;

// Only the first occurrence counts: "map_v" has "_v" at 3, and 3 + 2 is its length 5, so it
// matches; "a_v_v" has it at 1, and 1 + 2 is not 5.
bool AnimationCache::EndsWithSuffix(const std::string& name, const std::string& suffix)
{
    const size_t at = name.find(suffix);
    return at != std::string::npos && at + suffix.size() == name.size();
}

void AnimationCache::LoadList(float scaleA, float scaleB, const std::string& file, float scaleC)
{
    std::string text;
    if (!FileSystem::ReadText(file, text, true) || text.empty())
    {
        return;
    }
    FlattenWhitespace(text);
    const DescNode node(text);
    CreateAll(scaleA, NameList(node, "Animations"), NameList(node, "Atlases"), scaleB, scaleC);
}

void AnimationCache::CreateAll(float scaleA, const std::vector<std::string>& animations,
                               const std::vector<std::string>& atlases, float scaleB, float scaleC)
{
    for (size_t i = 0; i < animations.size(); ++i)
    {
        // The program is ending: the skeletons not read yet are not needed.
        if (Termination::Requested())
        {
            return;
        }
        // A list shorter than the animations leaves the rest without atlas.
        const std::string atlasName = i < atlases.size() ? atlases[i] : std::string();
        // Several skeletons may name one atlas; it is made once. It has to be listed before the
        // skeleton, whose constructor looks it up by name.
        if (!atlasName.empty() && FindAtlas(atlasName) == nullptr)
        {
            Atlases.insert(LowerBound(Atlases, atlasName), std::make_unique<SpineAtlas>(atlasName));
        }
        CreateByScaleRule(scaleA, animations[i], atlasName, scaleB, scaleC);
    }
}

// "scene_a" becomes "scene_a_v" at scaleB and "scene_a_h" at scaleC; a name that has its
// orientation, or is no scene, gives one instance. Names already present are left alone, so a list
// can be loaded twice.
void AnimationCache::CreateByScaleRule(float scaleA, const std::string& name,
                                       const std::string& atlasName, float scaleB, float scaleC)
{
    const bool scene = Contains(name, kScenePrefix.c_str());
    if (scene && !EndsWithSuffix(name, "_v") && !EndsWithSuffix(name, "_h"))
    {
        // Both orientations from one file.
        GetOrCreate(scaleB, name, atlasName, "_v");
        GetOrCreate(scaleC, name, atlasName, "_h");
        return;
    }
    if (FindFirst(name) != nullptr)
    {
        return;
    }
    Insert(
        std::make_unique<SpineAnimation>(ScaleOf(name, scaleA, scaleB, scaleC), name, atlasName));
}

// The scene test comes first: "scene_characters_h" gets scaleC, although "characters" alone would
// give scaleB.
float AnimationCache::ScaleOf(const std::string& name, float scaleA, float scaleB, float scaleC)
{
    if (Contains(name, kScenePrefix.c_str()))
    {
        return EndsWithSuffix(name, "_v") ? scaleB : scaleC;
    }
    return IsScreenScaled(name) ? scaleB : scaleA;
}

void AnimationCache::Rescale(float scaleA, float scaleB, float scaleC)
{
    // Clones share their data: it is read again once, and each of them posed again.
    std::map<const Skeletal::SkeletonData*, bool> taken;
    for (const auto& instance : Instances)
    {
        const float scale = ScaleOf(instance->name, scaleA, scaleB, scaleC);
        const Skeletal::SkeletonData* data = instance->GetSkeletonData().get();
        if (data == nullptr || instance->SkeletonScale() == scale)
        {
            continue;
        }
        // The data object is overwritten in place, so its address stays a valid key. False marks a
        // failed read: the clones then keep their old scale and the file is not tried again in
        // this pass.
        const auto done = taken.find(data);
        if (done != taken.end())
        {
            if (done->second)
            {
                instance->PoseAgain(scale);
            }
            continue;
        }
        const std::unique_ptr<Skeletal::SkeletonData> fresh = instance->ReadSkeletonAt(scale);
        taken[data] = fresh != nullptr && instance->TakeScaledSkeleton(*fresh, scale);
    }
}

SpineAnimation* AnimationCache::GetOrCreate(float scale, const std::string& name,
                                            const std::string& atlasName, const std::string& suffix)
{
    const std::string fullName = name + suffix;
    if (SpineAnimation* existing = FindFirst(fullName))
    {
        return existing;
    }
    std::unique_ptr<SpineAnimation> instance;
    // The plain-named instance is taken over at the scale it already has. It leaves the list
    // first, because a rename in place would break the sort order and the moved-from null pointer
    // would break the next search.
    const auto plain = LowerBound(Instances, name);
    if (plain != Instances.end() && (*plain)->name == name)
    {
        instance = std::move(*plain);
        Instances.erase(plain);
    }
    else
    {
        instance = std::make_unique<SpineAnimation>(scale, name, atlasName);
    }
    instance->name = fullName;
    return Insert(std::move(instance));
}

// Nothing marks the returned instance as taken: until the caller plays it or clears reusable, the
// next call for the name may return the same one.
SpineAnimation* AnimationCache::Acquire(const std::string& requested)
{
    if (requested.empty())
    {
        return nullptr;
    }
    std::string name = requested;
    if (Contains(name, kScenePrefix.c_str()) && !EndsWithSuffix(name, "_v") &&
        !EndsWithSuffix(name, "_h"))
    {
        name += Graphics::ScreenHeight > Graphics::ScreenWidth ? "_v" : "_h";
    }
    auto it = LowerBound(Instances, name);
    if (it == Instances.end() || (*it)->name != name)
    {
        return nullptr;
    }
    SpineAnimation* first = it->get();
    SpineAnimation* result = nullptr;
    for (; it != Instances.end() && (*it)->name == name; ++it)
    {
        if (!(*it)->playing && (*it)->reusable)
        {
            result = it->get();
            break;
        }
    }
    if (result == nullptr)
    {
        result = Clone(*first);
    }
    result->Reset();
    return result;
}

// The clone goes in front of its namesakes, so FindFirst returns the newest one. List entries
// shift, yet pointers to instances stay valid.
SpineAnimation* AnimationCache::Clone(const SpineAnimation& instance)
{
    return Insert(SpineAnimation::Clone(instance));
}

void AnimationCache::UpdateAll()
{
    // Instances made while the others advance wait for the next frame.
    std::vector<SpineAnimation*> walk;
    // Plain pointers survive growth of the list but not deletion, so nothing called from Advance
    // may delete instances.
    walk.reserve(Instances.size());
    for (const auto& instance : Instances)
    {
        walk.push_back(instance.get());
    }
    for (SpineAnimation* instance : walk)
    {
        if (instance->playing)
        {
            instance->Advance(instance->timeScale * FrameDeltaMs / 1000.0f);
        }
    }
}

float AnimationCache::GetDuration(const std::string& instanceName, const std::string& animationName)
{
    const SpineAnimation* instance = FindFirst(instanceName);
    if (instance == nullptr || instance->GetSkeletonData() == nullptr ||
        instance->timeScale == 0.0f)
    {
        return 0.0f;
    }
    const Skeletal::Animation* animation =
        instance->GetSkeletonData()->FindAnimation(animationName);
    // 2 s at time scale 0.5 gives 2 * 1000 / 0.5 = 4000 ms; a zero time scale has returned 0 above
    // instead of dividing.
    return animation != nullptr ? animation->Duration() * 1000.0f / instance->timeScale : 0.0f;
}

SpineAtlas* AnimationCache::FindAtlas(const std::string& name)
{
    const auto it = LowerBound(Atlases, name);
    return it != Atlases.end() && (*it)->name == name ? it->get() : nullptr;
}

void AnimationCache::DeleteAll()
{
    Instances.clear();
}

void AnimationCache::DeleteAtlases()
{
    // Disposing a runtime atlas frees its page textures through the page hook.
    Atlases.clear();
}

// Swapping with empty temporaries also gives back the vectors' storage, which clear would keep.
// Instances go first, as they point at the atlases.
void AnimationCache::Shutdown()
{
    std::vector<std::unique_ptr<SpineAnimation>>().swap(Instances);
    std::vector<std::unique_ptr<SpineAtlas>>().swap(Atlases);
    std::string().swap(BasePath);
}

SpineAnimation* AnimationCache::Insert(std::unique_ptr<SpineAnimation> instance)
{
    // Taken before the move, as the name is still needed to find the place. The name must be final
    // here, since the order depends on it.
    SpineAnimation* raw = instance.get();
    Instances.insert(LowerBound(Instances, raw->name), std::move(instance));
    return raw;
}

SpineAnimation* AnimationCache::FindFirst(const std::string& name)
{
    const auto it = LowerBound(Instances, name);
    return it != Instances.end() && (*it)->name == name ? it->get() : nullptr;
}

} // namespace Engine
