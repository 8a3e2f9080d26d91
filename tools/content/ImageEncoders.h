#pragma once
// Picture files from RGBA pixels, written by the content builder.

#include "Engine/Image/Image.h"

#include <string>

namespace Content
{

using Picture = Engine::Image;

// With alpha false the file holds RGB only.
bool EncodePng(const Picture& picture, bool alpha, std::string& bytes);
bool EncodeJpeg(const Picture& picture, int quality, std::string& bytes);
// Lossless keeps every pixel exactly; lossy takes the quality (0..100).
bool EncodeWebp(const Picture& picture, bool lossless, float quality, std::string& bytes);

} // namespace Content
