#include "game/profile/SaveCheck.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/WideDescNode.h"
#include "Engine/Files/FileSystem.h"

#include <algorithm>

namespace
{

// Offers inside "<Offers>", timers inside a player: no save nests deeper.
constexpr int kMaxSaveDepth = 4;

template <typename Document> size_t DroppedLines(const Document& document, int depth)
{
    size_t dropped = document.Dropped;
    if (depth < kMaxSaveDepth)
    {
        for (const auto& block : document.Blocks)
        {
            dropped += DroppedLines(Document(block.second), depth + 1);
        }
    }
    return dropped;
}

template <typename Document>
std::string ProblemOf(const typename Document::String& text, const SaveCheck::Shape& shape)
{
    const Document document(text);
    if (const size_t dropped = DroppedLines(document, 0); dropped > 0)
    {
        return std::to_string(dropped) + (dropped == 1 ? " line" : " lines") +
               " neither key, section nor block";
    }
    for (const std::string_view key : shape.Keys)
    {
        if (document.FindValue(key) == nullptr)
        {
            return "no \"" + std::string(key) + "\"";
        }
    }
    for (const std::string_view tag : shape.Blocks)
    {
        if (std::none_of(document.Blocks.begin(), document.Blocks.end(),
                         [tag](const auto& block) { return block.first == tag; }))
        {
            return "no \"" + std::string(tag) + "\" block";
        }
    }
    return std::string();
}

// The node the game read under that name, when a write could replace what it holds.
Engine::FileNode* ReadNode(const std::string& fileName)
{
    Engine::FileNode* node = Engine::FileSystem::Find(fileName);
    return node != nullptr && !node->Unreadable ? node : nullptr;
}

bool HoldsBytes(Engine::FileNode& node)
{
    node.Load();
    const bool any = !node.Bytes.empty();
    node.Unload();
    return any;
}

} // namespace

std::string SaveCheck::DescProblem(const std::string& text, const Shape& shape)
{
    return ProblemOf<Engine::DescNode>(text, shape);
}

std::string SaveCheck::WideDescProblem(const std::u16string& text, const Shape& shape)
{
    return ProblemOf<Engine::WideDescNode>(text, shape);
}

void SaveCheck::CheckText(const std::string& fileName, const std::string& text,
                          const Problem& problem)
{
    Engine::FileNode* node = ReadNode(fileName);
    if (node == nullptr || text.empty())
    {
        return;
    }
    std::string reason = problem(text);
    if (reason.empty())
    {
        return;
    }
    std::string plain;
    if (node->ReadText(plain, false) && problem(plain).empty())
    {
        reason = "not scrambled";
    }
    node->MarkDamaged(reason);
}

void SaveCheck::CheckDesc(const std::string& fileName, const std::string& text, const Shape& shape)
{
    CheckText(fileName, text,
              [&shape](const std::string& read) { return DescProblem(read, shape); });
}

void SaveCheck::CheckWideDesc(const std::string& fileName, const std::u16string& text,
                              const Shape& shape)
{
    Engine::FileNode* node = ReadNode(fileName);
    if (node == nullptr)
    {
        return;
    }
    // A file too short or odd to be UTF-16 reads as nothing.
    std::string reason =
        text.empty() ? (HoldsBytes(*node) ? "no UTF-16 text" : "") : WideDescProblem(text, shape);
    if (reason.empty())
    {
        return;
    }
    std::u16string plain;
    if (node->ReadWideText(plain, false) && WideDescProblem(plain, shape).empty())
    {
        reason = "not scrambled";
    }
    node->MarkDamaged(reason);
}
