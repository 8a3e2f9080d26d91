#include "game/map/DescMapDrawable.h"

#include "game/board/NameSortedList.h"
#include "game/values/DescFile.h"

namespace
{

// A name may hold two records, one per icon flag.
NameSortedList<DescMapDrawable> Drawables;

DescMapDrawable* FindExact(const std::string& name, bool icon)
{
    return Drawables.Find(name,
                          [icon](const DescMapDrawable& record) { return record.Icon == icon; });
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
    if (DescMapDrawable* existing = FindExact(record->Name, record->Icon))
    {
        return existing;
    }
    return Drawables.Insert(std::move(record));
}

DescMapDrawable* DescMapDrawable::Find(const std::string& name, bool icon)
{
    return name.empty() ? nullptr : FindExact(name, icon);
}

void DescMapDrawable::Clear()
{
    Drawables.Clear();
}

size_t DescMapDrawable::Count()
{
    return Drawables.Count();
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
