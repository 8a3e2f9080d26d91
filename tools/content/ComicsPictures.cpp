/*
 * Draws the comics page backgrounds in code and writes them as textures. One table pairs each file
 * name with the function that draws it, and both public methods walk that table, so the names
 * reported and the files written cannot drift apart. Drawing happens inside the loop of Generate,
 * which stops at the first picture that cannot be written.
 */
#include "ComicsPictures.h"

#include "Canvas.h"

#include <functional>
#include <utility>

namespace Content
{
namespace
{

const Rgb kSkyTop = Rgb::Hex(0x7EC8F0);
const Rgb kSkyBottom = Rgb::Hex(0xDDF3FF);
const Rgb kMeadow = Rgb::Hex(0x4CC35A);
const Rgb kDuskTop = Rgb::Hex(0x3A3F7A);
const Rgb kDuskBottom = Rgb::Hex(0x7B5EA7);

Canvas Meadow()
{
    Canvas canvas(1024, 1024);
    canvas.VerticalGradient(kSkyTop, kSkyBottom);
    canvas.SoftDisc(820, 180, 90, Rgb::Hex(0xFFF3C4), 0.9f);
    canvas.SoftDisc(250, 240, 120, Rgb::Hex(0xFFFFFF), 0.5f);
    canvas.SoftDisc(380, 220, 90, Rgb::Hex(0xFFFFFF), 0.5f);
    canvas.Band(640, 1024, kMeadow.Mixed(kSkyBottom, 0.2f), 1.0f, kMeadow.Scaled(0.8f), 1.0f);
    return canvas;
}

Canvas Pond()
{
    // The pond is painted over a finished meadow, so a change to Meadow shows here as well.
    Canvas canvas = Meadow();
    canvas.Band(700, 900, Rgb::Hex(0x3C8CE8).Mixed(kSkyBottom, 0.4f), 1.0f, Rgb::Hex(0x3C8CE8),
                1.0f);
    canvas.SoftDisc(600, 780, 60, Rgb::Hex(0xFFFFFF), 0.35f);
    return canvas;
}

Canvas Dusk()
{
    Canvas canvas(1024, 1024);
    canvas.VerticalGradient(kDuskTop, kDuskBottom);
    for (int i = 0; i < 24; ++i)
    {
        // The multipliers scatter the stars without a random source, so each run draws the same
        // sky: i = 3 gives x = 1191 % 1000 + 12 = 203 and y = 633 % 560 + 20 = 93. No y exceeds
        // 579, which keeps the stars above the ground at 700.
        const float x = static_cast<float>((i * 397) % 1000 + 12);
        const float y = static_cast<float>((i * 211) % 560 + 20);
        canvas.SoftDisc(x, y, 3.0f + static_cast<float>(i % 3), Rgb::Hex(0xFFF3C4), 0.9f);
    }
    canvas.Band(700, 1024, Rgb::Hex(0x2E6B3A), 1.0f, Rgb::Hex(0x1E4A28), 1.0f);
    return canvas;
}

const std::pair<const char*, std::function<Canvas()>> kPictures[] = {
    {"comics_back1.jpg", Meadow},
    {"comics_back2.jpg", Pond},
    {"comics_back3.jpg", Dusk},
};

} // namespace

std::vector<std::string> ComicsPictures::FileNames()
{
    std::vector<std::string> names;
    for (const auto& [name, draw] : kPictures)
    {
        names.push_back(name);
    }
    return names;
}

bool ComicsPictures::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    for (const auto& [name, draw] : kPictures)
    {
        if (!WritePicture(dataDir / "textures", name, draw(), error))
        {
            return false;
        }
    }
    return true;
}

} // namespace Content
