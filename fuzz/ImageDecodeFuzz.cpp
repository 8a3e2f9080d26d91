// Feeds arbitrary bytes to the WebP, JPEG, PNG and PVR decoders, with and without
// non-power-of-two textures, and to the cursor's PNG decoder.
// Fuzz seeds: tests/fixtures/images

#include "Engine/Image/PngDecoder.h"
#include "Engine/Image/TextureDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const char* extension : {"webp", "jpg", "png", "pvr"})
    {
        for (bool npot : {false, true})
        {
            Engine::TextureImage image;
            if (Engine::DecodeTextureFile(extension, data, size, npot, image))
            {
                // Everything the upload will read lies inside the buffer.
                size_t needed = static_cast<size_t>(image.RowStride()) * image.allocatedHeight;
                bool compressed = image.format == Engine::PixelFormat::Pvrtc2 ||
                                  image.format == Engine::PixelFormat::Pvrtc4;
                if (!compressed && image.pixels.size() < needed)
                {
                    __builtin_trap();
                }
            }
        }
    }
    Engine::Image cursor;
    Engine::DecodePng(data, size, cursor);
    return 0;
}
