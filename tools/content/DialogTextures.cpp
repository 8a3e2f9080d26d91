#include "DialogTextures.h"

#include "Canvas.h"
#include "ContentBuilder.h"
#include "ImageEncoders.h"

#include <cmath>
#include <cstdint>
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

const Rgb kRed = Rgb::Hex(0xE8413C);
const Rgb kBlue = Rgb::Hex(0x3C8CE8);
const Rgb kGold = Rgb::Hex(0xF6D530);
const Rgb kOrange = Rgb::Hex(0xF39C21);
constexpr float kPi = 3.14159265f;

// Coverage of a shape, 2 x 2 samples a pixel; `inside` takes pixel coordinates and answers how
// much of that point the shape covers (0..1).
template <typename Inside> std::vector<uint8_t> Coverage(int width, int height, Inside inside)
{
    std::vector<uint8_t> mask(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            float sum = 0.0f;
            for (int sy = 0; sy < 2; ++sy)
            {
                for (int sx = 0; sx < 2; ++sx)
                {
                    sum += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 2.0f,
                                  static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 2.0f);
                }
            }
            mask[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(std::lround(sum / 4.0f * 255.0f));
        }
    }
    return mask;
}

// One wedge of the wheel, its point at the bottom centre and its arc at the top. It is light, so
// each sector's own colour tints it; the darker edges part the sectors.
Canvas WheelSector()
{
    constexpr int kWidth = 200;
    constexpr int kHeight = 260;
    Canvas canvas(kWidth, kHeight);
    const float ax = kWidth * 0.5f;
    const float ay = kHeight;
    const auto within = [&](float x, float y, float inset, float reach)
    {
        const float dx = x - ax;
        const float dy = ay - y;
        const float angle = std::atan2(std::fabs(dx), dy);
        const float distance = std::hypot(dx, dy);
        const float side = distance * std::sin(kPi / 8.0f - angle);
        return dy > 0.0f && angle < kPi / 8.0f && side > inset && distance < reach;
    };
    canvas.Stamp(0, 0, kWidth, kHeight,
                 Coverage(kWidth, kHeight,
                          [&](float x, float y)
                          { return within(x, y, 0.0f, 258.0f) ? 1.0f : 0.0f; }),
                 kCream.Scaled(0.82f));
    canvas.Stamp(0, 0, kWidth, kHeight,
                 Coverage(kWidth, kHeight,
                          [&](float x, float y)
                          { return within(x, y, 5.0f, 252.0f) ? 1.0f : 0.0f; }),
                 kWhite);
    // A brighter band along the rim.
    canvas.Stamp(0, 0, kWidth, kHeight,
                 Coverage(kWidth, kHeight,
                          [&](float x, float y)
                          {
                              const float d = std::hypot(x - ax, ay - y);
                              return within(x, y, 5.0f, 252.0f) && d > 226.0f ? 0.35f : 0.0f;
                          }),
                 kWhite.Mixed(kGold, 0.2f));
    return canvas;
}

// The still parts over the turning wedges: the golden rim with its studs, the hub and the red
// pointer at the top that marks the winning sector.
Canvas WheelCentre()
{
    constexpr int kSize = 560;
    constexpr float c = kSize * 0.5f;
    Canvas canvas(kSize, kSize);
    canvas.Ring(c, c, 266.0f, 22.0f, kBrown, 1.0f);
    canvas.Ring(c, c, 266.0f, 14.0f, kOrange, 1.0f);
    for (int i = 0; i < 16; ++i)
    {
        const float a = kPi * 2.0f * static_cast<float>(i) / 16.0f;
        canvas.Disc(c + std::sin(a) * 266.0f, c - std::cos(a) * 266.0f, 6.0f, kGold);
    }
    canvas.Disc(c, c, 58.0f, kBrown);
    canvas.Disc(c, c, 52.0f, kGold);
    canvas.Chip(c, c, 34.0f, Shape::Star, kOrange);
    const auto pointer = [&](float grow)
    {
        return Coverage(kSize, 96,
                        [&](float x, float y)
                        {
                            // Wide at the top, its tip reaching into the winning sector.
                            const float t = (y - (4.0f - grow)) / (86.0f + grow * 2.0f);
                            const float half = (1.0f - t) * (34.0f + grow);
                            return t >= 0.0f && t <= 1.0f && std::fabs(x - c) < half ? 1.0f : 0.0f;
                        });
    };
    canvas.Stamp(0, 0, kSize, 96, pointer(5.0f), kBrown);
    canvas.Stamp(0, 0, kSize, 96, pointer(0.0f), kRed);
    return canvas;
}

// A plus and a digit in bold strokes, white with a darker rim, about the point.
void PlusDigit(Canvas& canvas, int digit, float ox, float oy, float scale, const Rgb& rim)
{
    struct Segment
    {
        float x0, y0, x1, y1;
    };
    const std::vector<Segment> plus = {{20, 96, 72, 96}, {46, 70, 46, 122}};
    const std::vector<Segment> one = {{112, 50, 112, 142}, {112, 50, 92, 66}, {92, 142, 132, 142}};
    const std::vector<Segment> two = {{96, 72, 106, 55},  {106, 55, 124, 48}, {124, 48, 144, 55},
                                      {144, 55, 152, 72}, {152, 72, 146, 90}, {146, 90, 96, 142},
                                      {96, 142, 154, 142}};
    std::vector<Segment> all = plus;
    const std::vector<Segment>& number = digit == 2 ? two : one;
    all.insert(all.end(), number.begin(), number.end());
    for (const auto& [width, colour] : {std::pair{26.0f, rim}, std::pair{15.0f, kWhite}})
    {
        for (const Segment& s : all)
        {
            canvas.Stroke(ox + s.x0 * scale, oy + s.y0 * scale, ox + s.x1 * scale,
                          oy + s.y1 * scale, width * scale, colour);
        }
    }
}

constexpr int kReward = 192;

// The reward pictures of the wheel's sectors, by reward type.
Canvas WheelReward(int type)
{
    Canvas canvas(kReward, kReward);
    switch (type)
    {
    case 1:
        canvas.Heart(16, 20, 1.25f, kRed, kBrown);
        break;
    case 2:
        canvas.Chip(96, 96, 72, Shape::Diamond, kBlue);
        break;
    case 3:
        canvas.Chip(70, 104, 58, Shape::Diamond, kBlue);
        canvas.Chip(124, 84, 58, Shape::Diamond, kBlue);
        break;
    case 4:
    case 5:
        PlusDigit(canvas, type == 5 ? 2 : 1, 0, 0, 1.0f, kGreen.Scaled(0.6f));
        break;
    case 6:
        PlusDigit(canvas, 1, -6, -10, 0.8f, kGreen.Scaled(0.6f));
        // The line bonus: a chip crossed by its row and its column.
        canvas.Chip(140, 140, 40, Shape::Circle, kOrange);
        canvas.Stroke(108, 140, 172, 140, 9, kWhite);
        canvas.Stroke(140, 108, 140, 172, 9, kWhite);
        break;
    default:
        // Nothing won: an empty star.
        canvas.Chip(96, 96, 78, Shape::Star, kCream.Scaled(0.78f));
        canvas.Chip(96, 100, 44, Shape::Star, kCream);
        break;
    }
    return canvas;
}

const std::pair<const char*, std::function<Canvas()>> kPictures[] = {
    {"cmn_mount.png", LargeMount},
    {"cmn_mount_medium.png", MediumMount},
    {"cmn_mount_ribbon.png", Ribbon},
    {"cmn_checkbox_off.png", [] { return CheckBox(false); }},
    {"cmn_checkbox_on.png", [] { return CheckBox(true); }},
    {"wheel_sector.png", WheelSector},
    {"wheel_center.png", WheelCentre},
    {"wheel_reward0.png", [] { return WheelReward(0); }},
    {"wheel_reward1.png", [] { return WheelReward(1); }},
    {"wheel_reward2.png", [] { return WheelReward(2); }},
    {"wheel_reward3.png", [] { return WheelReward(3); }},
    {"wheel_reward4.png", [] { return WheelReward(4); }},
    {"wheel_reward5.png", [] { return WheelReward(5); }},
    {"wheel_reward6.png", [] { return WheelReward(6); }},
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
