#pragma once
// Walking the top-level blocks of a desc document, narrow or wide.

#include <string>

namespace Engine
{

// Calls `visit` (tag, block) with every top-level block of `document`, in order; narrow and wide
// documents alike. Each block has the document's check, and with one, where it lies. The
// document's own block cursor is left alone.
template <typename Document, typename Visit>
void ForEachBlock(const Document& document, Visit visit)
{
    for (const auto& [blockTag, text] : document.Blocks)
    {
        Document block(text);
        block.Check = document.Check;
        if (block.Check != nullptr)
        {
            block.Where = document.Where + blockTag;
        }
        visit(blockTag, block);
    }
}

// Calls `visit` with every top-level block of `document` whose tag is exactly `tag`, in order.
template <typename Document, typename Visit>
void ForEachBlock(const Document& document, const std::string& tag, Visit visit)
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

} // namespace Engine
