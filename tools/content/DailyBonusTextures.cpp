/*
 * Draws the daily bonus pictures in code and writes them as PNG files. Pictures builds a list of
 * file names, each with a function that draws its canvas when called; FileNames reads only the
 * names, while Generate calls each function, encodes the canvas and writes it. A picture added to
 * that list is therefore both reported and written. The drawing functions share the colours at the
 * top and keep no state between calls.
 */
#include "DailyBonusTextures.h"

#include "BoardTextureGenerator.h"
#include "Canvas.h"
#include "ContentBuilder.h"
#include "ImageEncoders.h"

#include <cmath>
#include <functional>
#include <utility>

namespace Content
{
namespace
{

const Rgb kCream = Rgb::Hex(0xFFF6E5);
const Rgb kBrown = Rgb::Hex(0x7A4B2A);
const Rgb kGreen = Rgb::Hex(0x5CC75C);
const Rgb kGold = Rgb::Hex(0xF6D530);
const Rgb kOrange = Rgb::Hex(0xF39C21);
const Rgb kBlue = Rgb::Hex(0x3C8CE8);
const Rgb kWhite = Rgb::Hex(0xFFFFFF);

constexpr int kReward = 192;

// A round-ended line of discs.
void Line(Canvas& canvas, float x0, float y0, float x1, float y1, float width, const Rgb& colour)
{
    // Discs lie at most a quarter of the width apart, which hides the gaps between them. A length
    // of 40 at width 12 gives 40 / 3 + 1 = 14 steps. The added 1 also keeps the division below
    // from being by zero when both ends are the same point.
    const int steps = static_cast<int>(std::hypot(x1 - x0, y1 - y0) / (width * 0.25f)) + 1;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        canvas.Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width * 0.5f, colour);
    }
}

// An open, empty gift box: nothing is given that day.
Canvas EmptyGift()
{
    Canvas canvas(kReward, kReward);
    const Rgb box = Rgb::Hex(0xC9B8A6);
    // The order is back to front: the body, then a wider lid over its top edge, then the ribbon
    // over both, centred on x = 96.
    canvas.Panel(40, 88, 152, 170, box, kBrown);
    canvas.Panel(28, 64, 164, 92, box.Mixed(kWhite, 0.3f), kBrown);
    canvas.Panel(86, 64, 106, 170, box.Scaled(0.8f), box.Scaled(0.6f));
    return canvas;
}

Canvas Lives()
{
    Canvas canvas(kReward, kReward);
    // The scale is 192 / 128 = 1.5.
    canvas.Heart(0, 0, kReward / 128.0f, Rgb::Hex(0xE8413C), kBrown);
    return canvas;
}

Canvas Diamonds()
{
    Canvas canvas(kReward, kReward);
    canvas.Chip(96, 96, 80, Shape::Diamond, kBlue);
    return canvas;
}

// The reward picture of one kind: 0 and 3 give nothing, 4..8 are the in-game actions 3..7.
Canvas Reward(int kind)
{
    switch (kind)
    {
    case 1:
        return Lives();
    case 2:
        return Diamonds();
    case 0:
    case 3:
        return EmptyGift();
    default:
        // This branch takes every kind not named above, so a caller must stay within 0..8, as
        // Pictures does.
        return BoardTextureGenerator::BoosterPicture(kind - 1);
    }
}

// The cream mount of one day; today's is green and lifted, a taken day is faded with a tick.
enum class MountLook
{
    Waiting,
    Taken,
    Today,
    TodayPressed,
};

Canvas Mount(MountLook look, bool big)
{
    const int width = big ? 520 : 240;
    Canvas canvas(width, 260);
    // The right edge leaves the same margin of 8 as the left one: 232 for the normal mount and 512
    // for the big one.
    const float x1 = static_cast<float>(width) - 8.0f;
    switch (look)
    {
    case MountLook::Waiting:
        canvas.Panel(8, 8, x1, 250, kCream, kBrown);
        break;
    case MountLook::Taken:
        canvas.Panel(8, 8, x1, 250, kCream.Scaled(0.85f), kBrown.Mixed(kCream, 0.4f));
        // The tick is placed from the right edge, so it sits in the same corner in both sizes. On
        // the normal mount the badge is centred at x = 198, and the tick runs from (186, 42)
        // through (196, 54) to (212, 30); the two strokes share their middle point, where the
        // round ends join them.
        canvas.Chip(x1 - 34.0f, 42, 26, Shape::Circle, kGreen);
        Line(canvas, x1 - 46.0f, 42, x1 - 36.0f, 54, 6, kWhite);
        Line(canvas, x1 - 36.0f, 54, x1 - 20.0f, 30, 6, kWhite);
        break;
    case MountLook::Today:
        canvas.Panel(8, 8, x1, 250, kGreen.Mixed(kWhite, 0.35f), kBrown);
        break;
    case MountLook::TodayPressed:
        canvas.Panel(8, 8, x1, 250, kGreen.Mixed(kWhite, 0.55f), kBrown);
        break;
    }
    return canvas;
}

// A warm halo around today's mount, drawn under it with additive blending.
Canvas Glow(bool big)
{
    // The glow is 80 larger than its mount in both directions, 320 x 340 against 240 x 260, which
    // leaves 40 on each side when the two are centred. A change to the mount's size needs the same
    // change here.
    const int width = big ? 600 : 320;
    Canvas canvas(width, 340);
    const float cx = static_cast<float>(width) * 0.5f;
    // One disc of radius 160 spans the normal width of 320. The big width of 600 takes three,
    // centred at 160, 300 and 440, which together reach from 0 to 600.
    for (const float dx :
         big ? std::vector<float>{-140.0f, 0.0f, 140.0f} : std::vector<float>{0.0f})
    {
        canvas.SoftDisc(cx + dx, 170, 160, kGold, 0.35f);
    }
    return canvas;
}

Canvas PlusSign()
{
    Canvas canvas(96, 96);
    canvas.Chip(48, 48, 40, Shape::Circle, kOrange);
    Line(canvas, 28, 48, 68, 48, 12, kWhite);
    Line(canvas, 48, 28, 48, 68, 12, kWhite);
    return canvas;
}

Canvas LiquidCircle()
{
    Canvas canvas(256, 256);
    canvas.Ring(128, 128, 100, 14, kGold.Mixed(kWhite, 0.5f), 0.8f);
    canvas.Ring(128, 128, 84, 6, kWhite, 0.5f);
    return canvas;
}

// A streak, bright in the middle and fading to both ends.
Canvas LineBoom()
{
    Canvas canvas(256, 48);
    for (int i = 0; i <= 24; ++i)
    {
        const float t = static_cast<float>(i) / 24.0f;
        // The fade is 0 at both ends and 1 at i = 12, so the radius grows from 6 to 20 and the
        // opacity from 0.25 to 0.85. The largest disc still fits the height of 48 around y = 24.
        const float fade = 1.0f - std::abs(t - 0.5f) * 2.0f;
        canvas.SoftDisc(16.0f + 224.0f * t, 24, 6.0f + 14.0f * fade, kWhite, 0.25f + 0.6f * fade);
    }
    return canvas;
}

Canvas DotBoom()
{
    Canvas canvas(64, 64);
    canvas.SoftDisc(32, 32, 30, kGold, 0.9f);
    canvas.SoftDisc(32, 32, 14, kWhite, 1.0f);
    return canvas;
}

// A four-pointed star of light.
Canvas MagicLight()
{
    Canvas canvas(256, 256);
    canvas.SoftDisc(128, 128, 110, kGold, 0.45f);
    for (int i = 0; i <= 20; ++i)
    {
        const float t = static_cast<float>(i) / 20.0f;
        // Both arms use the same fade, which makes the tips at 12 and 244 fully transparent and
        // the middle strongest.
        const float fade = 1.0f - std::abs(t - 0.5f) * 2.0f;
        canvas.SoftDisc(12.0f + 232.0f * t, 128, 4.0f + 10.0f * fade, kWhite, 0.7f * fade);
        canvas.SoftDisc(128, 12.0f + 232.0f * t, 4.0f + 10.0f * fade, kWhite, 0.7f * fade);
    }
    // Drawn last, to cover the crossing of the two arms with an even white core.
    canvas.SoftDisc(128, 128, 34, kWhite, 1.0f);
    return canvas;
}

Canvas GradientGlow()
{
    Canvas canvas(256, 256);
    canvas.SoftDisc(128, 128, 126, kGold.Mixed(kWhite, 0.3f), 0.7f);
    return canvas;
}

std::vector<std::pair<std::string, std::function<Canvas()>>> Pictures()
{
    std::vector<std::pair<std::string, std::function<Canvas()>>> pictures;
    for (int kind = 0; kind <= 8; ++kind)
    {
        pictures.push_back(
            {"daily_bonus" + std::to_string(kind) + ".png", [kind] { return Reward(kind); }});
    }
    // Each look is written in both sizes, so "mount_complete" becomes mount_complete.png and
    // mount_complete_big.png.
    const std::pair<const char*, MountLook> mounts[] = {
        {"mount_assigned", MountLook::Waiting},
        {"mount_complete", MountLook::Taken},
        {"mount_active", MountLook::Today},
        {"mount_active_hl", MountLook::TodayPressed},
    };
    for (const bool big : {false, true})
    {
        const std::string suffix = big ? "_big.png" : ".png";
        for (const auto& [name, look] : mounts)
        {
            // The look and the size are captured by value, because the function is called after
            // the loop and the local table are gone.
            pictures.push_back({name + suffix, [look = look, big] { return Mount(look, big); }});
        }
        pictures.push_back({"mount_active_glow" + suffix, [big] { return Glow(big); }});
    }
    pictures.push_back({"dailybonus_plus.png", PlusSign});
    pictures.push_back({"liquid_circle2.png", LiquidCircle});
    pictures.push_back({"line_boom.png", LineBoom});
    pictures.push_back({"dot_boom.png", DotBoom});
    pictures.push_back({"magic_light.png", MagicLight});
    pictures.push_back({"gradient_glow.png", GradientGlow});
    return pictures;
}

} // namespace

std::vector<std::string> DailyBonusTextures::FileNames()
{
    std::vector<std::string> names;
    // No picture is drawn here; the drawing functions are left uncalled.
    for (const auto& [name, draw] : Pictures())
    {
        names.push_back(name);
    }
    return names;
}

bool DailyBonusTextures::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    const std::filesystem::path folder = dataDir / "textures";
    for (const auto& [name, draw] : Pictures())
    {
        std::string bytes;
        // A failed encoding and a failed write end the run with the same message. The pictures are
        // drawn one at a time, so only one canvas is held at once.
        if (!EncodePng(draw().ToPicture(), true, bytes) || !WriteFileBytes(folder / name, bytes))
        {
            error = (folder / name).string() + ": cannot be written";
            return false;
        }
    }
    return true;
}

} // namespace Content
