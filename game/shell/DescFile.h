#pragma once

#include "Engine/Desc/DescNode.h"

#include <string>

// The text of a scrambled data or save file, found through the file system (language variant
// first); empty when the file is missing or empty. The one way the game reads such a file.
std::string ReadScrambledText(const std::string& fileName);
// The same for a data file shipped as plain text.
std::string ReadPlainText(const std::string& fileName);

// Calls `visit` (tag, block) with every top-level block of `document`, in order; narrow and wide
// documents alike.
template <typename Document, typename Visit> void ForEachBlock(Document& document, Visit visit)
{
    document.BlockCursor = 0;
    std::string blockTag;
    Document block;
    while (document.NextBlock(blockTag, block))
    {
        visit(blockTag, block);
    }
}

// Calls `visit` with every top-level block of `document` whose tag is exactly `tag`, in order.
template <typename Document, typename Visit>
void ForEachBlock(Document& document, const std::string& tag, Visit visit)
{
    ForEachBlock(document,
                 [&](const std::string& blockTag, Document& block)
                 {
                     if (blockTag == tag)
                     {
                         visit(block);
                     }
                 });
}
