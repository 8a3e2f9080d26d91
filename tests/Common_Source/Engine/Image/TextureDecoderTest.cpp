/*
 * Checks how picture bytes become texture buffers: PNG, JPEG, WebP and PVR data goes through
 * Decode into DecodeTextureFile, and the tests read size, format, padding and mipmap count from
 * the TextureImage it fills. The first three kinds come mainly from fixtures, while PVR files are
 * built in memory by Pvr3 and PvrLegacy, so that a header can disagree with its data. PixelAt
 * finds pixels by the image's own stride and so serves padded and unpadded buffers alike. The
 * tests for damaged and oversized input also require that the pixel buffer stays empty. The last
 * ones pin the limits on sides and on pixels per file byte.
 */
#include "Engine/Image/TextureDecoder.h"
#include "Engine/Image/JpegDecoder.h"
#include "Engine/Image/PngDecoder.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Engine
{
namespace
{

std::vector<uint8_t> Fixture(const std::string& name)
{
    return Testing::ReadFixtureBytes("images/" + name);
}

// With npot left false, sides are rounded up by the RoundUpPow2 rule, so a 3 x 2 picture gets an 8
// x 8 buffer; with true it keeps its own sides.
bool Decode(const std::string& extension, const std::vector<uint8_t>& bytes, TextureImage& image,
            bool npot = false)
{
    return DecodeTextureFile(extension, bytes.data(), bytes.size(), npot, image);
}

// Widens the channels to int so that a failed comparison prints numbers, not characters. Nothing
// is bounds-checked: x and y must lie inside the allocated size, and the format must store whole
// bytes per pixel, so block-compressed PVR data cannot be read this way.
std::vector<int> PixelAt(const TextureImage& image, int x, int y)
{
    const uint8_t* p = image.pixels.data() + y * image.RowStride() + x * image.bytesPerPixel;
    return std::vector<int>(p, p + image.bytesPerPixel);
}

TEST(RoundUpPow2, PowersFromEightToTheLimitWithoutNpot)
{
    // Sizes below 8 rise to 8, a power of two stays as it is, and 9 goes to the next one, 16. Past
    // 8192 the result is 0, which stands for no usable size.
    const int cases[][2] = {{0, 8}, {1, 8}, {8, 8}, {9, 16}, {300, 512}, {8192, 8192}, {8193, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(RoundUpPow2(c[0], false), c[1]) << c[0];
    }
    EXPECT_EQ(RoundUpPow2(300, true), 300);
}

TEST(TextureDecoder, EachKindOfPngGivesThreeOrFourChannels)
{
    // The 1 x 1 picture has no second pixel, so its expected value is the zero padding at x = 1.
    const struct
    {
        const char* file;
        int width;
        int height;
        int channels;
        PixelFormat format;
        std::vector<int> firstPixel;
        std::vector<int> secondPixel;
    } cases[] = {
        {"rgb.png", 3, 2, 3, PixelFormat::Rgb, {255, 0, 0}, {0, 255, 0}},
        {"rgba.png", 3, 2, 4, PixelFormat::Rgba, {255, 0, 0, 255}, {0, 255, 0, 128}},
        {"grey.png", 3, 2, 3, PixelFormat::Rgb, {0, 0, 0}, {128, 128, 128}},
        {"greyalpha.png", 2, 2, 4, PixelFormat::Rgba, {50, 50, 50, 255}, {100, 100, 100, 0}},
        {"palette.png", 3, 2, 4, PixelFormat::Rgba, {255, 0, 0, 255}, {0, 255, 0, 128}},
        {"rgb16.png", 1, 1, 3, PixelFormat::Rgb, {0x12, 0x56, 0x9a}, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        TextureImage image;
        ASSERT_TRUE(Decode("png", Fixture(c.file), image));
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.allocatedWidth, 8);
        EXPECT_EQ(image.allocatedHeight, 8);
        EXPECT_EQ(image.bytesPerPixel, c.channels);
        EXPECT_EQ(image.format, c.format);
        EXPECT_EQ(image.mipmaps, 0);
        // Three channels give 192 bytes and four give 256, whatever the picture's own size.
        ASSERT_EQ(image.pixels.size(), 8u * 8u * c.channels);
        EXPECT_EQ(PixelAt(image, 0, 0), c.firstPixel);
        // Beyond the picture the buffer is zero.
        EXPECT_EQ(PixelAt(image, 1, 0), c.secondPixel);
        EXPECT_EQ(PixelAt(image, 7, 7), std::vector<int>(c.channels, 0));
    }
}

// Pictures hold to safe values where nothing else is said: a hit test on an empty rect misses
// (HitTestTest.EmptyRectHitsNothingAndNoMaskHitsEverything), a texture of size 0 maps with scale 1
// and offset 0 (TextureUV.PaddedTextureUsesItsImagePartAndAFailedLoadTheWhole), grey PNGs are
// expanded (TextureDecoder.EachKindOfPngGivesThreeOrFourChannels), RGB rows of odd width are
// uploaded at a 4-byte stride (this test), colours are held to 0..1
// (ColorToBytes.ChannelsAreHeldToZeroToOneAndNaNIsZero), and a sprite sheet with time 0 or an empty
// grid shows its whole picture (SpriteSheetsTest.SizesAndTimeBelowOneBecomeOne).
TEST(TextureDecoder, RowsSitAtTheAllocatedStride)
{
    TextureImage image;
    ASSERT_TRUE(Decode("png", Fixture("rgb.png"), image));
    // At 8 pixels of 3 bytes a row takes 24 bytes, so the second row starts at byte 24 and not at
    // byte 9, where the picture's own width would put it.
    EXPECT_EQ(PixelAt(image, 0, 1), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(PixelAt(image, 2, 1), (std::vector<int>{128, 128, 128}));

    // The same image object is decoded into again, so the new sizes and pixels must fully replace
    // the padded ones. A row of 3 pixels is 9 bytes, rounded up to 12, and two rows make 24.
    ASSERT_TRUE(Decode("png", Fixture("rgb.png"), image, true));
    EXPECT_EQ(image.allocatedWidth, 3);
    // Rows start on the 4-byte boundaries the upload expects.
    EXPECT_EQ(image.RowStride(), 12);
    EXPECT_EQ(image.pixels.size(), 24u);
    EXPECT_EQ(PixelAt(image, 2, 1), (std::vector<int>{128, 128, 128}));
}

TEST(TextureDecoder, JpegAndWebpGiveRgba)
{
    TextureImage image;
    ASSERT_TRUE(Decode("jpg", Fixture("solid.jpg"), image));
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.allocatedWidth, 16);
    EXPECT_EQ(image.format, PixelFormat::Rgba);
    std::vector<int> pixel = PixelAt(image, 15, 15);
    // JPEG is lossy, so colours are compared with a tolerance; alpha is not stored in the file and
    // must be exactly 255.
    EXPECT_NEAR(pixel[0], 200, 3);
    EXPECT_NEAR(pixel[1], 100, 3);
    EXPECT_NEAR(pixel[2], 50, 3);
    EXPECT_EQ(pixel[3], 255);

    ASSERT_TRUE(Decode("jpg", Fixture("grey.jpg"), image));
    EXPECT_EQ(image.allocatedWidth, 32);
    EXPECT_EQ(image.allocatedHeight, 16);
    pixel = PixelAt(image, 19, 11);
    EXPECT_NEAR(pixel[0], 90, 2);
    EXPECT_EQ(pixel[0], pixel[2]);

    ASSERT_TRUE(Decode("webp", Fixture("rgba.webp"), image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.allocatedWidth, 8);
    EXPECT_EQ(PixelAt(image, 1, 0), (std::vector<int>{0, 255, 0, 128}));
    EXPECT_EQ(PixelAt(image, 2, 1), (std::vector<int>{128, 128, 128, 64}));
    // Only alpha is compared here, because a WebP encoder may drop the colour under a fully
    // transparent pixel.
    EXPECT_EQ(PixelAt(image, 2, 0)[3], 0);
}

TEST(TextureDecoder, TruncatedJpegDecodesToTheEndOfItsData)
{
    std::vector<uint8_t> bytes = Fixture("solid.jpg");
    // Cut just after the start-of-scan header, inside the picture data.
    size_t scan = 0;
    // Looks for the marker bytes FF DA. Writing the bound as scan + 1 < size avoids an unsigned
    // underflow on an empty file.
    while (scan + 1 < bytes.size() && !(bytes[scan] == 0xFF && bytes[scan + 1] == 0xDA))
    {
        ++scan;
    }
    // If no marker was found, scan has stopped at the end and this fails, so the resize below can
    // only shorten the file.
    ASSERT_LT(scan + 16, bytes.size());
    bytes.resize(scan + 16);
    TextureImage image;
    ASSERT_TRUE(Decode("jpg", bytes, image));
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 16);
}

TEST(TextureDecoder, DamagedFilesGiveNoImage)
{
    const char* files[][2] = {
        {"png", "rgb.png"}, {"png", "palette.png"}, {"jpg", "solid.jpg"}, {"webp", "rgba.webp"}};
    for (const auto& file : files)
    {
        SCOPED_TRACE(file[1]);
        const std::vector<uint8_t> whole = Fixture(file[1]);
        // Three kinds of damage: no bytes at all, a cut within the first headers, and the full
        // length without a valid signature. The iterator arithmetic needs fixtures of at least 20
        // bytes.
        std::vector<std::vector<uint8_t>> damaged = {
            {},
            std::vector<uint8_t>(whole.begin(), whole.begin() + 20),
            std::vector<uint8_t>(whole.size(), 0x5A),
        };
        if (std::string(file[0]) != "jpg")
        {
            // A JPEG cut after its header still decodes; the others must refuse.
            damaged.emplace_back(whole.begin(), whole.end() - 6);
        }
        for (const auto& bytes : damaged)
        {
            TextureImage image;
            EXPECT_FALSE(Decode(file[0], bytes, image)) << bytes.size() << " bytes";
            EXPECT_TRUE(image.pixels.empty());
            EXPECT_EQ(image.allocatedWidth, 0);
        }
    }
}

TEST(TextureDecoder, UnknownExtensionDecodesNothing)
{
    // Both inputs are a valid PNG, so the refusal comes from the extension alone: it selects the
    // decoder and must match in lower case.
    TextureImage image;
    EXPECT_FALSE(Decode("bmp", Fixture("rgb.png"), image));
    EXPECT_FALSE(Decode("PNG", Fixture("rgb.png"), image));
}

TEST(TextureDecoder, CursorDecoderStillGivesTightRgba)
{
    const std::vector<uint8_t> bytes = Fixture("grey.png");
    Image image;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), image));
    EXPECT_EQ(image.width, 3);
    // Tight means no padding and no rounding: 3 x 2 pixels of 4 bytes are 24 bytes. Index 4 is the
    // red of the second pixel and index 7 its alpha, which is opaque since a grey PNG carries
    // none.
    ASSERT_EQ(image.rgba.size(), 3u * 2u * 4u);
    EXPECT_EQ(image.rgba[4], 128);
    EXPECT_EQ(image.rgba[7], 255);
}

// PVR files built in place: little-endian words.
void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    // The lowest byte goes first: 0x0000800D is stored as 0D 80 00 00. The caller must have sized
    // the buffer to at least offset + 4.
    for (int i = 0; i < 4; ++i)
    {
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Lays out a 52-byte header, then metadata, then data. Height comes before width in the header.
// The data counts up from 1 while the metadata stays 0, so a decoder that starts reading too early
// shows a wrong first byte. dataSize is not derived from the sides, which lets a test build a file
// too short for its picture.
std::vector<uint8_t> Pvr3(uint32_t format, uint32_t width, uint32_t height, uint32_t mipmaps,
                          uint32_t metadata, size_t dataSize)
{
    std::vector<uint8_t> bytes(52 + metadata + dataSize, 0);
    PutWord(bytes, 0, 0x03525650u);
    PutWord(bytes, 8, format);
    PutWord(bytes, 24, height);
    PutWord(bytes, 28, width);
    PutWord(bytes, 44, mipmaps);
    PutWord(bytes, 48, metadata);
    for (size_t i = 0; i < dataSize; ++i)
    {
        bytes[52 + metadata + i] = static_cast<uint8_t>(i + 1);
    }
    return bytes;
}

// The header is also 52 bytes, but its words sit at other offsets than in Pvr3. dataSize is only
// what the header declares and actualData is what follows it, so the two can differ on purpose.
std::vector<uint8_t> PvrLegacy(uint32_t type, uint32_t width, uint32_t height, uint32_t mipmaps,
                               uint32_t dataSize, size_t actualData)
{
    std::vector<uint8_t> bytes(52 + actualData, 0);
    for (size_t i = 0; i < actualData; ++i)
    {
        bytes[52 + i] = static_cast<uint8_t>(i + 1);
    }
    PutWord(bytes, 4, height);
    PutWord(bytes, 8, width);
    PutWord(bytes, 12, mipmaps);
    PutWord(bytes, 16, 0x00008000u | type);
    PutWord(bytes, 20, dataSize);
    return bytes;
}

TEST(TextureDecoder, PvrHeadersGiveFormatSizeAndMipmaps)
{
    // The v3 count includes the base level, so 5 gives 4 mipmaps, while the legacy count is taken
    // as it is. Compressed sizes follow from bits per pixel: 16 x 16 at 2 bits is 64 bytes, at 4
    // bits 128. The count 0x80000000 does not fit a signed int, and the expected result must stay
    // positive.
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        PixelFormat format;
        int mipmaps;
        size_t pixelBytes;
    } cases[] = {
        {"v3 PVRTC 2 bpp", Pvr3(1, 16, 16, 5, 0, 64), PixelFormat::Pvrtc2, 4, 64},
        {"v3 PVRTC 4 bpp with metadata", Pvr3(3, 16, 16, 1, 12, 128), PixelFormat::Pvrtc4, 0, 128},
        {"v3 other", Pvr3(0x61626772, 2, 2, 1, 0, 16), PixelFormat::Rgba, 0, 8u * 8u * 4u},
        {"legacy 4 bpp", PvrLegacy(13, 8, 8, 3, 32, 32), PixelFormat::Pvrtc4, 3, 32},
        {"legacy 2 bpp", PvrLegacy(24, 8, 8, 0, 16, 16), PixelFormat::Pvrtc2, 0, 16},
        {"v3 with a mipmap count at the top of its word", Pvr3(1, 16, 16, 0x80000000u, 0, 64),
         PixelFormat::Pvrtc2, 2147483646, 64},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TextureImage image;
        ASSERT_TRUE(Decode("pvr", c.bytes, image));
        EXPECT_EQ(image.format, c.format);
        EXPECT_EQ(image.mipmaps, c.mipmaps);
        EXPECT_EQ(image.pixels.size(), c.pixelBytes);
        EXPECT_EQ(image.pixels[0], 1);
    }
}

TEST(TextureDecoder, PvrRgbaIsPaddedToTheAllocatedSize)
{
    TextureImage image;
    // 3 x 3 pixels of 4 bytes are 36 data bytes, numbered 1 to 36. They stay one run at the front
    // of the 256-byte buffer, so byte 35 holds 36 and the zero fill begins at byte 36.
    ASSERT_TRUE(Decode("pvr", Pvr3(7, 3, 3, 1, 0, 36), image));
    EXPECT_EQ(image.allocatedWidth, 8);
    ASSERT_EQ(image.pixels.size(), 8u * 8u * 4u);
    EXPECT_EQ(image.pixels[35], 36);
    EXPECT_EQ(image.pixels[36], 0);
}

TEST(TextureDecoder, PvrShorterThanItsSizesIsRefused)
{
    std::vector<uint8_t> metadataPastEnd = Pvr3(1, 16, 16, 1, 0, 0);
    // The word is patched afterwards because passing 100 to Pvr3 would also add those 100 bytes to
    // the file.
    PutWord(metadataPastEnd, 48, 100);
    // In order: one byte less than a header, metadata reaching past the end, 64 bytes declared
    // with 63 present, a width of 0, and a width far above the side limit.
    const std::vector<std::vector<uint8_t>> cases = {
        std::vector<uint8_t>(51, 0),    metadataPastEnd,
        PvrLegacy(13, 8, 8, 0, 64, 63), Pvr3(1, 0, 16, 1, 0, 8),
        Pvr3(1, 100000, 16, 1, 0, 8),
    };
    for (const auto& bytes : cases)
    {
        TextureImage image;
        EXPECT_FALSE(Decode("pvr", bytes, image)) << bytes.size();
        EXPECT_TRUE(image.pixels.empty());
    }
}

// A small file could ask for gigabytes, so every read is bounded: files up to 16 MiB
// (UnreadableFileTest.TheSizeLimitIsInclusive), pictures only with sides of 1 to 4096 and within a
// pixel budget, checked before anything is allocated (PictureLimits.SidesAndPixelsPerByte). A
// decoder that fails gives no texture rather than an empty one
// (TextureDecoder.DamagedFilesGiveNoImage).
//
// A declared size beyond the cap, or more pixels than the file can hold, is refused before a
// buffer is made for it. The PNG is a real picture: all black, 4096 x 4096, 1 bit per pixel in
// about 2 KB, which libpng alone would decode into 48 MB.
TEST(PictureLimits, BombsOfEachKindAreRefusedBeforeAnyAllocation)
{
    // The offsets below belong to this exact fixture; saving solid.jpg anew may move them. JPEG
    // stores the high byte first, so 10 00 is 4096. At 1024 pixels per byte, 634 bytes allow
    // 649,216 pixels, far fewer than the 16,777,216 declared.
    std::vector<uint8_t> ratioJpeg = Fixture("solid.jpg");
    // The frame header's height and width: 4096 x 4096 within 634 bytes.
    ratioJpeg[163] = 0x10;
    ratioJpeg[164] = 0x00;
    ratioJpeg[165] = 0x10;
    ratioJpeg[166] = 0x00;
    const struct
    {
        const char* what;
        const char* extension;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"JPEG declaring 16000 x 16000", "jpg", Fixture("bomb_16000.jpg")},
        {"JPEG declaring 4096 x 4096 in 634 bytes", "jpg", ratioJpeg},
        {"WebP declaring 16384 x 16384 in 74 bytes", "webp", Fixture("bomb_16384.webp")},
        {"PNG of 4096 x 4096 in 2 KB", "png", Fixture("bomb_4096.png")},
        {"PVR declaring 4096 x 4096 in 68 bytes", "pvr", Pvr3(7, 4096, 4096, 1, 0, 16)},
        {"PVR declaring 4097 x 8", "pvr", Pvr3(7, 4097, 8, 1, 0, 4097 * 8 * 4)},
    };
    // The 4097 x 8 case carries all its pixel data, so only its side can be the reason for the
    // refusal.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TextureImage image;
        EXPECT_FALSE(Decode(c.extension, c.bytes, image));
        EXPECT_TRUE(image.pixels.empty());
        // Emptiness alone would also hold for a buffer that was filled and then cleared. A
        // capacity of 0 shows that none was left allocated, which needs a fresh image for each
        // case.
        EXPECT_EQ(image.pixels.capacity(), 0u);
    }
    Image cursorPicture;
    // The cursor's decoder is a separate entry point and must apply the limits too. The length is
    // written by hand, so the fixture must hold at least 2116 bytes.
    EXPECT_FALSE(DecodePng(Fixture("bomb_4096.png").data(), 2116, cursorPicture));
}

TEST(PictureLimits, SidesAndPixelsPerByte)
{
    EXPECT_TRUE(FitsPictureLimits(1, 1, 1));
    EXPECT_TRUE(FitsPictureLimits(1024, 1024, 1)) << "small pictures whatever their file";
    // Up to 1024 x 1024 pixels the file size does not count; one more column makes it count, and a
    // single byte is too little.
    EXPECT_FALSE(FitsPictureLimits(1025, 1024, 1));
    // 16,777,216 pixels over 16,384 bytes is exactly 1024 per byte, which still passes; one byte
    // less does not.
    EXPECT_TRUE(FitsPictureLimits(4096, 4096, 16384));
    EXPECT_FALSE(FitsPictureLimits(4096, 4096, 16383));
    // The large byte count leaves the side as the only cause of refusal.
    EXPECT_FALSE(FitsPictureLimits(4097, 1, 1 << 20));
    EXPECT_FALSE(FitsPictureLimits(0, 5, 100));
    EXPECT_FALSE(FitsPictureLimits(-1, 5, 100));
    EXPECT_TRUE(FitsPictureLimits(512, 512, 10, kMaxNetworkPictureSide));
    EXPECT_FALSE(FitsPictureLimits(513, 512, 1 << 20, kMaxNetworkPictureSide));

    int width = 0;
    int height = 0;
    const std::vector<uint8_t> jpeg = Fixture("solid.jpg");
    ASSERT_TRUE(ReadJpegSize(jpeg.data(), jpeg.size(), width, height));
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    const std::vector<uint8_t> bomb = Fixture("bomb_16000.jpg");
    // The size reader itself refuses sides over the limit, so a caller must check its result
    // before using width and height.
    EXPECT_FALSE(ReadJpegSize(bomb.data(), bomb.size(), width, height));
}

} // namespace
} // namespace Engine
