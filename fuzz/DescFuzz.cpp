// Feeds arbitrary bytes to the desc parser, narrow and UTF-16, and reads everything back.
// Fuzz seeds: content

#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/WideDescNode.h"

#include <type_traits>

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{

// Calls each getter on every pair and then descends into the blocks. Results are not checked: a
// failed read is a normal outcome for arbitrary input, and only a crash or a sanitizer's report
// counts as a finding.
template <typename Node> void Walk(Node& node, int depth)
{
    int32_t number = 0;
    int64_t wide = 0;
    typename Node::String value;
    for (const auto& pair : node.Pairs)
    {
        node.GetString(pair.first, value);
        node.GetInt(pair.first, number);
        node.GetInt64(pair.first, wide);
        // The branch is discarded for the wide node, which therefore need not have these parsers.
        if constexpr (std::is_same_v<Node, Engine::DescNode>)
        {
            std::vector<int32_t> ints;
            std::vector<int64_t> longs;
            std::vector<std::string> strings;
            std::vector<Engine::Point> points;
            std::vector<Engine::Color> colours;
            Engine::Rect rect;
            uint32_t colour = 0;
            bool flag = false;
            float x = 0.0f;
            float y = 0.0f;
            Node::ParseIntList(pair.second, ints);
            Node::ParseInt64List(pair.second, longs);
            Node::ParseStringList(pair.second, strings);
            Node::ParsePointList(pair.second, points);
            Node::ParseColorList(pair.second, colours);
            static_cast<void>(Node::ParseRect(pair.second, rect));
            static_cast<void>(Node::ParseColor(pair.second, colour));
            node.GetBool(pair.first, flag);
            node.GetFloat(pair.first, x);
            node.GetFloatPair(pair.first, x, y);
        }
    }
    // The root has depth 0, so nodes at depth 9 still have their pairs read but their blocks are
    // not entered. This bounds the recursion on deeply nested input.
    if (depth > 8)
    {
        return;
    }
    std::string tag;
    Node child;
    while (node.NextBlock(tag, child))
    {
        Walk(child, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Engine::DescNode narrow(std::string(reinterpret_cast<const char*>(data), size));
    Walk(narrow, 0);
    // An odd last byte is dropped: 5 bytes give 2 units.
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
    {
        // The low byte comes first, so the bytes 0x41 0x00 give 0x0041.
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    Engine::WideDescNode wide(units);
    Walk(wide, 0);
    return 0;
}
