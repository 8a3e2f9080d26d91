#pragma once

#include <cstdint>
#include <string>

namespace Engine
{
class DescNode;
} // namespace Engine

// One board obstacle of "obstacles.desc", found by its exact name. The descriptions live in one
// list sorted by name until exit.
class DescObstacle
{
public:
    DescObstacle() = default;
    ~DescObstacle() = default;

    // Every "<DescObstacle>" block of the file, in file order; a missing file adds nothing.
    static void LoadAll(const std::string& fileName);
    // Reads a block into a new description; of two with the same name the first stays.
    static DescObstacle* Add(const Engine::DescNode& block);
    // None for an empty or unknown name; names are compared exactly.
    static DescObstacle* Find(const std::string& name);
    static void Clear();
    static size_t Count();

    void Read(const Engine::DescNode& block);

    std::string Name;
    // 0 leaves the chip under it; 1..4 fill the cell; 2..4 move.
    int32_t Type = 0;
    // Left behind in the cell a moving obstacle steps out of; empty for none.
    std::string Child;
    int32_t ChildHP = 0;
    int32_t MoveTime = 1000;
    std::string HitSound;
    std::string DieSound;
    std::string MoveSound;
};
