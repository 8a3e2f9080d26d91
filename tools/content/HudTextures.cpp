#include "HudTextures.h"

#include "Canvas.h"
#include "ContentBuilder.h"
#include "ImageEncoders.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace Content
{

namespace
{

const Rgb kCream = Rgb::Hex(0xFFF6E5);
const Rgb kBrown = Rgb::Hex(0x7A4B2A);
const Rgb kGreen = Rgb::Hex(0x5CC75C);
const Rgb kGold = Rgb::Hex(0xF6D530);
const Rgb kWhite = Rgb::Hex(0xFFFFFF);
const Rgb kSkyBlue = Rgb::Hex(0x3C8CE8);

// The chip colours 1 to 6 with their shapes.
const std::array<std::pair<Rgb, Shape>, 6> kChips = {{
    {Rgb::Hex(0xE8413C), Shape::Circle},
    {Rgb::Hex(0xF39C21), Shape::Diamond},
    {Rgb::Hex(0xF6D530), Shape::Square},
    {Rgb::Hex(0x4CC35A), Shape::Triangle},
    {Rgb::Hex(0x3C8CE8), Shape::Hexagon},
    {Rgb::Hex(0xA35AD8), Shape::Star},
}};

struct HudPicture
{
    std::string name;
    int width;
    int height;
    std::function<void(Canvas&)> draw;
};

void CreamPanel(Canvas& c)
{
    c.Panel(6, 6, static_cast<float>(c.Width()) - 10, static_cast<float>(c.Height()) - 10, kCream,
            kBrown);
}

void ClockFace(Canvas& c)
{
    const float r = static_cast<float>(c.Width()) * 0.5f;
    c.SoftDisc(r, r, r, kSkyBlue.Mixed(kWhite, 0.45f), 1.0f);
    c.Ring(r, r, r - 5, 5, kBrown, 1.0f);
}

void Edge(Canvas& c)
{
    c.Fill(kBrown, 1.0f);
}

void PlusMarker(Canvas& c)
{
    const float r = static_cast<float>(c.Width()) * 0.5f;
    c.Chip(r, r, r - 4, Shape::Circle, kGreen);
    c.Panel(r - 24, r - 6, r + 24, r + 6, kWhite, kWhite);
    c.Panel(r - 6, r - 24, r + 6, r + 24, kWhite, kWhite);
}

void Star(Canvas& c)
{
    const float r = static_cast<float>(c.Width()) * 0.5f;
    c.Chip(r, r, r - 4, Shape::Star, kGold);
}

void Fill(Canvas& c)
{
    c.VerticalGradient(Rgb::Hex(0xFFF3C4), kGold.Scaled(0.9f));
}

void Tick(Canvas& c)
{
    const float r = static_cast<float>(c.Width()) * 0.5f;
    c.Chip(r, r, r - 4, Shape::Circle, kGreen);
    // A tick of small discs.
    for (int i = 0; i <= 20; ++i)
    {
        const float t = static_cast<float>(i) / 20.0f;
        c.SoftDisc(r - 26 + 18 * t, r + 2 + 20 * t, 7, kWhite, 1.0f);
        c.SoftDisc(r - 8 + 38 * t, r + 22 - 46 * t, 7, kWhite, 1.0f);
    }
}

std::vector<HudPicture> Pictures()
{
    std::vector<HudPicture> list = {
        // The mounts stretch over a whole screen edge; a large page keeps their rims thin.
        {"mount_up", 512, 512, CreamPanel},
        {"mount_down", 512, 512, CreamPanel},
        {"tp_mount", 128, 128, CreamPanel},
        {"score_mount", 256, 96, CreamPanel},
        {"scp_star_mount", 256, 64, CreamPanel},
        {"more_tasks_mount", 64, 64, CreamPanel},
        {"tp_mount_time", 128, 128, ClockFace},
        {"tp_edge", 8, 64, Edge},
        {"tp_plus", 96, 96, PlusMarker},
        {"scp_star", 96, 96, Star},
        {"scp_fill", 16, 64, Fill},
        {"goal_tick", 96, 96, Tick},
        {"goal_score", 128, 128, Star},
    };
    for (size_t i = 0; i < kChips.size(); ++i)
    {
        // Plain copies: clang 14 cannot capture structured bindings.
        const Rgb colour = kChips[i].first;
        const Shape shape = kChips[i].second;
        const std::string n = std::to_string(i + 1);
        list.push_back({"goal_chip" + n, 128, 128,
                        [colour, shape](Canvas& c) { c.Chip(64, 64, 56, shape, colour); }});
        list.push_back({"goal_chain" + n, 128, 128,
                        [colour, shape](Canvas& c)
                        {
                            c.Chip(40, 84, 34, shape, colour);
                            c.Chip(88, 44, 34, shape, colour);
                        }});
    }
    list.push_back({"goal_chipa", 128, 128, [](Canvas& c) { c.Joker(64, 64, 56); }});
    list.push_back(
        {"goal_drop1", 128, 128, [](Canvas& c) { c.Chip(64, 70, 50, Shape::Circle, kSkyBlue); }});
    for (int layers = 1; layers <= 2; ++layers)
    {
        list.push_back({"goal_tile" + std::to_string(layers), 128, 128,
                        [layers](Canvas& c)
                        {
                            for (int k = 0; k < layers; ++k)
                            {
                                c.Tile(64, 64 - 8.0f * k, 52, Rgb::Hex(0xB98A5E), 1.0f);
                            }
                        }});
    }
    return list;
}

} // namespace

bool HudTextures::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    const std::filesystem::path folder = dataDir / "textures";
    for (const HudPicture& picture : Pictures())
    {
        Canvas canvas(picture.width, picture.height);
        picture.draw(canvas);
        if (!WritePicture(folder, picture.name + ".png", canvas, error))
        {
            return false;
        }
    }
    return true;
}

} // namespace Content
