#include "BoardTextureGenerator.h"
#include "DailyBonusTextures.h"

#include "Canvas.h"
#include "ContentBuilder.h"
#include "ImageEncoders.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Content
{
namespace
{

constexpr int kCell = 256;
const Rgb kCream = Rgb::Hex(0xFFF6E5);
const Rgb kGold = Rgb::Hex(0xFFD75E);
const Rgb kWhite = Rgb::Hex(0xFFFFFF);
const Rgb kOrange = Rgb::Hex(0xF39C21);

// One cell background of a chip set: two shades of the same cell, left and right, which the
// board lays out as a checkerboard.
Canvas CellBackground(int variant)
{
    const Rgb tints[] = {Rgb::Hex(0xE9E2F7), Rgb::Hex(0xD9E8F7), Rgb::Hex(0xF7E9D9),
                         Rgb::Hex(0xDFF2E2)};
    const Rgb tint = tints[variant];
    Canvas canvas(2 * kCell, kCell);
    canvas.Tile(kCell * 0.5f, kCell * 0.5f, kCell * 0.48f, tint, 0.5f);
    canvas.Tile(kCell * 1.5f, kCell * 0.5f, kCell * 0.48f, tint.Scaled(0.82f), 0.4f);
    return canvas;
}

// The frame of a chained or hit cell: a bright rounded square outline; two of them turn
// against each other.
Canvas Highlight()
{
    Canvas canvas(kCell, kCell);
    canvas.SoftDisc(kCell * 0.5f, kCell * 0.5f, kCell * 0.5f, kGold, 0.35f);
    for (int i = 0; i < 4; ++i)
    {
        const float angle = static_cast<float>(i) * 1.5707963f + 0.7853982f;
        canvas.SoftDisc(kCell * 0.5f + std::cos(angle) * kCell * 0.4f,
                        kCell * 0.5f + std::sin(angle) * kCell * 0.4f, 26.0f, kWhite, 0.95f);
    }
    canvas.Ring(kCell * 0.5f, kCell * 0.5f, kCell * 0.44f, 9.0f, kGold, 0.95f);
    return canvas;
}

// The link between two chained chips: a golden band with bright beads that run along it over
// four frames stacked top to bottom.
Canvas ChipConnect()
{
    constexpr int kWidth = 256;
    constexpr int kHeight = 128;
    constexpr int kFrames = 4;
    Canvas canvas(kWidth, kHeight * kFrames);
    for (int f = 0; f < kFrames; ++f)
    {
        const float top = static_cast<float>(f * kHeight);
        for (int x = 8; x < kWidth - 8; x += 6)
        {
            canvas.SoftDisc(static_cast<float>(x), top + kHeight * 0.5f, 30.0f, kGold, 0.35f);
        }
        for (int x = 8; x < kWidth - 8; x += 4)
        {
            canvas.SoftDisc(static_cast<float>(x), top + kHeight * 0.5f, 14.0f, kWhite, 0.5f);
        }
        for (int bead = 0; bead < 3; ++bead)
        {
            const float x =
                std::fmod(static_cast<float>(bead) * 86.0f + static_cast<float>(f) * 21.5f,
                          static_cast<float>(kWidth - 40)) +
                20.0f;
            canvas.SoftDisc(x, top + kHeight * 0.5f, 22.0f, kWhite, 1.0f);
        }
    }
    return canvas;
}

// Small sparkles of the board's decorations, 4 x 2 frames.
Canvas Match3Decal()
{
    constexpr int kFrame = 128;
    Canvas canvas(4 * kFrame, 2 * kFrame);
    for (int i = 0; i < 8; ++i)
    {
        const float t = static_cast<float>(i) / 8.0f;
        const float x = (static_cast<float>(i % 4) + 0.5f) * kFrame;
        const float y = (static_cast<float>(i / 4) + 0.5f) * kFrame;
        canvas.SoftDisc(x, y, kFrame * (0.15f + 0.25f * std::sin(t * 3.14159f)), kWhite, 0.9f);
    }
    return canvas;
}

// The kind of bonus the chain will earn, as a gold badge with the bonus's pattern.
Canvas BonusPrediction(int kind)
{
    Canvas canvas(128, 128);
    canvas.Chip(64, 64, 52, Shape::Circle, kOrange);
    const auto dots = [&canvas](bool across, bool down)
    {
        for (float d : {-26.0f, -13.0f, 13.0f, 26.0f})
        {
            if (across)
            {
                canvas.SoftDisc(64 + d, 64, 9, kWhite, 1.0f);
            }
            if (down)
            {
                canvas.SoftDisc(64, 64 + d, 9, kWhite, 1.0f);
            }
        }
    };
    switch (kind)
    {
    case 1:
        dots(true, false);
        break;
    case 2:
        dots(false, true);
        break;
    case 3:
    case 4:
        dots(true, true);
        break;
    case 5:
        canvas.Ring(64, 64, 26, 8, kWhite, 1.0f);
        break;
    case 6:
        canvas.Joker(64, 64, 26);
        break;
    default:
        canvas.Chip(64, 64, 24, Shape::Star, kGold);
        break;
    }
    return canvas;
}

// A round booster button; the pressed variant is lighter, the grey one washed out.
Canvas Booster(int booster, int variant)
{
    const Shape shapes[] = {Shape::Star,   Shape::Diamond,  Shape::Hexagon,
                            Shape::Circle, Shape::Triangle, Shape::Square};
    const Rgb body = variant == 2   ? Rgb::Hex(0x9A9A9A)
                     : variant == 1 ? kOrange.Mixed(kWhite, 0.3f)
                                    : kOrange;
    Canvas canvas(192, 192);
    canvas.Chip(96, 96, 84, Shape::Circle, body);
    canvas.Chip(96, 96, 40, shapes[booster % 6], variant == 2 ? Rgb::Hex(0xD0D0D0) : kCream);
    for (int i = 0; i < booster / 6; ++i)
    {
        canvas.SoftDisc(70.0f + 26.0f * static_cast<float>(i), 160, 10, kWhite, 1.0f);
    }
    return canvas;
}

Canvas Avatar()
{
    Canvas canvas(128, 128);
    canvas.Fill(Rgb::Hex(0x7EC8F0), 1.0f);
    canvas.Chip(64, 58, 30, Shape::Circle, Rgb::Hex(0xF6C9A0));
    canvas.Chip(64, 128, 46, Shape::Circle, Rgb::Hex(0x3C8CE8));
    return canvas;
}

} // namespace

Canvas BoardTextureGenerator::BoosterPicture(int booster)
{
    return Booster(booster, 0);
}

bool BoardTextureGenerator::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    std::vector<std::pair<std::string, std::function<Canvas()>>> pictures = {
        {"elementhl.png", Highlight},
        {"chip_connect.png", ChipConnect},
        {"match3_decal.png", Match3Decal},
        {"avatar.png", Avatar},
    };
    for (int n = 0; n < 4; ++n)
    {
        pictures.push_back(
            {"elementf" + std::to_string(n) + ".png", [n] { return CellBackground(n); }});
    }
    for (int k = 0; k < 7; ++k)
    {
        pictures.push_back(
            {"bonus_prediction_" + std::to_string(k) + ".png", [k] { return BonusPrediction(k); }});
    }
    const char* const suffixes[] = {".png", "_hl.png", "_gray.png"};
    for (int b = 0; b < 15; ++b)
    {
        for (int v = 0; v < 3; ++v)
        {
            pictures.push_back(
                {"booster" + std::to_string(b) + suffixes[v], [b, v] { return Booster(b, v); }});
        }
    }
    if (!WritePictures(dataDir / "textures", pictures, error))
    {
        return false;
    }
    // The daily bonus shows the boosters' own pictures, so it is drawn with them.
    return DailyBonusTextures::Generate(dataDir, error);
}

} // namespace Content
