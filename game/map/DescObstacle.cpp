/*
 * Holds the obstacle descriptions in one list sorted by name. LoadAll feeds each block to Add,
 * which reads it and inserts it at its sorted place, and Find searches the same order.
 */
#include "game/map/DescObstacle.h"

#include "game/map/NameSortedList.h"
#include "game/shell/DescFile.h"

namespace
{

// Sorted by name, byte-wise, so a description is found by binary search.
NameSortedList<DescObstacle> Obstacles;

auto LowerBound(const std::string& name)
{
    return LowerBoundByName(Obstacles, name);
}

} // namespace

void DescObstacle::LoadAll(const std::string& fileName)
{
    Engine::DescNode document(ReadScrambledText(fileName));
    ForEachBlock(document, "<DescObstacle>", [](const Engine::DescNode& block) { Add(block); });
}

DescObstacle* DescObstacle::Add(const Engine::DescNode& block)
{
    auto record = std::make_unique<DescObstacle>();
    record->Read(block);
    const auto at = LowerBound(record->Name);
    if (at != Obstacles.end() && (*at)->Name == record->Name)
    {
        // The first block of a name wins; the later record is dropped with its unique_ptr.
        return at->get();
    }
    // Inserting at the lower bound keeps the order that the next search relies on.
    return Obstacles.insert(at, std::move(record))->get();
}

DescObstacle* DescObstacle::Find(const std::string& name)
{
    if (name.empty())
    {
        return nullptr;
    }
    const auto at = LowerBound(name);
    return at != Obstacles.end() && (*at)->Name == name ? at->get() : nullptr;
}

void DescObstacle::Clear()
{
    // The temporary takes the records and deletes them, so pointers got from Add or Find end here.
    NameSortedList<DescObstacle>().swap(Obstacles);
}

size_t DescObstacle::Count()
{
    return Obstacles.size();
}

void DescObstacle::Read(const Engine::DescNode& block)
{
    block.GetString("Name", Name);
    block.GetInt("Type", Type);
    block.GetString("Child", Child);
    block.GetInt("ChildHP", ChildHP);
    block.GetInt("MoveTime", MoveTime);
    block.GetString("HitSound", HitSound);
    block.GetString("DieSound", DieSound);
    block.GetString("MoveSound", MoveSound);
}
