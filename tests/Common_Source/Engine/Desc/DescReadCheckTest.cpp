// A node with a check reports each value that does not read whole in the writers' form, and
// still answers as it does without one: the reader's fallback stays what it was. A key that is
// absent is no finding (the reader's default stands), but every key asked for is noted with where
// it was asked, so that what no reader took can be told afterwards.
#include "Engine/Desc/DescReadCheck.h"
#include "Engine/Desc/DescBlocks.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/WideDescNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

// One getter on the key "k", its answer and output as text.
using Getter = std::function<std::string(const DescNode&)>;

template <typename T> std::string Answer(bool found, const T& out)
{
    return std::string(found ? "true " : "false ") + ::testing::PrintToString(out);
}

// A keyed getter of the node, its output starting from `start`.
template <typename T, typename Node>
Getter Of(bool (Node::*get)(std::string_view, T&) const, T start)
{
    return [get, start](const DescNode& node)
    {
        T out = start;
        return Answer((node.*get)("k", out), out);
    };
}

const Getter kInt = Of(&DescNode::GetInt, int32_t{-7});
const Getter kInt64 = Of(&DescNode::GetInt64, int64_t{-7});
const Getter kFloat = Of(&DescNode::GetFloat, -7.0f);
const Getter kBool = Of(&DescNode::GetBool, false);
const Getter kIntList = Of(&DescNode::GetIntList, std::vector<int32_t>{-7});
const Getter kInt64List = Of(&DescNode::GetInt64List, std::vector<int64_t>{-7});
const Getter kFloatList = Of(&DescNode::GetFloatList, std::vector<float>{-7.0f});
const Getter kStringList = Of(&DescNode::GetStringList, std::vector<std::string>{"x"});
const Getter kString = Of(&DescNode::GetString, std::string("x"));
const Getter kPair = [](const DescNode& node)
{
    float x = -7.0f;
    float y = -7.0f;
    return Answer(node.GetFloatPair("k", x, y), std::vector<float>{x, y});
};

struct Case
{
    const char* name;
    std::string text;
    Getter get;
    // The check's finding, "" for a value read whole.
    std::string problem;
};

TEST(DescReadCheck, EachGetterReportsAValueThatDoesNotReadWholeAndAnswersAsEver)
{
    const Case cases[] = {
        {"integer", "k=250", kInt, ""},
        {"negative integer", "k=-3", kInt, ""},
        {"integer with a letter", "k=2%0", kInt, "\"k\" does not read whole as an integer"},
        {"integer with a trailing blank", "k=25 ", kInt, "\"k\" does not read whole as an integer"},
        {"integer with a plus", "k=+5", kInt, "\"k\" does not read whole as an integer"},
        {"empty integer", "k=", kInt, "\"k\" does not read whole as an integer"},
        {"integer past 32 bits", "k=2147483648", kInt, "\"k\" does not read whole as an integer"},
        {"64-bit integer", "k=-9223372036854775808", kInt64, ""},
        {"64-bit integer past its range", "k=9223372036854775808", kInt64,
         "\"k\" does not read whole as an integer"},
        {"missing", "j=1", kInt, ""},
        {"number", "k=4.99", kFloat, ""},
        {"whole number", "k=3", kFloat, ""},
        {"number with a comma", "k=4,99", kFloat, "\"k\" does not read whole as a number"},
        {"number with an exponent", "k=1e5", kFloat, "\"k\" does not read whole as a number"},
        {"number without digits after the point", "k=4.", kFloat,
         "\"k\" does not read whole as a number"},
        {"flag", "k=1", kBool, ""},
        {"flag false", "k=false", kBool, ""},
        {"flag of a letter", "k=l", kBool, "\"k\" does not read whole as 0 or 1"},
        {"list", "k={ 0, 120, -5 }", kIntList, ""},
        {"empty list", "k={ }", kIntList, ""},
        {"list without its opening brace", "k=( 0, 120 }", kIntList,
         "\"k\" does not read whole as a list of integers"},
        {"list whose closing brace is gone", "k={ 0, 120 )\nj={ 1 }", kIntList,
         "\"k\" does not read whole as a list of integers"},
        {"list with an empty item", "k={ 0 , 120 }", kIntList,
         "\"k\" does not read whole as a list of integers"},
        {"list past 32 bits", "k={ 4294967295 }", kIntList,
         "\"k\" does not read whole as a list of integers"},
        {"64-bit list", "k={ 4294967295, -1 }", kInt64List, ""},
        {"64-bit list with a letter", "k={ 42949O7295 }", kInt64List,
         "\"k\" does not read whole as a list of integers"},
        {"list of numbers", "k={ 4.99, 19.99, 3 }", kFloatList, ""},
        {"list of numbers with a comma for a point", "k={ 4,99 }", kFloatList, ""},
        {"list of numbers without its brace", "k=( 4.99 }", kFloatList,
         "\"k\" does not read whole as a list of numbers"},
        {"pair", "k={ 1.5, -2 }", kPair, ""},
        {"three for a pair", "k={ 1, 2, 3 }", kPair, "\"k\" does not read whole as two numbers"},
        {"list of texts", "k={ a, b }", kStringList, ""},
        {"list of texts without its brace", "k=( a, b }", kStringList,
         "\"k\" does not read whole as a list"},
        {"text", "k=anything at all 3%", kString, ""},
        {"missing text", "j=1", kString, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const DescNode plain(c.text);
        DescReadCheck check;
        DescNode checked(c.text);
        checked.Check = &check;
        EXPECT_EQ(c.get(checked), c.get(plain));
        EXPECT_EQ(check.Problem(), c.problem);
    }
}

TEST(DescReadCheck, BlocksHandedOutCarryTheCheckAndTheFirstFindingIsKept)
{
    const std::string text = "<A>\n{\n   n=1\n   <B>\n   {\n      m=2x\n   }\n}\n<C>\n{\n}\n";
    DescReadCheck check;
    DescNode document(text);
    document.Check = &check;
    ForEachBlock(document,
                 [](const std::string&, const DescNode& block)
                 {
                     int32_t n = 0;
                     block.GetInt("n", n);
                     ForEachBlock(block, "<B>",
                                  [](const DescNode& inner)
                                  {
                                      int32_t m = 0;
                                      inner.GetInt("m", m);
                                      inner.FellBack("a finding of the reader's own");
                                  });
                 });
    // <A> reads whole; <B> does not, and the reader adds a finding of its own; <C> has no "n",
    // which is none; the first finding is the one kept.
    EXPECT_EQ(check.Problem(), "\"m\" does not read whole as an integer");
    // Each key counts as asked for where its block lies, found or not.
    EXPECT_TRUE(check.Took("<A>", "n"));
    EXPECT_TRUE(check.Took("<A><B>", "m"));
    EXPECT_TRUE(check.Took("<C>", "n"));
    EXPECT_FALSE(check.Took("", "n"));
    EXPECT_FALSE(check.Took("<B>", "m"));

    DescReadCheck cursor;
    DescNode walked(text);
    walked.Check = &cursor;
    std::string tag;
    DescNode block;
    ASSERT_TRUE(walked.NextBlock(tag, block));
    ASSERT_TRUE(walked.NextBlock(tag, block));
    EXPECT_EQ(tag, "<C>");
    EXPECT_EQ(block.Where, "<C>");
    int32_t n = 0;
    block.GetInt("n", n);
    EXPECT_EQ(cursor.Problem(), "");
    EXPECT_TRUE(cursor.Took("<C>", "n"));
    // A block the reader skips as foreign is noted where it lies.
    EXPECT_FALSE(cursor.IsSkipped("<C>"));
    block.Skip();
    EXPECT_TRUE(cursor.IsSkipped("<C>"));
    EXPECT_FALSE(cursor.IsSkipped(""));

    // FindValue asks for a key the writer may leave out, and a node without a check reports to
    // none.
    DescReadCheck quiet;
    DescNode probed("j=1");
    probed.Check = &quiet;
    EXPECT_EQ(probed.FindValue("k"), nullptr);
    EXPECT_EQ(quiet.Problem(), "");
    DescNode(text).FellBack("nobody hears this");
    DescNode(text).Skip();
}

TEST(DescReadCheck, WideNodesReportTheirNumbersAndTextsToo)
{
    DescReadCheck check;
    WideDescNode node(u"Id=fbA\nTime=17O9\n");
    node.Check = &check;
    std::u16string id;
    EXPECT_TRUE(node.GetString("Id", id));
    EXPECT_EQ(check.Problem(), "");
    int64_t time = 0;
    EXPECT_TRUE(node.GetInt64("Time", time));
    EXPECT_EQ(time, 17);
    EXPECT_EQ(check.Problem(), "\"Time\" does not read whole as an integer");
    EXPECT_EQ(check.AskedKeys(), (std::set<std::string, std::less<>>{"Id", "Time"}));
}

} // namespace
} // namespace Engine
