#pragma once
// What DescNode (narrow text) and WideDescNode (UTF-16 text) share: the parse of one desc
// document or block into "[...]" section lines, key=value pairs and "<Tag>" blocks, each in file
// order. Keys, tags and sections are narrow (code units above 127 become "?"); values and block
// texts keep the text's own type. A block's text is parsed only when a node is set to it.

#include "Engine/Desc/DescReadCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

template <typename CharT> class BasicDescNode
{
public:
    using String = std::basic_string<CharT>;

    BasicDescNode() = default;
    explicit BasicDescNode(const String& text);

    void SetText(const String& text);
    void Parse();
    // Hands out the blocks in turn: the tag, and `node` set to the block's text and given this
    // node's check, with the tag added to where it lies.
    bool NextBlock(std::string& tag, BasicDescNode& node);

    // The value of the first pair with exactly this key, or none. Reports nothing to the check.
    const String* FindValue(std::string_view key) const;

    // Each answers false and leaves the output alone when the key is missing; the numbers also
    // when the value is empty. Numbers are base 10, saturating at the type's range. With a check,
    // the key counts as asked for here, and a number that does not read whole is reported.
    bool GetString(std::string_view key, String& out) const;
    bool GetInt(std::string_view key, int32_t& out) const;
    bool GetInt64(std::string_view key, int64_t& out) const;

    // The reader's own finding of what its writer never writes, for the check; nothing without
    // one.
    void FellBack(std::string why) const;
    // The reader skips this block as foreign, as its format says of a block naming nothing the
    // game has: for the check, nothing in it is damage.
    void Skip() const;

    String Text;
    std::vector<std::string> Sections;
    std::vector<std::pair<std::string, String>> Pairs;
    std::vector<std::pair<std::string, String>> Blocks;
    size_t BlockCursor = 0;
    // Lines the parse had to pass over: no pair, section or block, or a block or braced value
    // that never closes. The readers of saves take it as a sign of damage.
    size_t Dropped = 0;
    // Where the getters report while a save is read; none for every other file. SetText keeps
    // it.
    DescReadCheck* Check = nullptr;
    // With a check: the tags of the blocks this node lies in, outermost first ("" for the
    // document). SetText keeps it.
    std::string Where;

protected:
    // The first pair's value, or none; with a check, the key is asked for here and a value that
    // `whole` refuses is reported as not reading as `form`.
    template <typename Whole>
    const String* CheckedValue(std::string_view key, std::string_view form, Whole whole) const
    {
        const String* value = FindValue(key);
        if (Check != nullptr)
        {
            Check->Asked(Where, key);
            if (value != nullptr && !whole(*value))
            {
                Check->NotWhole(key, form);
            }
        }
        return value;
    }

    // Runs `convert` on the value unless it is missing or empty.
    template <typename Convert> static bool ConvertNonEmpty(const String* value, Convert convert)
    {
        if (value == nullptr || value->empty())
        {
            return false;
        }
        convert(*value);
        return true;
    }
};

extern template class BasicDescNode<char>;
extern template class BasicDescNode<char16_t>;

} // namespace Engine
