/*
 * Decodes PNG bytes in memory through libpng, either to a plain RGBA picture or to a texture image
 * that keeps 3 or 4 channels. ReadPng does the shared work: it checks the signature and declared
 * size, reads the whole picture, and passes the rows to a consumer function. DecodePng and
 * DecodePngTexture differ in the consumer they supply, and both empty their image when ReadPng
 * gives false. Errors raised in libpng or in ReadFromMemory jump to the setjmp in ReadPng, which
 * frees the libpng structures.
 */
#include "Engine/Image/PngDecoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <functional>

namespace Engine
{
namespace
{
struct ReadCursor
{
    const uint8_t* data;
    size_t size;
    // Stays at or below size, because ReadFromMemory advances it only after checking what is left;
    // the subtraction there therefore cannot wrap.
    size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    // Handing libpng fewer bytes than it asked for would leave it parsing stale memory.
    if (cursor->size - cursor->offset < length)
    {
        // Does not return: png_error jumps to ReadPng, so the copy below is not reached.
        png_error(png, "truncated");
    }
    std::memcpy(out, cursor->data + cursor->offset, length);
    cursor->offset += length;
}

void SilentWarning(png_structp, png_const_charp)
{
}

uint32_t BigEndianWord(const uint8_t* bytes)
{
    // The first byte is the most significant: 00 00 01 00 gives 256.
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]);
}

// The header chunk always comes first, right after the signature: its declared size is checked
// before libpng allocates anything for it.
bool HeaderFits(const uint8_t* data, size_t size)
{
    // The signature takes bytes 0 to 7 and the chunk length 8 to 11, so the chunk type is at 12,
    // the width at 16 and the height at 20, ending at byte 24.
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0)
    {
        return false;
    }
    return FitsPictureLimits(BigEndianWord(data + 16), BigEndianWord(data + 20), size);
}

struct DecodedRows
{
    int width;
    int height;
    int channels;
    size_t rowBytes;
    // Points into memory owned by the libpng structures. It is valid during the consumer call and
    // freed right after it, so a consumer must copy what it wants to keep.
    png_bytepp rows;
};

// Decodes to rows of 3 or 4 8-bit channels and hands them to the consumer, which returns
// false to reject them. libpng errors arrive here by longjmp, so no C++ object with a
// destructor lives in this frame.
bool ReadPng(const uint8_t* data, size_t size, const std::function<bool(const DecodedRows&)>& use)
{
    // The order matters: the null and length tests come before the signature comparison reads 8
    // bytes.
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0 || !HeaderFits(data, size))
    {
        return false;
    }
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, SilentWarning);
    if (png == nullptr)
    {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    ReadCursor cursor{data, size, 0};
    // Set once both structures exist, so the jump path can free both. Neither pointer is changed
    // between here and a jump, so their values still hold afterwards.
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &cursor, ReadFromMemory);
    // A forged header must not make libpng allocate rows for a picture no texture can hold.
    png_set_user_limits(png, kMaxTextureSide, kMaxTextureSide);
    // Together these turn 16-bit, palette and grey input into 8-bit RGB, or RGBA when there is
    // transparency.
    png_read_png(png, info,
                 PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_GRAY_TO_RGB,
                 nullptr);
    // Queried after the read, so channels and row size describe the transformed rows: a grey
    // picture with alpha counts 4 channels here, not 2.
    DecodedRows rows{static_cast<int>(png_get_image_width(png, info)),
                     static_cast<int>(png_get_image_height(png, info)), png_get_channels(png, info),
                     png_get_rowbytes(png, info), png_get_rows(png, info)};
    bool ok = (rows.channels == 3 || rows.channels == 4) && use(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}
} // namespace

bool DecodePng(const uint8_t* data, size_t size, Image& image)
{
    image = Image{};
    bool ok = ReadPng(data, size,
                      [&image](const DecodedRows& rows)
                      {
                          image.width = rows.width;
                          image.height = rows.height;
                          // The cast comes first so that the whole product is computed in size_t
                          // and not in int.
                          image.rgba.assign(static_cast<size_t>(rows.width) * rows.height * 4, 255);
                          uint8_t* out = image.rgba.data();
                          for (int y = 0; y < rows.height; ++y)
                          {
                              const png_byte* pixel = rows.rows[y];
                              // The input moves by 3 or 4 bytes per pixel and the output by 4, so
                              // the two pointers drift apart for RGB rows.
                              for (int x = 0; x < rows.width; ++x, pixel += rows.channels)
                              {
                                  out[0] = pixel[0];
                                  out[1] = pixel[1];
                                  out[2] = pixel[2];
                                  out[3] = rows.channels == 4 ? pixel[3] : 255;
                                  out += 4;
                              }
                          }
                          return true;
                      });
    if (!ok)
    {
        image = Image{};
    }
    return ok;
}

bool DecodePngTexture(const uint8_t* data, size_t size, bool npotSupported, TextureImage& image)
{
    image = TextureImage{};
    bool ok = ReadPng(
        data, size,
        [&](const DecodedRows& rows)
        {
            if (!PlanTextureImage(rows.width, rows.height, rows.channels, npotSupported, image))
            {
                return false;
            }
            size_t stride = static_cast<size_t>(image.RowStride());
            // Rows can differ in length from the texture's stride. With 300 bytes in the row and a
            // stride of 512, 300 are copied and the rest stays as PlanTextureImage left it.
            size_t copy = std::min(rows.rowBytes, stride);
            for (int y = 0; y < rows.height; ++y)
            {
                std::memcpy(image.pixels.data() + stride * y, rows.rows[y], copy);
            }
            return true;
        });
    if (!ok)
    {
        image = TextureImage{};
    }
    return ok;
}
} // namespace Engine
