/*
 * Copies the X root window into a packed RGB buffer that can then be sampled, averaged or saved as
 * a PNG. CaptureScreen opens its own display connection for each call, fetches the image, and
 * turns each raw pixel into three bytes through one ChannelMask per colour. Sampling, averaging
 * and PNG writing all rely on that layout: three bytes per pixel, no padding between rows.
 */
#include "e2e/support/Screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <png.h>

namespace e2e
{
namespace
{
// One colour channel of an image's pixels: where its bits lie and how far they reach.
struct ChannelMask
{
    explicit ChannelMask(unsigned long mask) : mask(mask)
    {
        // A zero mask has no set bit, so the shift loop below could never find one; maximum stays
        // 0 and the channel reads as 0.
        if (mask == 0)
        {
            return;
        }
        while (((mask >> shift) & 1UL) == 0)
        {
            ++shift;
        }
        // Assumes the mask's bits are contiguous: 0xF800 gives shift 11 and maximum 31.
        maximum = mask >> shift;
    }

    uint8_t operator()(unsigned long pixel) const
    {
        // Scales any channel width to 0..255, rounding down: a 5-bit value of 16 becomes 16 * 255
        // / 31 = 131.
        return maximum == 0 ? 0 : static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / maximum);
    }

    unsigned long mask = 0;
    int shift = 0;
    unsigned long maximum = 0;
};

// A pixel of the image; a 32-bit image in the machine's byte order is read straight from its
// rows, which keeps a whole-screen capture quick enough for a test that watches a short moment.
unsigned long PixelAt(XImage* image, int x, int y, bool direct)
{
    if (direct)
    {
        uint32_t pixel = 0;
        // Rows advance by bytes_per_line, since X may pad them beyond width * 4; memcpy avoids any
        // alignment demand on the image data.
        std::memcpy(&pixel,
                    image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line +
                        static_cast<ptrdiff_t>(x) * 4,
                    sizeof pixel);
        return pixel;
    }
    return XGetPixel(image, x, y);
}
} // namespace

Screenshot::Pixel Screenshot::At(int x, int y) const
{
    // No bounds check: x must lie in 0..width-1 and y in 0..height-1.
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

Screenshot::Pixel Screenshot::Mean() const
{
    long sum[3] = {0, 0, 0};
    const size_t count = rgb.size() / 3;
    for (size_t i = 0; i < count; ++i)
    {
        for (int c = 0; c < 3; ++c)
        {
            sum[c] += rgb[i * 3 + static_cast<size_t>(c)];
        }
    }
    // An empty picture gives black instead of a division by zero.
    if (count == 0)
    {
        return {};
    }
    const long n = static_cast<long>(count);
    return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n),
            static_cast<int>(sum[2] / n)};
}

bool Screenshot::WritePng(const std::filesystem::path& path) const
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports an error by jumping back here with a non-zero value, which skips the block
    // and falls through to the shared clean-up.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y)
        {
            png_write_row(png,
                          rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3);
        }
        png_write_end(png, nullptr);
        // Set only after the last libpng call of the block, so an error in any earlier one leaves
        // the result false.
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return written;
}

bool CaptureScreen(Screenshot& out)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        return false;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
    {
        XCloseDisplay(display);
        return false;
    }
    // Nothing in out is touched before this point, so a failed capture leaves the caller's picture
    // as it was.
    out.width = attributes.width;
    out.height = attributes.height;
    out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3);
    const ChannelMask red(image->red_mask);
    const ChannelMask green(image->green_mask);
    const ChannelMask blue(image->blue_mask);
    const uint16_t probe = 1;
    const bool littleEndian = *reinterpret_cast<const uint8_t*>(&probe) == 1;
    // The server chooses the image's byte order, so raw copying is valid only when it matches this
    // machine's; otherwise XGetPixel does the conversion.
    const bool direct =
        image->bits_per_pixel == 32 && (image->byte_order == LSBFirst) == littleEndian;
    size_t i = 0;
    for (int y = 0; y < out.height; ++y)
    {
        for (int x = 0; x < out.width; ++x)
        {
            const unsigned long pixel = PixelAt(image, x, y, direct);
            out.rgb[i++] = red(pixel);
            out.rgb[i++] = green(pixel);
            out.rgb[i++] = blue(pixel);
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return true;
}
} // namespace e2e
