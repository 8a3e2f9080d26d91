#include "Engine/Image/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace Engine
{
namespace
{
struct ReadCursor
{
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    if (cursor->size - cursor->offset < length)
    {
        png_error(png, "truncated");
    }
    std::memcpy(out, cursor->data + cursor->offset, length);
    cursor->offset += length;
}

void SilentWarning(png_structp, png_const_charp) {}

void CopyRows(png_structp png, png_infop info, Image& image)
{
    int width = static_cast<int>(png_get_image_width(png, info));
    int height = static_cast<int>(png_get_image_height(png, info));
    int channels = png_get_channels(png, info);
    png_bytepp rows = png_get_rows(png, info);
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y)
    {
        const png_byte* row = rows[y];
        uint8_t* out = image.rgba.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x)
        {
            const png_byte* pixel = row + x * channels;
            if (channels >= 3)
            {
                out[0] = pixel[0];
                out[1] = pixel[1];
                out[2] = pixel[2];
                out[3] = channels == 4 ? pixel[3] : 255;
            }
            else
            {
                out[0] = out[1] = out[2] = pixel[0];
                out[3] = channels == 2 ? pixel[1] : 255;
            }
            out += 4;
        }
    }
}
} // namespace

bool DecodePng(const uint8_t* data, size_t size, Image& image)
{
    image = Image{};
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0)
    {
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, SilentWarning);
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
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        image = Image{};
        return false;
    }
    png_set_read_fn(png, &cursor, ReadFromMemory);
    png_read_png(png, info, PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_EXPAND, nullptr);
    CopyRows(png, info, image);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}
} // namespace Engine
