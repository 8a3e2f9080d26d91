#include "DialogTextures.h"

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
const Rgb kRibbon = Rgb::Hex(0xE8413C);
const Rgb kGreen = Rgb::Hex(0x5CC75C);
const Rgb kWhite = Rgb::Hex(0xFFFFFF);

// The panel of the settings and quit dialogs: cream with a lighter inset, the shadow inside the
// picture so the layout rect holds all of it.
Canvas MediumMount()
{
    Canvas canvas(720, 600);
    canvas.Panel(6, 6, 696, 576, kCream, kBrown);
    canvas.Panel(40, 70, 662, 540, kCream.Mixed(kWhite, 0.45f), kCream.Scaled(0.93f));
    return canvas;
}

// The large panel of the wider dialogs, such as the daily bonus.
Canvas LargeMount()
{
    Canvas canvas(832, 776);
    canvas.Panel(6, 6, 820, 756, kCream, kBrown);
    canvas.Panel(36, 120, 796, 726, kCream.Mixed(kWhite, 0.45f), kCream.Scaled(0.93f));
    return canvas;
}

// A red banner with folded tails behind both ends.
Canvas Ribbon()
{
    Canvas canvas(560, 150);
    const Rgb tail = kRibbon.Scaled(0.7f);
    canvas.Panel(4, 40, 120, 128, tail, kBrown);
    canvas.Panel(428, 40, 544, 128, tail, kBrown);
    canvas.Panel(44, 8, 504, 118, kRibbon, kBrown);
    return canvas;
}

Canvas CheckBox(bool ticked)
{
    Canvas canvas(128, 128);
    canvas.Panel(8, 6, 108, 106, kWhite, kBrown);
    if (ticked)
    {
        canvas.Stroke(32, 58, 52, 80, 8, kGreen);
        canvas.Stroke(52, 80, 88, 30, 8, kGreen);
    }
    return canvas;
}

const std::pair<const char*, std::function<Canvas()>> kPictures[] = {
    {"cmn_mount.png", LargeMount},
    {"cmn_mount_medium.png", MediumMount},
    {"cmn_mount_ribbon.png", Ribbon},
    {"cmn_checkbox_off.png", [] { return CheckBox(false); }},
    {"cmn_checkbox_on.png", [] { return CheckBox(true); }},
};

} // namespace

std::vector<std::string> DialogTextures::FileNames()
{
    return PictureNames(kPictures);
}

bool DialogTextures::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    return WritePictures(dataDir / "textures", kPictures, error);
}

} // namespace Content
