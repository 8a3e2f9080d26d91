/*
 * Chooses the decoder for a texture file by exact comparison of the extension, so "JPG" or "jpeg"
 * matches none, and passes that decoder's result straight back.
 */
#include "Engine/Image/TextureDecoder.h"

#include "Engine/Image/JpegDecoder.h"
#include "Engine/Image/PngDecoder.h"
#include "Engine/Image/PvrDecoder.h"
#include "Engine/Image/WebpDecoder.h"

namespace Engine
{
bool DecodeTextureFile(std::string_view extension, const uint8_t* data, size_t size,
                       bool npotSupported, TextureImage& image)
{
    if (extension == "webp")
    {
        return DecodeWebpTexture(data, size, npotSupported, image);
    }
    if (extension == "jpg")
    {
        return DecodeJpegTexture(data, size, npotSupported, image);
    }
    if (extension == "png")
    {
        return DecodePngTexture(data, size, npotSupported, image);
    }
    if (extension == "pvr")
    {
        return DecodePvrTexture(data, size, npotSupported, image);
    }
    // The caller's image may still hold an earlier picture, so it is emptied here too.
    image = TextureImage{};
    return false;
}
} // namespace Engine
