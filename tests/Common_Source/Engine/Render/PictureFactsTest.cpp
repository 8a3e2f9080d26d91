// The facts the content builder writes of a picture's texels stand in for the scan only where
// they are a scan's of exactly that picture: the table read back gives what a scan finds for
// every kind of part; a file of other bytes or an image of another size takes none; a table that
// is not whole is not read at all; and facts that no scan could have found are scanned instead.
// A wrong fact would leave out pixels a picture draws, so each of these falls back to the scan.

#include "Engine/Render/PictureFacts.h"

#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

// 128 x 96 texels: alpha 200 over columns 8 to 79 and rows 4 to 91, clear around them (a band of
// 48 columns on the right), and an opaque island of 64 x 80 at (12, 8) in them.
TextureImage Island(int allocatedWidth = 128, int allocatedHeight = 96)
{
    TextureImage image;
    image.width = 128;
    image.height = 96;
    image.allocatedWidth = allocatedWidth;
    image.allocatedHeight = allocatedHeight;
    image.pixels.assign(static_cast<size_t>(image.RowStride()) * allocatedHeight, 0);
    for (int y = 4; y < 92; ++y)
    {
        for (int x = 8; x < 80; ++x)
        {
            const bool island = x >= 12 && x < 76 && y >= 8 && y < 88;
            image.pixels[static_cast<size_t>(y * image.RowStride() + x * 4 + 3)] =
                island ? 255 : 200;
        }
    }
    return image;
}

// The file the island came from, as far as the table can tell: bytes of its own.
std::string FileOf(const std::string& what)
{
    return "a picture file: " + what;
}

const uint8_t* Bytes(const std::string& file)
{
    return reinterpret_cast<const uint8_t*>(file.data());
}

struct PartCase
{
    const char* what;
    int x;
    int y;
    int width;
    int height;
};

// The table of one picture with the parts given, written and read back.
PictureFacts TableOf(const TextureImage& image, const std::string& file,
                     const std::vector<PartCase>& parts)
{
    PictureFacts::Entry entry;
    EXPECT_TRUE(PictureFacts::Describe(image, Bytes(file), file.size(), entry));
    for (const PartCase& part : parts)
    {
        entry.parts.push_back(PictureFacts::Scan(image, part.x, part.y, part.width, part.height));
    }
    PictureFacts written;
    written.Add("island.png", entry);
    PictureFacts read;
    EXPECT_TRUE(read.Read(written.Text()));
    return read;
}

std::string Hex(uint64_t value)
{
    char digits[17] = {};
    return std::string(digits, std::to_chars(digits, digits + 16, value, 16).ptr);
}

// A table text whose first line holds the right stamp of the lines given.
std::string Signed(const std::string& body)
{
    return "facts 1 " + Hex(PictureFacts::Stamp(Bytes(body), body.size())) + "\n" + body;
}

TEST(PictureFactsTest, TheTableGivesWhatAScanFindsForEveryKindOfPart)
{
    const TextureImage image = Island();
    const std::string file = FileOf("island");
    const std::vector<PartCase> parts = {
        {"the whole picture", 0, 0, 128, 96},
        {"mostly opaque, with clear sides", 4, 4, 80, 88},
        {"too few opaque texels to look for their rectangle", 64, 0, 64, 96},
        {"too small to look into", 16, 12, 32, 32},
        {"clear throughout", 80, 0, 48, 96},
        {"reaching out of the picture", 40, 20, 100, 100},
    };
    const PictureFacts table = TableOf(image, file, parts);
    const PictureFacts::Entry* entry = table.Of("island.png", Bytes(file), file.size(), image);
    ASSERT_NE(entry, nullptr);
    for (const PartCase& part : parts)
    {
        SCOPED_TRACE(part.what);
        const PartFacts scanned =
            PictureFacts::Scan(image, part.x, part.y, part.width, part.height);
        EXPECT_EQ(PictureFacts::Part(entry, image, part.x, part.y, part.width, part.height),
                  scanned);
        EXPECT_EQ(PictureFacts::Share(image, scanned),
                  PictureFacts::Share(image, PictureFacts::Part(entry, image, part.x, part.y,
                                                                part.width, part.height)));
    }
    // What the scan finds: the island and four clear bands of the whole, the sides of a part,
    // nothing looked into where there is too little to find.
    const PartFacts whole = PictureFacts::Scan(image, 0, 0, 128, 96);
    EXPECT_EQ(whole.opaqueTexels, 64 * 80);
    EXPECT_EQ(whole.opaqueRect.x0, 12.0f);
    EXPECT_EQ(whole.opaqueRect.y1, 88.0f);
    EXPECT_EQ(whole.clearMargins.size(), 4u);
    EXPECT_EQ(PictureFacts::Scan(image, 4, 4, 80, 88).clearMargins.size(), 2u);
    EXPECT_EQ(PictureFacts::Scan(image, 64, 0, 64, 96).opaqueRect.x1, 0.0f);
    EXPECT_TRUE(PictureFacts::Scan(image, 16, 12, 32, 32).clearMargins.empty());
    EXPECT_EQ(PictureFacts::Scan(image, 80, 0, 48, 96).clearMargins.size(), 1u);
    // A part the table does not hold is scanned.
    EXPECT_EQ(PictureFacts::Part(entry, image, 1, 1, 90, 60),
              PictureFacts::Scan(image, 1, 1, 90, 60));
}

TEST(PictureFactsTest, OnlyThePicturesOwnFileAndSizeTakeItsFacts)
{
    const TextureImage image = Island();
    const std::string file = FileOf("island");
    const PictureFacts table = TableOf(image, file, {});
    ASSERT_NE(table.Of("island.png", Bytes(file), file.size(), image), nullptr);

    std::string sameLength = file;
    sameLength.back() = 'X';
    TextureImage rgb = Island();
    rgb.format = PixelFormat::Rgb;
    rgb.bytesPerPixel = 3;
    TextureImage smaller = Island();
    smaller.height = 90;
    const struct
    {
        const char* what;
        std::string name;
        std::string file;
        TextureImage image;
    } others[] = {
        {"another name", "other.png", file, image},
        {"other bytes of the same length (a per-user file)", "island.png", sameLength, image},
        {"a longer file", "island.png", file + " ", image},
        {"an image of another size", "island.png", file, smaller},
        {"padded to a power of two", "island.png", file, Island(128, 128)},
        {"an RGB image", "island.png", file, rgb},
    };
    for (const auto& other : others)
    {
        EXPECT_EQ(table.Of(other.name, Bytes(other.file), other.file.size(), other.image), nullptr)
            << other.what;
    }
}

TEST(PictureFactsTest, ATableThatIsNotWholeIsNotReadAtAll)
{
    const TextureImage image = Island();
    const std::string file = FileOf("island");
    PictureFacts::Entry entry;
    ASSERT_TRUE(PictureFacts::Describe(image, Bytes(file), file.size(), entry));
    PictureFacts written;
    written.Add("island.png", entry);
    written.Add("second.png", entry);
    const std::string text = written.Text();
    const size_t body = text.find('\n') + 1;
    const std::string line = text.substr(body, text.find('\n', body) + 1 - body);

    std::string flipped = text;
    flipped[body + 20] ^= 1;
    const struct
    {
        const char* what;
        std::string text;
    } damaged[] = {
        {"empty", ""},
        {"a byte of a line changed", flipped},
        {"cut within its last line", text.substr(0, text.size() - 5)},
        {"the last line without its end", Signed(text.substr(body, text.size() - body - 1))},
        {"another format", "facts 2" + text.substr(text.find(' ', 6))},
        {"no stamp", "facts 1\n" + text.substr(body)},
        {"a number missing", Signed(line.substr(0, line.rfind(' ')) + "\n")},
        {"a word that is no number", Signed("island.png 20 ff 96 64 | 0 0 96 64 x 0 0 0 0 0\n")},
        {"no part", Signed("island.png 20 ff 96 64\n")},
        {"the first part not the whole picture",
         Signed("island.png 20 ff 96 64 | 0 0 96 60 2400 0 0 0 0 0\n")},
        {"five clear bands",
         Signed("island.png 20 ff 96 64 | 0 0 96 64 2400 0 0 0 0 5" + std::string(20, ' ') + "\n")},
    };
    for (const auto& d : damaged)
    {
        PictureFacts read;
        EXPECT_FALSE(read.Read(d.text)) << d.what;
        EXPECT_TRUE(read.Empty()) << d.what;
    }
    PictureFacts read;
    EXPECT_TRUE(read.Read(text));
    EXPECT_NE(read.Of("second.png", Bytes(file), file.size(), image), nullptr);
}

TEST(PictureFactsTest, FactsNoScanCouldHaveFoundAreScannedInstead)
{
    const TextureImage image = Island();
    const std::string file = FileOf("island");
    PictureFacts::Entry entry;
    ASSERT_TRUE(PictureFacts::Describe(image, Bytes(file), file.size(), entry));
    const PartFacts scanned = entry.parts[0];
    const struct
    {
        const char* what;
        std::function<void(PartFacts&)> make;
    } unsound[] = {
        {"more opaque texels than the part holds",
         [](PartFacts& f) { f.opaqueTexels = 128 * 96 + 1; }},
        {"fewer than none", [](PartFacts& f) { f.opaqueTexels = -1; }},
        {"an opaque rectangle out of the picture", [](PartFacts& f) { f.opaqueRect.x1 = 97.0f; }},
        {"an opaque rectangle of more texels than are opaque",
         [](PartFacts& f) {
             f.opaqueRect = {0.0f, 0.0f, 128.0f, 96.0f};
         }},
        {"an opaque rectangle turned over",
         [](PartFacts& f) {
             f.opaqueRect = {30.0f, 20.0f, 20.0f, 30.0f};
         }},
        {"part of a texel", [](PartFacts& f) { f.opaqueRect.x0 += 0.5f; }},
        {"a clear band out of the picture", [](PartFacts& f) { f.clearMargins[0].y1 = 97.0f; }},
        {"a clear band of no texels",
         [](PartFacts& f) { f.clearMargins[0].x1 = f.clearMargins[0].x0; }},
        {"five clear bands", [](PartFacts& f) { f.clearMargins.push_back(f.clearMargins[0]); }},
    };
    for (const auto& u : unsound)
    {
        PictureFacts::Entry doctored = entry;
        u.make(doctored.parts[0]);
        ASSERT_FALSE(doctored.parts[0] == scanned) << u.what;
        EXPECT_EQ(PictureFacts::Part(&doctored, image, 0, 0, 128, 96), scanned) << u.what;
    }
    // Facts that could be a scan's are taken as they are: the table is trusted for its pictures.
    PictureFacts::Entry more = entry;
    more.parts[0].opaqueTexels = 64 * 80 + 1;
    EXPECT_EQ(PictureFacts::Part(&more, image, 0, 0, 128, 96).opaqueTexels, 64 * 80 + 1);
}

TEST(PictureFactsTest, TheStampTellsEveryByteAndTheLength)
{
    const std::string file = FileOf("stamped, and long enough for several words of eight bytes");
    const uint64_t stamp = PictureFacts::Stamp(Bytes(file), file.size());
    for (size_t at = 0; at < file.size(); ++at)
    {
        std::string changed = file;
        changed[at] ^= 0x10;
        EXPECT_NE(PictureFacts::Stamp(Bytes(changed), changed.size()), stamp) << "byte " << at;
    }
    const std::string zeros(16, '\0');
    EXPECT_NE(PictureFacts::Stamp(Bytes(zeros), 8), PictureFacts::Stamp(Bytes(zeros), 16));
    EXPECT_NE(PictureFacts::Stamp(Bytes(zeros), 0), PictureFacts::Stamp(Bytes(zeros), 1));
}

} // namespace
} // namespace Engine
