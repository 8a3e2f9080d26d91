#include "game/map/DescMapDrawable.h"

#include "game/map/NameSortedList.h"
#include "game/shell/DescFile.h"

namespace
{

// Sorted by name, byte-wise; a new record goes before the records of its name.
NameSortedList<DescMapDrawable> Drawables;

auto LowerBound(const std::string& name)
{
    return LowerBoundByName(Drawables, name);
}

// The first record of that name and icon flag, or the end.
auto FindExact(const std::string& name, bool icon)
{
    auto at = LowerBound(name);
    for (; at != Drawables.end() && (*at)->Name == name; ++at)
    {
        if ((*at)->Icon == icon)
        {
            return at;
        }
    }
    return Drawables.end();
}

} // namespace

void DescMapDrawable::LoadAll(const std::string& fileName)
{
    Engine::DescNode document(ReadScrambledText(fileName));
    ForEachBlock(document, "<DescMapDrawable>", [](const Engine::DescNode& block) { Add(block); });
}

DescMapDrawable* DescMapDrawable::Add(const Engine::DescNode& block)
{
    auto record = std::make_unique<DescMapDrawable>();
    record->Read(block);
    // Every record of the name is looked at, not only the first, so the first block read wins.
    const auto existing = FindExact(record->Name, record->Icon);
    if (existing != Drawables.end())
    {
        return existing->get();
    }
    return Drawables.insert(LowerBound(record->Name), std::move(record))->get();
}

DescMapDrawable* DescMapDrawable::Find(const std::string& name, bool icon)
{
    if (name.empty())
    {
        return nullptr;
    }
    const auto at = FindExact(name, icon);
    return at != Drawables.end() ? at->get() : nullptr;
}

void DescMapDrawable::Clear()
{
    NameSortedList<DescMapDrawable>().swap(Drawables);
}

size_t DescMapDrawable::Count()
{
    return Drawables.size();
}

void DescMapDrawable::Read(const Engine::DescNode& block)
{
    block.GetString("Name", Name);
    block.GetBool("Icon", Icon);
    block.GetBool("CompleteFXDeactivate", CompleteFXDeactivate);
    block.GetFloat("IntersceneFXDelay", IntersceneFXDelay);
    block.GetFloat("IntersceneFXFlyTime", IntersceneFXFlyTime);
    block.GetFloat("AnimationDelay", AnimationDelay);
    block.GetBool("InterfaceControl", InterfaceControl);
    block.GetInt("StageForAnimations", StageForAnimations);
    // A single number has no kind, so it leaves the level as it was.
    std::vector<int32_t> level;
    if (block.GetIntList("MapCenterYLevel", level) && level.size() >= 2)
    {
        MapCenterYLevel = LevelId{level[0], level[1]};
    }
    block.GetFloat("ZoomDelay", ZoomDelay);
    block.GetFloat("ZoomScale", ZoomScale);
    block.GetFloat("ZoomInTime", ZoomInTime);
    block.GetFloat("ZoomStayTime", ZoomStayTime);
    block.GetFloat("ZoomOutTime", ZoomOutTime);
}
