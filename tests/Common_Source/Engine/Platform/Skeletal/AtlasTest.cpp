/*
 * Checks the atlas reader from text to pages and regions, including the texture hooks and the
 * handling of bad input. Parse returns an atlas, or null with a message in the error string. The
 * hooks let a test see when page textures are created and released without a renderer. Together
 * the tests tie the life of the textures to that of the atlas: they are created only for text that
 * parses, and released when the atlas is destroyed.
 */
#include "Engine/Platform/Skeletal/Atlas.h"

#include "Common_Source/Engine/Platform/Skeletal/SkeletalTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Skeletal
{
namespace
{

using SkeletalTest::ReadFixture;

TEST(SkeletalAtlasTest, ReadsPagesAndRegions)
{
    std::string error;
    // Empty hooks, so only the text is read and no texture is made.
    const auto atlas = Atlas::Parse(ReadFixture("sample.atlas"), "", error, {});
    ASSERT_NE(atlas, nullptr) << error;
    ASSERT_EQ(atlas->Pages().size(), 2u);

    // Kept as a reference to compare addresses below: a region points at the page object the atlas
    // owns.
    const AtlasPage& first = *atlas->Pages()[0];
    EXPECT_EQ(first.name, "sample_a.png");
    EXPECT_EQ(first.width, 64);
    EXPECT_EQ(first.height, 32);
    EXPECT_EQ(first.format, AtlasFormat::RGBA8888);
    EXPECT_EQ(first.minFilter, AtlasFilter::Linear);
    EXPECT_EQ(first.uWrap, AtlasWrap::ClampToEdge);
    const AtlasPage& second = *atlas->Pages()[1];
    EXPECT_EQ(second.format, AtlasFormat::RGBA4444);
    EXPECT_EQ(second.minFilter, AtlasFilter::Nearest);
    EXPECT_EQ(second.magFilter, AtlasFilter::MipMapLinearLinear);
    EXPECT_EQ(second.uWrap, AtlasWrap::Repeat);
    EXPECT_EQ(second.vWrap, AtlasWrap::Repeat);

    ASSERT_EQ(atlas->Regions().size(), 5u);
    const AtlasRegion* body = atlas->FindRegion("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->page, &first);
    // Texture coordinates are pixels divided by the page size, here 20 of 64 across and 10 of 32
    // down.
    EXPECT_FLOAT_EQ(body->u2, 20.0f / 64.0f);
    EXPECT_FLOAT_EQ(body->v2, 10.0f / 32.0f);

    // A rotated region spans its height across the page and its width down it.
    const AtlasRegion* head = atlas->FindRegion("head");
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->rotate);
    // The size is kept as it was before rotation. On the page the region takes 10 pixels across,
    // from 30 to 40, and 20 down, from 0 to 20.
    EXPECT_EQ(head->width, 20);
    EXPECT_EQ(head->height, 10);
    EXPECT_FLOAT_EQ(head->u, 30.0f / 64.0f);
    EXPECT_FLOAT_EQ(head->u2, 40.0f / 64.0f);
    EXPECT_FLOAT_EQ(head->v, 0.0f);
    EXPECT_FLOAT_EQ(head->v2, 20.0f / 32.0f);

    const AtlasRegion* stripped = atlas->FindRegion("head_red");
    ASSERT_NE(stripped, nullptr);
    // A region trimmed when packed keeps its untrimmed size and the offset of the trimmed part
    // within it.
    EXPECT_EQ(stripped->originalWidth, 20);
    EXPECT_EQ(stripped->offsetX, 2);
    EXPECT_EQ(stripped->offsetY, 1);

    const AtlasRegion* panel = atlas->FindRegion("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->splits, (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(panel->pads, (std::vector<int>{1, 2, 3, 4}));

    const AtlasRegion* glow = atlas->FindRegion("glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->page, &second);
    EXPECT_EQ(glow->index, 3);
    // An unknown name gives null, so callers have to check before they use the region.
    EXPECT_EQ(atlas->FindRegion("missing"), nullptr);
}

TEST(SkeletalAtlasTest, CreatesPageTexturesAndReleasesThemWithTheAtlas)
{
    std::vector<std::string> calls;
    int textures[2] = {};
    TextureHooks hooks;
    hooks.createPageTexture = [&](AtlasPage& page, const std::string& path)
    {
        // The call is logged before the index is taken, so the first page gets element 0 and the
        // second element 1.
        calls.push_back("create " + path);
        page.rendererObject = &textures[calls.size() - 1];
    };
    // The suffix shows that the renderer object is still set when the release hook runs, so the
    // hook can free it.
    hooks.releasePageTexture = [&](AtlasPage& page)
    { calls.push_back("release " + page.name + (page.rendererObject ? " with texture" : "")); };
    {
        std::string error;
        // Lives only to the end of this block, where its destruction makes the release calls. The
        // call log is declared outside the block because the hooks write to it at that point.
        const auto atlas =
            Atlas::Parse(ReadFixture("sample.atlas"), "data/skeletons", error, hooks);
        ASSERT_NE(atlas, nullptr) << error;
        EXPECT_EQ(atlas->FindRegion("glow")->page->rendererObject, &textures[1]);
        // The directory and the page name are joined with a slash, and pages are created in file
        // order.
        EXPECT_EQ(calls, (std::vector<std::string>{"create data/skeletons/sample_a.png",
                                                   "create data/skeletons/sample_b.png"}));
    }
    // Two creations and then two releases, again in page order.
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2], "release sample_a.png with texture");
    EXPECT_EQ(calls[3], "release sample_b.png with texture");
}

TEST(SkeletalAtlasTest, MalformedTextFailsWithoutCreatingTextures)
{
    const std::string good = ReadFixture("sample.atlas");
    // The cases without a note are a rotate value that cannot be read, an indented line before any
    // region has been named, and the first bytes of a PNG file. The PNG text is given its length
    // of 16 because it contains zero bytes, which would otherwise end the string early.
    const std::string cases[] = {
        good.substr(0, good.find("  xy: 30, 0")),                      // truncated inside a region
        "\npage.png\nsize: 64,64\nformat: Bogus\n",                    // unknown format
        "\npage.png\nformat: RGBA8888\nr\n  xy: 0, 0\n  size: 1, 1\n", // page without size
        "\npage.png\nsize: 64,x\n",                                    // bad number
        "\npage.png\nsize: 64,64\nr\n  xy: 0, 0, 3\n  size: 1, 1\n",   // wrong tuple count
        "\npage.png\nsize: 64,64\nr\n  rotate: maybe\n  xy: 0, 0\n  size: 1, 1\n",
        "\npage.png\nsize: 64,64\n  stray indented line\n",
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
    };
    int created = 0;
    TextureHooks hooks;
    hooks.createPageTexture = [&](AtlasPage&, const std::string&) { ++created; };
    for (const std::string& text : cases)
    {
        std::string error;
        // Failure has to show in both ways, as a null result and as a message.
        EXPECT_EQ(Atlas::Parse(text, "", error, hooks), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // Several cases break off after a valid page, so this shows that no texture is created until
    // the whole text has been read. Otherwise one would be left with no atlas to release it.
    EXPECT_EQ(created, 0);
}

TEST(SkeletalAtlasTest, AcceptsCarriageReturnsAndAnEmptyText)
{
    std::string text = ReadFixture("sample.atlas");
    // Becomes the same text with each line feed preceded by a carriage return, as in files saved
    // on Windows.
    std::string crlf;
    for (char ch : text)
    {
        if (ch == '\n')
        {
            crlf += '\r';
        }
        crlf += ch;
    }
    std::string error;
    const auto atlas = Atlas::Parse(crlf, "", error, {});
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->Regions().size(), 5u);
    // Empty text is not an error: it gives an atlas without pages, so a non-null result does not
    // promise a first page.
    const auto empty = Atlas::Parse("", "", error, {});
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Pages().empty());
}

} // namespace
} // namespace Skeletal
