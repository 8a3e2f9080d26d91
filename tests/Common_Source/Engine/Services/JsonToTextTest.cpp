/*
 * Checks how JSON values become text, and that unreadable input is reported by a false result.
 * Each sample is wrapped in an array, and its first element is converted after parsing.
 */
#include "Engine/Services/JsonToText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(JsonToTextTest, EachKindHasItsText)
{
    struct Case
    {
        std::string json;
        std::string text;
    };
    // Null, arrays and objects give an empty text. Integers keep their full 64-bit range, signed
    // and unsigned, while reals get six decimals, so -0.0000004 rounds to zero but keeps its sign.
    const std::vector<Case> cases = {
        {"[null]", ""},
        {"[7]", "7"},
        {"[-9223372036854775808]", "-9223372036854775808"},
        {"[18446744073709551615]", "18446744073709551615"},
        {"[2.5]", "2.500000"},
        {"[-0.0000004]", "-0.000000"},
        {"[\"caf\\u00e9 \\\"x\\\"\"]", "caf\xC3\xA9 \"x\""},
        {"[\"\"]", ""},
        {"[true]", "true"},
        {"[false]", "false"},
        {"[[1, 2]]", ""},
        {"[{\"a\": 1}]", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        Json::Value root;
        ASSERT_TRUE(Engine::ParseJson(c.json, root));
        EXPECT_EQ(Engine::JsonToText(root[0]), c.text);
    }
}

TEST(JsonToTextTest, HugeRealIsCutTo255Characters)
{
    // Six decimals of 1e300 need 301 digits, a point and 6 more, 308 characters in all, so the cut
    // falls within the whole part.
    const std::string text = Engine::JsonToText(Json::Value(1e300));
    EXPECT_EQ(text.size(), 255u);
    EXPECT_EQ(text.substr(0, 2), "10");
}

TEST(JsonToTextTest, BrokenOrDeepTextsDoNotParse)
{
    // Nesting this deep has to end in a false result, not in an exhausted stack or an escaping
    // exception.
    const std::string deep(100000, '[');
    for (const std::string& text : {std::string("{\"a\": "), std::string("nope"), deep})
    {
        Json::Value root;
        EXPECT_FALSE(Engine::ParseJson(text, root));
    }
    // Members of anything but an object are simply absent.
    EXPECT_TRUE(Engine::JsonMember(Json::Value(5), "a").isNull());
    EXPECT_TRUE(Engine::JsonMember(Json::Value(Json::arrayValue), "a").isNull());
}

} // namespace
