#include "game/profile/SaveCheck.h"

#include "Engine/Files/FileSystem.h"
#include "game/values/DescFile.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace
{

// Offers inside "<Offers>", timers inside a player: no save nests deeper.
constexpr int kMaxSaveDepth = 4;

template <typename Node> size_t DroppedLines(const Node& document, int depth)
{
    size_t dropped = document.Dropped;
    if (depth < kMaxSaveDepth)
    {
        for (const auto& block : document.Blocks)
        {
            dropped += DroppedLines(Node(block.second), depth + 1);
        }
    }
    return dropped;
}

// The first top-level block of `document` whose tag is none of `tags`, or "".
template <typename Node>
std::string UnknownBlock(const Node& document, const std::vector<std::string>& tags)
{
    for (const auto& block : document.Blocks)
    {
        if (std::find(tags.begin(), tags.end(), block.first) == tags.end())
        {
            return "a block \"" + block.first + "\" it does not know";
        }
    }
    return std::string();
}

// The first key of `node`, which lies at `where`, or of a block in it, to the depth a save has,
// that no getter asked for there, or "". Nothing in a block the reader skipped as foreign counts.
template <typename Node>
std::string UnknownKey(const Node& node, const std::string& where,
                       const Engine::DescReadCheck& check, int depth)
{
    if (check.IsSkipped(where))
    {
        return std::string();
    }
    for (const auto& pair : node.Pairs)
    {
        if (!check.Took(where, pair.first))
        {
            return "a key \"" + pair.first + "\"" + (where.empty() ? "" : " in \"" + where + "\"") +
                   " it does not know";
        }
    }
    if (depth < kMaxSaveDepth)
    {
        for (const auto& block : node.Blocks)
        {
            std::string found =
                UnknownKey(Node(block.second), where + block.first, check, depth + 1);
            if (!found.empty())
            {
                return found;
            }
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

bool ReadText(Engine::FileNode& node, std::string& text, bool descramble)
{
    return node.ReadText(text, descramble);
}

bool ReadText(Engine::FileNode& node, std::u16string& text, bool descramble)
{
    return node.ReadWideText(text, descramble);
}

// Whether `document` or a block in it, to the depth a save has, holds the key.
template <typename Node> bool HoldsKey(const Node& document, const std::string& key, int depth)
{
    if (document.FindValue(key) != nullptr)
    {
        return true;
    }
    return depth < kMaxSaveDepth &&
           std::any_of(document.Blocks.begin(), document.Blocks.end(),
                       [&](const auto& block)
                       { return HoldsKey(Node(block.second), key, depth + 1); });
}

// A text the game would have read whole had it not descrambled it: plain text (a scrambled one
// holds control characters), every line in place, and every key the reader asked for somewhere
// in it.
template <typename Node>
bool ReadsWholeUnscrambled(Engine::FileNode& node, const Engine::DescReadCheck& check)
{
    typename Node::String plain;
    if (!ReadText(node, plain, false))
    {
        return false;
    }
    using Unit = std::make_unsigned_t<typename Node::String::value_type>;
    const bool printable = std::none_of(plain.begin(), plain.end(),
                                        [](auto unit)
                                        {
                                            const auto code = static_cast<Unit>(unit);
                                            return code < 0x20 && code != '\n' && code != '\t';
                                        });
    const Node document(plain);
    return printable && BasicSaveCheck<Node>::TextProblem(plain).empty() &&
           !(document.Pairs.empty() && document.Blocks.empty()) &&
           std::all_of(check.AskedKeys().begin(), check.AskedKeys().end(),
                       [&](const std::string& key) { return HoldsKey(document, key, 0); });
}

} // namespace

template <typename Node>
BasicSaveCheck<Node>::BasicSaveCheck(std::string fileName, std::vector<std::string> blockTags)
    : fileName_(std::move(fileName)), blockTags_(std::move(blockTags))
{
    if constexpr (std::is_same_v<String, std::string>)
    {
        text_ = ReadScrambledText(fileName_);
    }
    else if (Engine::FileNode* node = Engine::FileSystem::Find(fileName_))
    {
        // A missing, short or empty file reads as nothing.
        static_cast<void>(node->ReadWideText(text_, true, &nuls_));
    }
}

template <typename Node> BasicSaveCheck<Node>::~BasicSaveCheck()
{
    Engine::FileNode* node = ReadNode(fileName_);
    if (node == nullptr)
    {
        return;
    }
    std::string reason;
    if (text_.empty())
    {
        // A UTF-16 file too short or odd to be UTF-16 reads as nothing.
        if (std::is_same_v<String, std::u16string> && HoldsBytes(*node))
        {
            reason = "no UTF-16 text";
        }
    }
    else
    {
        reason = Finding();
    }
    if (reason.empty())
    {
        return;
    }
    if (ReadsWholeUnscrambled<Node>(*node, check_))
    {
        reason = "not scrambled";
    }
    node->MarkDamaged(reason);
}

template <typename Node> std::string BasicSaveCheck<Node>::Finding() const
{
    std::string reason = TextProblem(text_);
    if (reason.empty() && nuls_ > 0)
    {
        // Our writer never writes one; the reading drops it from the value.
        reason = "a U+0000 in its text, which reading drops";
    }
    if (reason.empty())
    {
        reason = check_.Problem();
    }
    const Node document(text_);
    if (reason.empty())
    {
        reason = UnknownBlock(document, blockTags_);
    }
    if (reason.empty())
    {
        reason = UnknownKey(document, std::string(), check_, 0);
    }
    return reason;
}

template <typename Node> Node BasicSaveCheck<Node>::Document()
{
    Node document(text_);
    document.Check = &check_;
    return document;
}

template <typename Node> std::string BasicSaveCheck<Node>::TextProblem(const String& text)
{
    const size_t dropped = DroppedLines(Node(text), 0);
    if (dropped == 0)
    {
        return std::string();
    }
    return std::to_string(dropped) + (dropped == 1 ? " line" : " lines") +
           " neither key, section nor block";
}

template <typename Node>
void BasicSaveCheck<Node>::CheckText(const std::string& fileName, const std::string& text,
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

template class BasicSaveCheck<Engine::DescNode>;
template class BasicSaveCheck<Engine::WideDescNode>;
