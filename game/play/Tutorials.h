#pragma once

#include "Engine/Desc/DescNode.h"

// The tutorial manager. Declared for the level reader; the tutorials fill it in.
class Tutorials
{
public:
    // Clears the level's tutorial steps and resets the tutorial state.
    static void Clear();
    // Reads the steps of one "<Tutorial>" block.
    static void Parse(const Engine::DescNode& block);
    // The manager is on and its current step lies within the level's steps.
    static bool IsStepActive();
};
