/*
 * Reads obstacle descriptions from a scrambled text file into one shared list and finds them there
 * by name. LoadAll passes each block to Add, which keeps the first description of a name, so files
 * loaded later add names but replace none.
 */
#include "game/board/DescObstacle.h"

#include "game/board/NameSortedList.h"
#include "game/values/DescFile.h"

namespace
{

NameSortedList<DescObstacle> Obstacles;

} // namespace

void DescObstacle::LoadAll(const std::string& fileName)
{
    Engine::DescNode document(ReadScrambledText(fileName));
    ForEachBlock(document, "<DescObstacle>", [](const Engine::DescNode& block) { Add(block); });
}

DescObstacle* DescObstacle::Add(const Engine::DescNode& block)
{
    // The block is read first because its name is needed for the search; on a duplicate the new
    // record is dropped and the caller gets the one already listed.
    auto record = std::make_unique<DescObstacle>();
    record->Read(block);
    if (DescObstacle* existing = Obstacles.Find(record->Name))
    {
        return existing;
    }
    return Obstacles.Insert(std::move(record));
}

DescObstacle* DescObstacle::Find(const std::string& name)
{
    return name.empty() ? nullptr : Obstacles.Find(name);
}

void DescObstacle::Clear()
{
    Obstacles.Clear();
}

size_t DescObstacle::Count()
{
    return Obstacles.Count();
}

void DescObstacle::Read(const Engine::DescNode& block)
{
    // Absent keys leave the defaults, such as a MoveTime of 1000.
    block.GetString("Name", Name);
    block.GetInt("Type", Type);
    block.GetString("Child", Child);
    block.GetInt("ChildHP", ChildHP);
    block.GetInt("MoveTime", MoveTime);
    block.GetString("HitSound", HitSound);
    block.GetString("DieSound", DieSound);
    block.GetString("MoveSound", MoveSound);
}
