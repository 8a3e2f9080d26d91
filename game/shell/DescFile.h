#pragma once

#include "Engine/Desc/DescNode.h"

#include <string>

// The text of a scrambled data file, found through the file system (language variant first);
// empty when the file is missing.
std::string ReadScrambledText(const std::string& fileName);

// Calls `visit` with every top-level block of `document` whose tag is exactly `tag`, in order.
template <typename Visit>
void ForEachBlock(Engine::DescNode& document, const std::string& tag, Visit visit)
{
    document.BlockCursor = 0;
    std::string blockTag;
    Engine::DescNode block;
    while (document.NextBlock(blockTag, block))
    {
        if (blockTag == tag)
        {
            visit(block);
        }
    }
}
