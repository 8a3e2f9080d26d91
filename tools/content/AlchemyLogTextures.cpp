#include "AlchemyLogTextures.h"

#include "Canvas.h"

#include <functional>
#include <utility>

namespace Content
{
namespace
{

const Rgb kCream = Rgb::Hex(0xFFF6E5);
const Rgb kBrown = Rgb::Hex(0x7A4B2A);
const Rgb kGold = Rgb::Hex(0xF6D530);
const Rgb kWhite = Rgb::Hex(0xFFFFFF);

// Gold signs with the dialogs' brown outline, so they read on the cream panel.
Canvas Plus()
{
    Canvas canvas(96, 96);
    canvas.Panel(8, 36, 84, 60, kGold, kBrown);
    canvas.Panel(36, 8, 60, 84, kGold, kBrown);
    canvas.Panel(11, 39, 81, 57, kGold, kGold);
    return canvas;
}

Canvas Equal()
{
    Canvas canvas(96, 96);
    canvas.Panel(8, 22, 84, 44, kGold, kBrown);
    canvas.Panel(8, 52, 84, 74, kGold, kBrown);
    return canvas;
}

// The panel's inner cream, clear at the top and solid at the bottom: rows fade out as they
// leave the list.
Canvas LowerClipBorder()
{
    Canvas canvas(256, 64);
    const Rgb inner = kCream.Mixed(kWhite, 0.45f);
    canvas.Band(0, 64, inner, 0.0f, inner, 1.0f);
    return canvas;
}

const std::pair<const char*, std::function<Canvas()>> kPictures[] = {
    {"plus.png", Plus},
    {"equal.png", Equal},
    {"sc_lower_clip_border.png", LowerClipBorder},
};

} // namespace

std::vector<std::string> AlchemyLogTextures::FileNames()
{
    return PictureNames(kPictures);
}

bool AlchemyLogTextures::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    return WritePictures(dataDir / "textures", kPictures, error);
}

} // namespace Content
