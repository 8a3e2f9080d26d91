#pragma once

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescWriter.h"

#include <string_view>

// The tutorial manager. Declared for the settings file and the level reader; the tutorials
// module fills it in. Until then no tutorial is completed and its block says so.
class Tutorials
{
public:
    // The block under the tag with its "Complete" list.
    static void WriteCompleted(Engine::DescWriter& writer, std::string_view tag);
    static void ReadCompleted(const Engine::DescNode& block);
    // Clears the level's tutorial steps and resets the tutorial state.
    static void Clear();
    // Reads the steps of one "<Tutorial>" block.
    static void Parse(const Engine::DescNode& block);
    // The manager is on and its current step lies within the level's steps.
    static bool IsStepActive();
};
