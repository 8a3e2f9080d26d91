// What the game writes reads back to the values it wrote, for every save format: after one pass
// through the game's reader and writer, a further pass finds nothing damaged and changes nothing
// but a number written with two zero decimals, which it writes whole, and a third nothing at all.
// Checked over the fuzz seeds, the profile fixtures and texts built to break the structure of
// their format.
#include "support/SaveRoundTrip.h"

#include "Engine/Core/StringUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using SaveRoundTrip::Format;
using SaveRoundTrip::ReadAndWrite;
namespace fs = std::filesystem;

// Binary mode keeps line ends and zero bytes as they are in the file. A file that cannot be opened
// gives an empty text and no error.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives the bytes of UTF-16 text with the low byte first and no byte-order mark, the form in which
// the players' texts are passed to the round trip. "A" becomes the bytes 0x41 and 0x00.
std::string Utf16(const std::string& utf8)
{
    std::string bytes;
    for (char16_t unit : Engine::Utf8ToWide(utf8))
    {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

struct FormatInputs
{
    Format format;
    // Names the folder of seeds under "fuzz/corpus" and also labels the text in a failure message.
    const char* corpus;
    // Starts with the texts written out in Inputs. The test adds the contents of each seed file
    // before it runs any of them.
    std::vector<std::string> texts;
};

// Damaged and hostile texts of each format, next to the kept seeds.
std::vector<FormatInputs> Inputs()
{
    const fs::path fixtures = fs::path(QS_TEST_FIXTURES) / "profile";
    return {
        {Format::Settings,
         "settings",
         {ReadFile(fixtures / "settings_fresh.txt"), ReadFile(fixtures / "settings_populated.txt"),
          "", "Sound=0\n<RemotePushTimer>\n{\n   Time=5\n   Id=a}\n<RemotePushTimer>\n{\nId=b\n",
          "<RemotePushTimer>\n{\n   Id=x//y\n   Time=7\n}\n<BoosterHost>\n{\n   Booster3={ 1 "
          "}\n}\n",
          "Money={ 1, 2\n<Offers>\n{\n   CurrentOffer=offer_b\n}\n", "\r\n\r\n<<>>{{}}==",
          "<BoosterHost>\n{\n   Booster3={ 1, 1, 0, 4294967289 }\n   Booster4={ 1, 0, 0, -1 "
          "}\n}\n"}},
        {Format::Players,
         "players",
         {Utf16(ReadFile(fixtures / "social" / "players_duplicates.desc")), "",
          Utf16("<UserPlayer>\n{\n   Id=fbA\n   FirstName=An}n\n   LastName=a//b\n}\n"),
          Utf16("<UserPlayer>\n{\n   Id=fb A\n}\n<Player>\n{\n   Id=fbB\n   FirstName={\n}\n"),
          std::string("\x0D\x00\x41\x00\x00\x00", 6)}},
        {Format::Scores,
         "scores",
         {"", "Scores={ }\n", "Scores={ \na,b,1, \nc,d }\n", "Scores={ \n{x,y,5, \nz,w,x }\n",
          "Scores={ \nlevel001.lvl,fb1,5\tx, \nlevel001.lvl,fb1,6 }\nScores={ a,b,9 }\n",
          "Scores={ \n-4,,3, \n,-4,0 }\n"}},
        {Format::Statistics,
         "statistics",
         {ReadFile(fixtures / "stats" / "statistics.txt"), "", "[]", "{\"Chains\":{\"a\":4}}"}},
        {Format::Achievements,
         "achievements",
         {"", "<Progress>\n{\n   Id=Chips\n   Value=9999999\n}\n",
          "<Progress>\n{\n   Id=Chips\n   Value=3\n}\n<Progress>\n{\n   Id=Chips\n   "
          "Value=4\n}\n"}},
        {Format::Rfm,
         "rfm",
         {"", "PlayingDay=-3\nActivations={ 5, 1709290000, 1709290030 }\n",
          "PaymentTimes={ 1709000000, 1709000000 }\nPaymentValues={ nan, 1e39 }\n",
          "PaymentTimes={ 1, 2, 3, 4 }\nPaymentValues={ 2.999, 4.99, -0.001, 7 }\n"}},
        {Format::Decorations,
         "decorations",
         {"", "Gradient= }\n",
          "Gradient=a//b{c}\n<Decal>\n{\n   Name=x}\n   Pos={ 1e30, nan }\n}\n",
          "<Decal>\n{\n   Scale={ 0.005, -0.005 }\n   FlipX=7\n}\n<Decal>\n{\n"}},
    };
}

TEST(SaveRoundTrip, WhatIsWrittenReadsBackToItselfForEverySave)
{
    const fs::path corpora = fs::path(QS_SOURCE_DIR) / "fuzz" / "corpus";
    // The reference is not const because the loop body adds the seeds to the list.
    for (FormatInputs& inputs : Inputs())
    {
        // A missing folder makes the iterator throw, so the test fails instead of passing without
        // its seeds.
        for (const fs::directory_entry& seed : fs::directory_iterator(corpora / inputs.corpus))
        {
            inputs.texts.push_back(ReadFile(seed.path()));
        }
        for (const std::string& text : inputs.texts)
        {
            SCOPED_TRACE(std::string(inputs.corpus) + ": " + text.substr(0, 60));
            // The input may be damaged, so this first result is not compared with it. It only has
            // to be a text that the game can read back whole.
            const std::string once = ReadAndWrite(inputs.format, text);
            // Starts as true so that a pass which never reports its finding fails the check below.
            bool marked = true;
            const std::string again = ReadAndWrite(inputs.format, once, &marked);
            EXPECT_FALSE(marked) << once;
            // The second pass may turn "3.00" into "3", so plain equality would be too strict
            // here.
            EXPECT_TRUE(SaveRoundTrip::SameButWholeNumbers(once, again)) << once << "\n" << again;
            // By now any such decimals are gone, and the third pass has to give exactly the same
            // bytes.
            EXPECT_EQ(ReadAndWrite(inputs.format, again), again);
        }
    }
}

// The property's own rule: only a number's two zero decimals may go, nothing else.
TEST(SaveRoundTrip, OnlyZeroDecimalsOfANumberMayGoInTheSecondPass)
{
    // One pair of texts, the first standing for the output of one pass and the second for that of
    // the next, with the verdict expected for the pair.
    struct Case
    {
        const char* written;
        const char* again;
        bool same;
    };
    // The decimals may go but need not, and a missing line end at the close makes no difference.
    // In "3.001" the ".00" is not the end of the number, so cutting it out to leave "31" counts as
    // a change. So do a name that loses ".00", an added line, and decimals that appear where there
    // were none.
    const Case cases[] = {
        {"V={ 3.00, 4.99, -0.00 }\n", "V={ 3, 4.99, -0 }\n", true},
        {"V={ 3.00 }\n", "V={ 3.00 }\n", true},
        {"V=3.00", "V=3", true},
        {"V=3.01\n", "V=3\n", false},
        {"V=3.001\n", "V=31\n", false},
        {"Name=a.00\n", "Name=a\n", false},
        {"V=3.00\n", "V=3\nW=1\n", false},
        {"V=3\n", "V=3.00\n", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SaveRoundTrip::SameButWholeNumbers(c.written, c.again), c.same)
            << c.written << " / " << c.again;
    }
}

// Ordinary saves come out byte for byte as they went in.
TEST(SaveRoundTrip, OrdinarySavesAreRewrittenUnchanged)
{
    const fs::path corpora = fs::path(QS_SOURCE_DIR) / "fuzz" / "corpus";
    // These files already have the form the game writes, so a single pass must leave them alone.
    // Damaged texts would not do here, since the first pass may change them.
    const std::pair<Format, fs::path> unchanged[] = {
        {Format::Settings, corpora / "settings" / "populated.txt"},
        {Format::Players, corpora / "players" / "ordinary.seed"},
        {Format::Scores, corpora / "scores" / "ordinary.seed"},
        {Format::Statistics, corpora / "statistics" / "ordinary.seed"},
        {Format::Rfm, corpora / "rfm" / "ordinary.seed"},
        {Format::Decorations, corpora / "decorations" / "level001.lvl_d"},
    };
    for (const auto& [format, path] : unchanged)
    {
        SCOPED_TRACE(path.string());
        const std::string text = ReadFile(path);
        // The comparison is with the input itself. If reader and writer both dropped a field, the
        // repeated passes of the first test would still agree with each other, but here the loss
        // shows.
        EXPECT_EQ(ReadAndWrite(format, text), text);
    }
}

} // namespace
