#include "AlchemyLogTextures.h"

#include "Canvas.h"

#include <cmath>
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

// The alchemy field's panel: a round cream plate with the brown outline, a lighter ring where the
// pieces stand and a soft hollow at each of the eight spots of the layout (top first,
// anticlockwise).
Canvas AlchemyCircle()
{
    constexpr float kSize = 512.0f;
    constexpr float kCentre = kSize / 2.0f;
    // The layout's ring of spots, 250 of 345 design pixels out, each 72 wide from its centre.
    constexpr float kRing = 250.0f / 345.0f * kCentre;
    constexpr float kMark = 72.0f / 345.0f * kCentre;
    Canvas canvas(static_cast<int>(kSize), static_cast<int>(kSize));
    canvas.Disc(kCentre, kCentre, kCentre - 2.0f, kBrown);
    canvas.Disc(kCentre, kCentre, kCentre - 12.0f, kCream);
    canvas.Ring(kCentre, kCentre, kRing, kMark * 1.4f, kCream.Mixed(kWhite, 0.5f), 0.8f);
    canvas.Ring(kCentre, kCentre, kCentre - 22.0f, 4.0f, kBrown.Mixed(kCream, 0.6f), 0.7f);
    canvas.SoftDisc(kCentre, kCentre, kMark * 1.2f, kBrown.Mixed(kCream, 0.75f), 0.35f);
    for (int i = 0; i < 8; ++i)
    {
        const float a = (-90.0f - 45.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        const float x = kCentre + kRing * std::cos(a);
        const float y = kCentre + kRing * std::sin(a);
        canvas.SoftDisc(x, y, kMark, kBrown.Mixed(kCream, 0.7f), 0.35f);
        canvas.Ring(x, y, kMark * 0.85f, 3.0f, kBrown.Mixed(kCream, 0.5f), 0.45f);
    }
    canvas.SoftDisc(kCentre * 0.7f, kCentre * 0.55f, kCentre * 0.35f, kWhite, 0.25f);
    return canvas;
}

const std::pair<const char*, std::function<Canvas()>> kPictures[] = {
    {"plus.png", Plus},
    {"equal.png", Equal},
    {"sc_lower_clip_border.png", LowerClipBorder},
    {"alchemy_circle.png", AlchemyCircle},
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
