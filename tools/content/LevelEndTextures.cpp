#include "LevelEndTextures.h"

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
const Rgb kGold = Rgb::Hex(0xF6D530);
const Rgb kOrange = Rgb::Hex(0xF39C21);
const Rgb kSky = Rgb::Hex(0x7EC8F0);
const Rgb kBlue = Rgb::Hex(0x3C8CE8);
const Rgb kWhite = Rgb::Hex(0xFFFFFF);

// A brown plate with three sunken star beds, the middle one higher and larger, as the layout
// places the stars.
Canvas StarMount()
{
    Canvas canvas(600, 250);
    canvas.Panel(20, 90, 580, 230, kCream, kBrown);
    const Rgb bed = kCream.Scaled(0.82f);
    canvas.Chip(140, 145, 70, Shape::Star, bed);
    canvas.Chip(300, 115, 85, Shape::Star, bed);
    canvas.Chip(460, 145, 70, Shape::Star, bed);
    return canvas;
}

// A gold star with a warm rim and a highlight; the middle one is drawn larger.
Canvas Star(int size)
{
    Canvas canvas(size, size);
    const float c = static_cast<float>(size) * 0.5f;
    canvas.SoftDisc(c, c, c * 0.98f, kGold, 0.35f);
    canvas.Chip(c, c, c * 0.82f, Shape::Star, kOrange);
    canvas.Chip(c, c * 0.97f, c * 0.7f, Shape::Star, kGold);
    canvas.SoftDisc(c * 0.8f, c * 0.72f, c * 0.18f, kWhite, 0.7f);
    return canvas;
}

// A cream board with a darker inset band where the number stands.
Canvas UnderScore()
{
    Canvas canvas(360, 320);
    canvas.Panel(8, 8, 340, 300, kCream.Scaled(0.96f), kBrown);
    canvas.Panel(30, 130, 318, 280, kWhite, kCream.Scaled(0.85f));
    return canvas;
}

// The character stands in a round sky-blue window framed in brown.
Canvas CharacterField()
{
    Canvas canvas(384, 384);
    canvas.Disc(192, 192, 186, kBrown);
    canvas.Disc(192, 192, 174, kCream);
    canvas.Disc(192, 192, 160, kSky.Mixed(kWhite, 0.35f));
    canvas.SoftDisc(192, 250, 120, kSky.Scaled(0.85f), 0.5f);
    return canvas;
}

// The glass over the window: only a highlight arc, so the character shows through.
Canvas CharacterGlass()
{
    Canvas canvas(384, 384);
    canvas.Ring(192, 192, 166, 10, kBrown.Scaled(0.8f), 0.6f);
    canvas.SoftDisc(130, 110, 60, kWhite, 0.45f);
    canvas.SoftDisc(105, 150, 22, kWhite, 0.5f);
    return canvas;
}

// A soft golden glow with short rays and a few sparkles, drawn additively behind the stars; it
// keeps clear of the banner below them.
Canvas Sparks()
{
    Canvas canvas(512, 512);
    canvas.SoftDisc(256, 256, 170, kGold, 0.4f);
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i)
    {
        const float angle = static_cast<float>(i) * 6.2831853f / kRays;
        canvas.Stroke(256.0f + std::cos(angle) * 70.0f, 256.0f + std::sin(angle) * 70.0f,
                      256.0f + std::cos(angle) * 170.0f, 256.0f + std::sin(angle) * 170.0f,
                      i % 2 == 0 ? 9.0f : 5.0f, kGold.Mixed(kWhite, 0.3f));
    }
    for (int i = 0; i < 8; ++i)
    {
        const float angle = 0.4f + static_cast<float>(i) * 0.785f;
        canvas.SoftDisc(256.0f + std::cos(angle) * 130.0f, 256.0f + std::sin(angle) * 130.0f, 10,
                        kWhite, 0.8f);
    }
    return canvas;
}

// A round blue badge with two friends' heads: the strip's social icon.
Canvas SocialIcon()
{
    Canvas canvas(128, 128);
    canvas.Disc(64, 64, 60, kBlue);
    canvas.Disc(48, 50, 14, kWhite);
    canvas.Disc(82, 54, 12, kWhite.Scaled(0.9f));
    canvas.Panel(26, 70, 70, 100, kWhite, kWhite);
    canvas.Panel(66, 72, 100, 98, kWhite.Scaled(0.9f), kWhite.Scaled(0.9f));
    return canvas;
}

// The round orange badge in the booster selection's banner that carries the level number.
Canvas LevelMount()
{
    Canvas canvas(192, 192);
    canvas.Disc(96, 96, 90, kBrown);
    canvas.Disc(96, 96, 82, kOrange);
    canvas.Disc(96, 90, 70, kOrange.Mixed(kGold, 0.35f));
    canvas.SoftDisc(70, 62, 24, kWhite, 0.45f);
    return canvas;
}

// The frame round a friend's picture: a brown ring with a cream inner edge, open in the middle.
Canvas TargetIconMount()
{
    Canvas canvas(192, 192);
    canvas.Ring(96, 96, 84, 12, kBrown, 1.0f);
    canvas.Ring(96, 96, 76, 4, kCream, 1.0f);
    return canvas;
}

// The score to beat as a star threshold: one, two or three gold stars on a cream disc.
Canvas TargetStars(int stars)
{
    Canvas canvas(192, 192);
    canvas.Disc(96, 96, 88, kBrown);
    canvas.Disc(96, 96, 80, kCream);
    const float spots[3][3] = {{96, 98, 42}, {62, 104, 30}, {130, 104, 30}};
    const int order[3][3] = {{0, -1, -1}, {1, 2, -1}, {1, 2, 0}};
    for (int i = 0; i < 3; ++i)
    {
        const int spot = order[stars - 1][i];
        if (spot < 0)
        {
            continue;
        }
        const float* at = spots[spot];
        const float size = stars == 1 ? 50.0f : at[2];
        canvas.Chip(at[0], at[1], size, Shape::Star, kOrange);
        canvas.Chip(at[0], at[1] - size * 0.03f, size * 0.85f, Shape::Star, kGold);
    }
    return canvas;
}

const std::pair<const char*, std::function<Canvas()>> kPictures[] = {
    {"level_mount.png", LevelMount},
    {"target_icon_mount.png", TargetIconMount},
    {"target_star1.png", [] { return TargetStars(1); }},
    {"target_star2.png", [] { return TargetStars(2); }},
    {"target_star3.png", [] { return TargetStars(3); }},
    {"sble_star_mount.png", StarMount},
    {"sble_star1.png", [] { return Star(160); }},
    {"sble_star2.png", [] { return Star(192); }},
    {"sble_star3.png", [] { return Star(160); }},
    {"under_score.png", UnderScore},
    {"cmn_character_field.png", CharacterField},
    {"cmn_character_field_on.png", CharacterGlass},
    {"levelend_sparks.png", Sparks},
    {"cmn_facebook.png", SocialIcon},
};

} // namespace

std::vector<std::string> LevelEndTextures::FileNames()
{
    std::vector<std::string> names;
    for (const auto& [name, draw] : kPictures)
    {
        names.push_back(name);
    }
    return names;
}

bool LevelEndTextures::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    const std::filesystem::path folder = dataDir / "textures";
    for (const auto& [name, draw] : kPictures)
    {
        if (!WritePicture(folder, name, draw(), error))
        {
            return false;
        }
    }
    return true;
}

} // namespace Content
