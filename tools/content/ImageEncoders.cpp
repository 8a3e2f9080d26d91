/*
 * Turns RGBA pixels into PNG, JPEG or WebP bytes held in a string, without touching the disk. Each
 * encoder clears the caller's string, feeds its library and returns false when the library reports
 * a failure. The PNG and JPEG paths leave a failed library call by a long jump back into the
 * encoder, while libwebp just returns a size of zero. The picture must hold width x height x 4
 * bytes, which is not checked here.
 */
#include "ImageEncoders.h"

#include <png.h>

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <webp/encode.h>

#include <csetjmp>
#include <cstdlib>

namespace Content
{

namespace
{

// The io pointer is the string handed to png_set_write_fn, so the file grows there piece by piece.
void AppendToString(png_structp png, png_bytep data, png_size_t length)
{
    auto* bytes = static_cast<std::string*>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char*>(data), length);
}

// A string needs no flush, but with a null callback libpng would use its own, which takes the io
// pointer for a FILE.
void NoFlush(png_structp)
{
}

struct JpegErrors
{
    // Must stay the first member: libjpeg hands back only the manager's pointer, and JpegFailed
    // casts it to the whole struct.
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// Stands in for libjpeg's own error exit, which would end the program.
void JpegFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

} // namespace

bool EncodePng(const Picture& picture, bool alpha, std::string& bytes)
{
    bytes.clear();
    std::vector<uint8_t> rows;
    const int channels = alpha ? 4 : 3;
    rows.reserve(static_cast<size_t>(picture.width) * picture.height * channels);
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
    {
        // Takes the first three or four bytes of each pixel: without alpha, a 2 x 1 picture gives
        // 6 bytes instead of 8.
        rows.insert(rows.end(), picture.rgba.begin() + i, picture.rgba.begin() + i + channels);
    }
    std::vector<png_bytep> pointers(picture.height);
    for (int y = 0; y < picture.height; ++y)
    {
        pointers[y] = rows.data() + static_cast<size_t>(y) * picture.width * channels;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, AppendToString, NoFlush);
    png_set_IHDR(png, info, picture.width, picture.height, 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool EncodeJpeg(const Picture& picture, int quality, std::string& bytes)
{
    bytes.clear();
    jpeg_compress_struct info{};
    JpegErrors errors{};
    // jpeg_std_error fills the whole manager, so error_exit can be replaced only after it.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JpegFailed;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> row(static_cast<size_t>(picture.width) * 3);
    // Set before jpeg_create_compress, because that call can already fail.
    if (setjmp(errors.jump) != 0)
    {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines moves next_scanline on, which ends the loop.
    while (info.next_scanline < info.image_height)
    {
        const uint8_t* source =
            picture.rgba.data() + static_cast<size_t>(info.next_scanline) * picture.width * 4;
        for (int x = 0; x < picture.width; ++x)
        {
            row[x * 3 + 0] = source[x * 4 + 0];
            row[x * 3 + 1] = source[x * 4 + 1];
            row[x * 3 + 2] = source[x * 4 + 2];
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    bytes.assign(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return true;
}

bool EncodeWebp(const Picture& picture, bool lossless, float quality, std::string& bytes)
{
    bytes.clear();
    uint8_t* output = nullptr;
    const int stride = picture.width * 4;
    size_t size = lossless ? WebPEncodeLosslessRGBA(picture.rgba.data(), picture.width,
                                                    picture.height, stride, &output)
                           : WebPEncodeRGBA(picture.rgba.data(), picture.width, picture.height,
                                            stride, quality, &output);
    if (size == 0)
    {
        WebPFree(output);
        return false;
    }
    bytes.assign(reinterpret_cast<const char*>(output), size);
    WebPFree(output);
    return true;
}

} // namespace Content
