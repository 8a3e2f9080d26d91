#include "AlchemyLogTextures.h"

#include "Canvas.h"
#include "ContentBuilder.h"
#include "ImageEncoders.h"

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

Canvas ScrollLine()
{
    Canvas canvas(24, 256);
    canvas.Panel(4, 4, 18, 250, kCream.Scaled(0.85f), kBrown.Mixed(kCream, 0.5f));
    return canvas;
}

Canvas ScrollThumb()
{
    Canvas canvas(64, 64);
    canvas.Disc(32, 32, 28, kBrown);
    canvas.Disc(32, 32, 23, kGold);
    canvas.SoftDisc(26, 25, 10, kWhite, 0.6f);
    return canvas;
}

const std::pair<const char*, std::function<Canvas()>> kPictures[] = {
    {"plus.png", Plus},
    {"equal.png", Equal},
    {"sc_lower_clip_border.png", LowerClipBorder},
    {"sc_scroll_line.png", ScrollLine},
    {"sc_scroll.png", ScrollThumb},
};

} // namespace

std::vector<std::string> AlchemyLogTextures::FileNames()
{
    std::vector<std::string> names;
    for (const auto& [name, draw] : kPictures)
    {
        names.push_back(name);
    }
    return names;
}

bool AlchemyLogTextures::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    const std::filesystem::path folder = dataDir / "textures";
    for (const auto& [name, draw] : kPictures)
    {
        std::string bytes;
        const std::filesystem::path path = folder / name;
        if (!EncodePng(draw().ToPicture(), true, bytes) || !WriteFileBytes(path, bytes))
        {
            error = path.string() + ": cannot be written";
            return false;
        }
    }
    return true;
}

} // namespace Content
