/*
 * Builds small cursor files in memory, byte by byte, and checks what the parser makes of them, so
 * no sample files are needed. A picture is first encoded as a DIB or a PNG, then packed with its
 * hot spot behind a directory that gives its size and offset. Each encoder paints one flat colour,
 * so a single pixel of the result tells which picture was taken. The tests cover choice and
 * scaling, pixel order, and refusal of bad input.
 */
#include "Engine/Platform/CursorFile.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

namespace
{
// Low byte first, as the cursor format stores its numbers; bits above the sixteenth are dropped.
void Put16(std::vector<uint8_t>& b, int v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
    {
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

// A 32-bit DIB, bottom-up, its header height doubled for the (empty) mask.
std::vector<uint8_t> MakeDib(int size, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> dib;
    Put32(dib, 40);
    Put32(dib, static_cast<uint32_t>(size));
    Put32(dib, static_cast<uint32_t>(size * 2));
    Put16(dib, 1);
    Put16(dib, 32);
    // Six zero fields bring the header to the 40 bytes it declares: 4 + 4 + 4 + 2 + 2 + 24.
    for (int i = 0; i < 6; ++i)
    {
        Put32(dib, 0);
    }
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            // The bottom row (stored first) is marked with alpha 10.
            dib.insert(dib.end(), {b, g, r, static_cast<uint8_t>(y == 0 ? 10 : 255)});
        }
    }
    // One mask bit per pixel, all zero: 128 bytes at size 32.
    dib.insert(dib.end(), static_cast<size_t>(size) * size / 8, 0);
    return dib;
}

std::vector<uint8_t> MakePng(int size, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng writes through this callback into the local vector instead of a file, so it must be
    // set before the first write below.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n)
        {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // One row serves the whole picture, since every pixel is the same opaque colour.
    std::vector<uint8_t> row(static_cast<size_t>(size) * 4);
    for (int x = 0; x < size; ++x)
    {
        const uint8_t pixel[4] = {r, g, b, 255};
        std::memcpy(&row[x * 4], pixel, 4);
    }
    for (int y = 0; y < size; ++y)
    {
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

struct Picture
{
    int size;
    int hotX, hotY;
    std::vector<uint8_t> data;
};

std::vector<uint8_t> MakeCursorFile(const std::vector<Picture>& pictures)
{
    std::vector<uint8_t> file;
    Put16(file, 0);
    Put16(file, 2);
    Put16(file, static_cast<int>(pictures.size()));
    // Picture data starts after the 6-byte header and one 16-byte entry per picture. With two
    // pictures the first lies at 38; if it is a 32-pixel DIB of 40 + 4096 + 128 = 4264 bytes, the
    // second lies at 4302.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(pictures.size());
    for (const Picture& p : pictures)
    {
        // A size has only one byte, so the format writes 256 as 0.
        file.push_back(static_cast<uint8_t>(p.size == 256 ? 0 : p.size));
        file.push_back(static_cast<uint8_t>(p.size == 256 ? 0 : p.size));
        file.push_back(0);
        file.push_back(0);
        Put16(file, p.hotX);
        Put16(file, p.hotY);
        Put32(file, static_cast<uint32_t>(p.data.size()));
        Put32(file, offset);
        offset += static_cast<uint32_t>(p.data.size());
    }
    // Same order as the entries above, or their offsets would point at the wrong picture.
    for (const Picture& p : pictures)
    {
        file.insert(file.end(), p.data.begin(), p.data.end());
    }
    return file;
}

TEST(CursorFile, PicksTheNearestPictureAndScalesIt)
{
    // Only the PNG has green in it, so the green byte shows which picture was used.
    std::vector<uint8_t> file =
        MakeCursorFile({{32, 4, 6, MakeDib(32, 200, 0, 0)}, {64, 8, 12, MakePng(64, 0, 200, 0)}});
    struct Case
    {
        int size;
        uint8_t green;
        int hotX, hotY;
    };
    // 48 takes the 64 picture (smallest at least as large); 128 the largest; 32 the exact one.
    for (const Case& c : {Case{32, 0, 4, 6}, Case{48, 200, 6, 9}, Case{128, 200, 16, 24}})
    {
        Engine::CursorImage cursor;
        ASSERT_TRUE(Engine::ParseCursorFile(file, c.size, cursor)) << c.size;
        EXPECT_EQ(cursor.image.width, c.size);
        EXPECT_EQ(cursor.image.height, c.size);
        EXPECT_EQ(cursor.image.rgba[1], c.green) << c.size;
        EXPECT_EQ(cursor.hotX, c.hotX) << c.size;
        EXPECT_EQ(cursor.hotY, c.hotY) << c.size;
    }
}

TEST(CursorFile, DibRowsAreFlippedAndChannelsSwapped)
{
    std::vector<uint8_t> file = MakeCursorFile({{16, 0, 0, MakeDib(16, 10, 20, 30)}});
    Engine::CursorImage cursor;
    ASSERT_TRUE(Engine::ParseCursorFile(file, 16, cursor));
    const std::vector<uint8_t>& px = cursor.image.rgba;
    // The file holds this pixel as 30, 20, 10, so reading it unswapped would give red 30.
    EXPECT_EQ(px[0], 10);
    EXPECT_EQ(px[1], 20);
    EXPECT_EQ(px[2], 30);
    EXPECT_EQ(px[3], 255);
    EXPECT_EQ(px[(15 * 16) * 4 + 3], 10); // the stored-first row is the bottom one
}

TEST(CursorFile, RejectsDamagedFiles)
{
    std::vector<uint8_t> good = MakeCursorFile({{32, 1, 1, MakeDib(32, 1, 2, 3)}});
    // The directory takes 22 bytes, which leaves 38 of the picture, less than its 40-byte header.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + 60);
    std::vector<uint8_t> icon = good;
    icon[2] = 1; // an icon file, not a cursor
    std::vector<uint8_t> garbage(200, 0xAB);
    Engine::CursorImage cursor;
    for (const auto& bytes : {std::vector<uint8_t>{}, truncated, icon, garbage})
    {
        EXPECT_FALSE(Engine::ParseCursorFile(bytes, 32, cursor));
    }
    // Even a good file gives no picture of size 0.
    EXPECT_FALSE(Engine::ParseCursorFile(good, 0, cursor));
}
} // namespace
