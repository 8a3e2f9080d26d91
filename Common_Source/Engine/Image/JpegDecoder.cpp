/*
 * Decodes JPEG bytes in memory through libjpeg, or reads just their size. Both public functions go
 * through DecodeJpeg, which sets up the error handler and the memory source, lets Decode drive
 * libjpeg, and then releases the decompressor whatever the outcome. While Decode runs, libjpeg
 * calls back into FillInputBuffer and SkipInputData for input and into ReturnToDecoder on a fatal
 * error. That last call jumps back to the setjmp in Decode, so a failure inside libjpeg comes out
 * as an ordinary false.
 */
#include "Engine/Image/JpegDecoder.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

namespace Engine
{
namespace
{
constexpr size_t kSourceBufferSize = 4096;

// Feeds libjpeg from the file bytes through its own buffer, 4096 bytes at a time.
struct MemorySource
{
    // Must stay the first member: libjpeg holds a pointer to the manager, and the callbacks cast
    // that pointer back to the whole MemorySource.
    jpeg_source_mgr manager;
    const uint8_t* data;
    size_t size;
    size_t offset;
    JOCTET buffer[kSourceBufferSize];
};

// Nothing to prepare, because DecodeJpeg sets bytes_in_buffer to 0 and libjpeg therefore calls
// FillInputBuffer at its first read.
void InitSource(j_decompress_ptr)
{
}

boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    auto* source = reinterpret_cast<MemorySource*>(cinfo->src);
    size_t remaining = source->size - source->offset;
    if (remaining == 0)
    {
        // An end-of-image marker, so a truncated file ends cleanly.
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        source->manager.next_input_byte = source->buffer;
        source->manager.bytes_in_buffer = 2;
        return TRUE;
    }
    // A file of 10000 bytes arrives as 4096, 4096 and 1808 bytes; the next call finds nothing
    // remaining and supplies the marker.
    size_t count = std::min(kSourceBufferSize, remaining);
    std::memcpy(source->buffer, source->data + source->offset, count);
    source->offset += count;
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = count;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr* source = cinfo->src;
    // To skip 5000 bytes with 1000 left in the buffer, 1000 are used up, the buffer is refilled
    // with up to 4096, and the pointer moves on by the other 4000. Past the end of the data each
    // refill still yields two bytes, so the loop ends. A count of zero or less moves nothing.
    while (count > static_cast<long>(source->bytes_in_buffer))
    {
        count -= static_cast<long>(source->bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    if (count > 0)
    {
        source->next_input_byte += count;
        source->bytes_in_buffer -= static_cast<size_t>(count);
    }
}

void TermSource(j_decompress_ptr)
{
}

struct ErrorManager
{
    // First member for the same reason as in MemorySource: ReturnToDecoder casts cinfo->err back
    // to ErrorManager to reach the jump buffer.
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// libjpeg's own handler ends the program; a bad file must only give no texture.
void ReturnToDecoder(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(errors->jump, 1);
}

void Silent(j_common_ptr)
{
}

// Reads the scanlines into the image; every C++ object lives in the caller, which holds no
// setjmp, so the longjmp from libjpeg skips no destructor.
bool ReadScanlines(jpeg_decompress_struct& cinfo, uint8_t* rowBuffer, TextureImage& image)
{
    const size_t stride = static_cast<size_t>(image.RowStride());
    while (cinfo.output_scanline < cinfo.output_height)
    {
        JSAMPROW row = rowBuffer;
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        size_t y = cinfo.output_scanline;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1)
        {
            return false;
        }
        uint8_t* out = image.pixels.data() + stride * y;
        // Widens 3 bytes per pixel to 4: pixel 5 is read from bytes 15 to 17 and written to bytes
        // 20 to 23, the last being the opaque alpha.
        for (int x = 0; x < image.width; ++x)
        {
            out[x * 4 + 0] = rowBuffer[x * 3 + 0];
            out[x * 4 + 1] = rowBuffer[x * 3 + 1];
            out[x * 4 + 2] = rowBuffer[x * 3 + 2];
            out[x * 4 + 3] = 255;
        }
    }
    return true;
}

// With headerOnly only the image's width and height are filled in.
bool Decode(jpeg_decompress_struct& cinfo, ErrorManager& errors, MemorySource& source,
            bool npotSupported, bool headerOnly, TextureImage& image,
            std::vector<uint8_t>& rowBuffer)
{
    // Has to come before the first libjpeg call, since even jpeg_create_decompress can report an
    // error. The return value is 0 when the jump point is set and 1 when ReturnToDecoder jumps
    // here.
    if (setjmp(errors.jump) != 0)
    {
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // Set after jpeg_create_decompress, which clears the struct apart from its error handler and
    // client data.
    cinfo.src = &source.manager;
    // The size is checked before libjpeg allocates its buffers for it.
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK ||
        !FitsPictureLimits(cinfo.image_width, cinfo.image_height, source.size))
    {
        return false;
    }
    if (headerOnly)
    {
        image.width = static_cast<int>(cinfo.image_width);
        image.height = static_cast<int>(cinfo.image_height);
        return true;
    }
    // Asks libjpeg to convert, so that a grey or YCbCr file also delivers the 3 bytes per pixel
    // that ReadScanlines expects. Must be set between reading the header and
    // jpeg_start_decompress.
    cinfo.out_color_space = JCS_RGB;
    cinfo.out_color_components = 3;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3 ||
        !PlanTextureImage(static_cast<int>(cinfo.output_width),
                          static_cast<int>(cinfo.output_height), 4, npotSupported, image))
    {
        return false;
    }
    rowBuffer.resize(static_cast<size_t>(image.width) * 3);
    if (!ReadScanlines(cinfo, rowBuffer.data(), image))
    {
        return false;
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}
} // namespace

static bool DecodeJpeg(const uint8_t* data, size_t size, bool npotSupported, bool headerOnly,
                       TextureImage& image)
{
    image = TextureImage{};
    if (data == nullptr || size == 0)
    {
        return false;
    }
    // Zeroed so that jpeg_destroy_decompress finds no memory manager to release if creation fails
    // early.
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.manager);
    // The two replacements follow jpeg_std_error, which fills in all the default handlers and
    // would overwrite them.
    errors.manager.error_exit = ReturnToDecoder;
    errors.manager.output_message = Silent;

    auto source = std::make_unique<MemorySource>();
    source->manager.init_source = InitSource;
    source->manager.fill_input_buffer = FillInputBuffer;
    source->manager.skip_input_data = SkipInputData;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = TermSource;
    source->manager.bytes_in_buffer = 0;
    source->manager.next_input_byte = nullptr;
    source->data = data;
    source->size = size;
    source->offset = 0;

    std::vector<uint8_t> rowBuffer;
    bool ok = Decode(cinfo, errors, *source, npotSupported, headerOnly, image, rowBuffer);
    jpeg_destroy_decompress(&cinfo);
    // A failure partway through the rows leaves some pixels written, so the image is emptied
    // before returning.
    if (!ok)
    {
        image = TextureImage{};
    }
    return ok;
}
bool DecodeJpegTexture(const uint8_t* data, size_t size, bool npotSupported, TextureImage& image)
{
    return DecodeJpeg(data, size, npotSupported, false, image);
}

bool ReadJpegSize(const uint8_t* data, size_t size, int& width, int& height)
{
    TextureImage image;
    // With headerOnly set, Decode returns before it looks at npotSupported, so the value passed
    // for it has no effect. On failure width and height keep what the caller had in them.
    if (!DecodeJpeg(data, size, true, true, image))
    {
        return false;
    }
    width = image.width;
    height = image.height;
    return true;
}
} // namespace Engine
