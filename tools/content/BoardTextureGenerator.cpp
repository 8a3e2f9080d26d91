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

// A lightning bolt standing in a box of `size` around (cx, cy).
void Bolt(Canvas& canvas, float cx, float cy, float size, const Rgb& colour)
{
    const float h = size * 0.5f;
    canvas.Polygon({{cx + 0.10f * h, cy - h},
                    {cx - 0.45f * h, cy + 0.15f * h},
                    {cx - 0.05f * h, cy + 0.15f * h},
                    {cx - 0.25f * h, cy + h},
                    {cx + 0.45f * h, cy - 0.25f * h},
                    {cx + 0.05f * h, cy - 0.25f * h},
                    {cx + 0.40f * h, cy - h}},
                   size * 0.03f, colour);
}

// An arrow from one point to another with its head at the end.
void Arrow(Canvas& canvas, float x0, float y0, float x1, float y1, float width, const Rgb& colour)
{
    canvas.Line(x0, y0, x1, y1, width, colour);
    const float length = std::max(std::hypot(x1 - x0, y1 - y0), 1.0f);
    const float ux = (x1 - x0) / length;
    const float uy = (y1 - y0) / length;
    const float head = width * 2.2f;
    canvas.Polygon({{x1 + ux * head * 0.6f, y1 + uy * head * 0.6f},
                    {x1 - ux * head * 0.6f - uy * head, y1 - uy * head * 0.6f + ux * head},
                    {x1 - ux * head * 0.6f + uy * head, y1 - uy * head * 0.6f - ux * head}},
                   1.0f, colour);
}

// A round arc of an arrow, angles in radians, clockwise on the picture, its head at the end.
void ArcArrow(Canvas& canvas, float cx, float cy, float radius, float from, float to, float width,
              const Rgb& colour)
{
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i)
    {
        const float a = from + (to - from) * static_cast<float>(i) / kSteps;
        const float b = from + (to - from) * static_cast<float>(i + 1) / kSteps;
        canvas.Line(cx + std::cos(a) * radius, cy + std::sin(a) * radius, cx + std::cos(b) * radius,
                    cy + std::sin(b) * radius, width, colour);
    }
    const float end = to + 0.05f;
    Arrow(canvas, cx + std::cos(to - 0.3f) * radius, cy + std::sin(to - 0.3f) * radius,
          cx + std::cos(end) * radius, cy + std::sin(end) * radius, width, colour);
}

// "+5": a plus and a five of strokes.
void PlusFive(Canvas& canvas, float cx, float cy, float size, const Rgb& colour)
{
    const float w = size * 0.13f;
    const float px = cx - size * 0.3f;
    canvas.Line(px - size * 0.16f, cy, px + size * 0.16f, cy, w, colour);
    canvas.Line(px, cy - size * 0.16f, px, cy + size * 0.16f, w, colour);
    const float l = cx + size * 0.08f;
    const float r = cx + size * 0.42f;
    const float t = cy - size * 0.36f;
    const float m = cy - size * 0.02f;
    const float b = cy + size * 0.36f;
    canvas.Line(r, t, l, t, w, colour);
    canvas.Line(l, t, l, m, w, colour);
    canvas.Line(l, m, r - size * 0.06f, m, w, colour);
    canvas.Line(r, m + size * 0.08f, r, b - size * 0.08f, w, colour);
    canvas.Line(r - size * 0.06f, b, l, b, w, colour);
    canvas.Line(r - size * 0.06f, m, r, m + size * 0.08f, w, colour);
    canvas.Line(r, b - size * 0.08f, r - size * 0.06f, b, w, colour);
}

// What each booster does, drawn on its button: lightnings, five more moves, wildcards, a
// shuffle, a swap, a colour bomb, the next move's hint and a restart; the number of lightnings
// or wildcards it brings shows as that many of them.
void BoosterMark(Canvas& canvas, int booster, const Rgb& mark)
{
    // A little above the middle: the button's count stands at its bottom.
    constexpr float c = 92.0f;
    const auto bolts = [&](int count)
    {
        const float size = count == 1 ? 82.0f : count == 2 ? 66.0f : 54.0f;
        const float step = size * 0.55f;
        for (int i = 0; i < count; ++i)
        {
            Bolt(canvas, c + (static_cast<float>(i) - (count - 1) * 0.5f) * step, c, size, mark);
        }
    };
    switch (booster)
    {
    case 0:
    case 11:
        bolts(2);
        break;
    case 4:
    case 10:
        bolts(1);
        break;
    case 12:
        bolts(3);
        break;
    case 1:
        PlusFive(canvas, c, c, 90.0f, mark);
        break;
    case 2:
        canvas.Joker(c - 20, c + 6, 28);
        canvas.Joker(c + 20, c - 6, 28);
        break;
    case 7:
        canvas.Joker(c, c, 38);
        break;
    case 3:
        ArcArrow(canvas, c, c, 34, 3.5f, 5.9f, 11, mark);
        ArcArrow(canvas, c, c, 34, 0.36f, 2.76f, 11, mark);
        break;
    case 5:
        Arrow(canvas, c - 34, c - 16, c + 30, c - 16, 11, mark);
        Arrow(canvas, c + 34, c + 16, c - 30, c + 16, 11, mark);
        break;
    case 6:
        // The colour bomb: a ring of chips of every colour round a bright core.
        for (int i = 0; i < 6; ++i)
        {
            const unsigned colours[] = {0xE8413C, 0xF39C21, 0xF6D530, 0x4CC35A, 0x3C8CE8, 0xA35AD8};
            const float a = static_cast<float>(i) * 1.0471976f;
            canvas.Disc(c + std::cos(a) * 30, c + std::sin(a) * 30, 12, Rgb::Hex(colours[i]));
        }
        canvas.Disc(c, c, 16, mark);
        break;
    case 8:
        // The hint of the next move: a light bulb.
        canvas.Disc(c, c - 10, 30, mark);
        canvas.Polygon({{c - 16, c + 12}, {c + 16, c + 12}, {c + 11, c + 30}, {c - 11, c + 30}}, 2,
                       mark);
        canvas.Line(c - 12, c + 38, c + 12, c + 38, 8, mark);
        break;
    case 9:
        ArcArrow(canvas, c, c, 32, -1.0f, 4.3f, 11, mark);
        break;
    default:
        canvas.Chip(c, c, 40, booster % 2 == 0 ? Shape::Star : Shape::Diamond, mark);
        break;
    }
}

// A round booster button with its mark; the pressed variant is lighter, the grey one washed
// out.
Canvas BoosterBody(int variant)
{
    const Rgb body = variant == 2   ? Rgb::Hex(0x9A9A9A)
                     : variant == 1 ? kOrange.Mixed(kWhite, 0.3f)
                                    : kOrange;
    Canvas canvas(192, 192);
    // Small enough that the chip's shadow below-right ends inside the picture.
    canvas.Chip(96, 96, 74, Shape::Circle, body);
    return canvas;
}

Canvas Booster(int booster, int variant)
{
    Canvas canvas = BoosterBody(variant);
    BoosterMark(canvas, booster, variant == 2 ? Rgb::Hex(0xD0D0D0) : kCream);
    return canvas;
}

// Booster 1 with a clock face in place of its mark.
Canvas TimeBooster(int variant)
{
    Canvas canvas = BoosterBody(variant);
    const Rgb face = variant == 2 ? Rgb::Hex(0xD0D0D0) : kCream;
    const Rgb hands = Rgb::Hex(0x7A4B2A);
    canvas.Disc(96, 96, 44, face);
    canvas.Ring(96, 96, 44, 6, hands, 1.0f);
    canvas.Line(96, 96, 96, 66, 8, hands);
    canvas.Line(96, 96, 118, 104, 8, hands);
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
    // Five more seconds instead of five more moves on a timed level.
    for (int v = 0; v < 3; ++v)
    {
        pictures.push_back(
            {std::string("booster1_time") + suffixes[v], [v] { return TimeBooster(v); }});
    }
    if (!WritePictures(dataDir / "textures", pictures, error))
    {
        return false;
    }
    // The daily bonus shows the boosters' own pictures, so it is drawn with them.
    return DailyBonusTextures::Generate(dataDir, error);
}

} // namespace Content
