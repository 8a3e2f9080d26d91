/*
 * Decodes WebP data into a texture buffer that is sized from the file's header before any pixel is
 * decoded. Each failure path leaves the image empty.
 */
#include "Engine/Image/WebpDecoder.h"

#include <webp/decode.h>

namespace Engine
{
bool DecodeWebpTexture(const uint8_t* data, size_t size, bool npotSupported, TextureImage& image)
{
    image = TextureImage{};
    if (data == nullptr || size == 0)
    {
        return false;
    }
    WebPDecoderConfig config;
    // The order matters: the header gives the size, the limits check it, and only then is the
    // buffer allocated.
    if (!WebPInitDecoderConfig(&config) ||
        WebPGetFeatures(data, size, &config.input) != VP8_STATUS_OK ||
        !FitsPictureLimits(config.input.width, config.input.height, size) ||
        !PlanTextureImage(config.input.width, config.input.height, 4, npotSupported, image))
    {
        image = TextureImage{};
        return false;
    }
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    // libwebp writes into image.pixels, so padding beyond the picture keeps its zeros.
    config.output.u.RGBA.rgba = image.pixels.data();
    config.output.u.RGBA.stride = image.RowStride();
    config.output.u.RGBA.size = image.pixels.size();
    bool ok = WebPDecode(data, size, &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);
    if (!ok)
    {
        image = TextureImage{};
    }
    return ok;
}
} // namespace Engine
