/*
 * Draws the resource bar's pictures from a small table and writes them as PNG files. A table row
 * gives the file name, the canvas size and the function that paints it; the generator makes a
 * fresh canvas for each row, paints it and hands it to the writer.
 */
#include "ResourceBarTextures.h"

#include "Canvas.h"
#include "ContentBuilder.h"
#include "ImageEncoders.h"

#include <functional>
#include <string>
#include <vector>

namespace Content
{

namespace
{

const Rgb kCream = Rgb::Hex(0xFFF6E5);
const Rgb kBrown = Rgb::Hex(0x7A4B2A);
const Rgb kRed = Rgb::Hex(0xE8413C);
const Rgb kBlue = Rgb::Hex(0x3C8CE8);
const Rgb kWhite = Rgb::Hex(0xFFFFFF);

// The heart under the lives count.
void Heart(Canvas& c)
{
    // Scaled by the canvas width against 128, so the 128 wide mount gets scale 1.
    c.Heart(0, 0, static_cast<float>(c.Width()) / 128.0f, kRed, kBrown);
}

struct BarPicture
{
    const char* name;
    int width;
    int height;
    std::function<void(Canvas&)> draw;
};

std::vector<BarPicture> Pictures()
{
    return {
        {"res_mount_life.png", 384, 112, [](Canvas& c) { c.Panel(8, 8, 364, 94, kCream, kBrown); }},
        {"res_lr_mount.png", 256, 96,
         [](Canvas& c) { c.Panel(6, 6, 240, 80, Rgb::Hex(0xFFE9B8), kBrown); }},
        {"res_ld_mount.png", 128, 128, Heart},
        {"cmn_diamond.png", 128, 128, [](Canvas& c) { c.Chip(64, 64, 54, Shape::Diamond, kBlue); }},
    };
}

} // namespace

bool ResourceBarTextures::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    const std::filesystem::path folder = dataDir / "textures";
    for (const BarPicture& picture : Pictures())
    {
        Canvas canvas(picture.width, picture.height);
        picture.draw(canvas);
        // The first failure ends the run; pictures written before it stay in the folder.
        if (!WritePicture(folder, picture.name, canvas, error))
        {
            return false;
        }
    }
    return true;
}

} // namespace Content
