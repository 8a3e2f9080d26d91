/*
 * Paints the shop and offer pictures with simple Canvas shapes and writes them as PNG files under
 * the textures folder. Pictures() is the single table that pairs a file name with the function
 * that draws it, and both the name list and the writing step go through it, so the two cannot
 * drift apart. The entries are callables, so building the table draws nothing by itself. The
 * diamond piles and the offers' pictures share one list of gem positions, so moving a gem changes
 * both.
 */
#include "StoreTextures.h"

#include "Canvas.h"
#include "ContentBuilder.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

namespace Content
{
namespace
{

const Rgb kBrown = Rgb::Hex(0x7A4B2A);
const Rgb kRed = Rgb::Hex(0xE8413C);
const Rgb kOrange = Rgb::Hex(0xF39C21);
const Rgb kYellow = Rgb::Hex(0xF6D530);
const Rgb kGreen = Rgb::Hex(0x5CC75C);
const Rgb kBlue = Rgb::Hex(0x3C8CE8);
const Rgb kGold = Rgb::Hex(0xFFF3C4);
const Rgb kWhite = Rgb::Hex(0xFFFFFF);

struct Gem
{
    // Centre in pixels of DiamondPile's 160 by 160 canvas; OfferPicture shifts it without scaling,
    // and enlarges only the radius.
    float x;
    float y;
    float radius;
};

// The diamonds of the five packs, back to front: each pile adds to the one before.
const Gem kPile[] = {
    {80, 96, 40},  {48, 112, 30},  {112, 112, 30}, {60, 74, 26},  {102, 72, 26},
    {28, 126, 22}, {132, 126, 22}, {80, 52, 24},   {80, 128, 24},
};
// How many gems from the start of kPile each pack draws: pack 2 takes the first five. No entry may
// exceed the nine gems in kPile.
const int kPileSizes[] = {1, 3, 5, 7, 9};

Canvas DiamondPile(int pack)
{
    Canvas canvas(160, 160);
    // The glow strengthens with the pack, from 0.35 for pack 0 to 0.75 for pack 4.
    canvas.SoftDisc(80, 96, 72, kGold, 0.35f + 0.1f * static_cast<float>(pack));
    for (int i = 0; i < kPileSizes[pack]; ++i)
    {
        canvas.Chip(kPile[i].x, kPile[i].y, kPile[i].radius, Shape::Diamond, kBlue);
    }
    return canvas;
}

// A curved arrow going round, white on the green refresh button.
Canvas RefreshSign()
{
    Canvas canvas(128, 128);
    constexpr float kPi = std::numbers::pi_v<float>;
    for (int step = 0; step <= 40; ++step)
    {
        // Runs from 45 to 315 degrees, leaving the gap on the right. The discs lie about 4.7
        // pixels apart with a radius of 9, so they merge into one solid line.
        const float a = kPi * (0.25f + 1.5f * static_cast<float>(step) / 40.0f);
        canvas.Disc(64 + 40 * std::cos(a), 64 - 40 * std::sin(a), 9, kWhite);
    }
    // Both barbs start at (84, 36), beside the arc's first disc at about (92, 36), so the head
    // sits at the upper end of the gap.
    canvas.Stroke(84, 36, 104, 22, 9, kWhite);
    canvas.Stroke(84, 36, 102, 52, 9, kWhite);
    return canvas;
}

// The orange tag behind a pack's saving.
Canvas DiscountTag()
{
    Canvas canvas(160, 110);
    canvas.Panel(6, 6, 154, 100, kOrange, kBrown);
    canvas.SoftDisc(40, 30, 30, kWhite, 0.25f);
    return canvas;
}

Canvas BigHeart()
{
    Canvas canvas(192, 192);
    canvas.SoftDisc(96, 96, 92, kRed.Mixed(kWhite, 0.5f), 0.4f);
    canvas.Heart(14, 18, 1.28f, kRed, kBrown);
    return canvas;
}

Canvas PlusBadge()
{
    Canvas canvas(80, 80);
    canvas.Chip(40, 40, 34, Shape::Circle, kGreen);
    canvas.Stroke(40, 22, 40, 58, 9, kWhite);
    canvas.Stroke(22, 40, 58, 40, 9, kWhite);
    return canvas;
}

Canvas BoosterGlow()
{
    Canvas canvas(256, 256);
    // A radius of 124 about the centre at 128 keeps the glow 4 pixels inside the edge, so it is
    // not cut off.
    canvas.SoftDisc(128, 128, 124, kGold, 0.85f);
    canvas.SoftDisc(128, 128, 70, kWhite, 0.6f);
    return canvas;
}

Canvas RedLine()
{
    Canvas canvas(256, 32);
    canvas.Stroke(10, 24, 246, 8, 6, kRed);
    return canvas;
}

// A red starburst for the offer's saving.
Canvas DiscountBadge()
{
    Canvas canvas(224, 224);
    canvas.Chip(112, 112, 106, Shape::Star, kRed);
    canvas.Disc(112, 112, 62, kRed.Mixed(kOrange, 0.35f));
    return canvas;
}

// The offers' pictures: a small pile, a chest overflowing with diamonds, a heart with gems.
Canvas OfferPicture(int kind)
{
    Canvas canvas(320, 280);
    canvas.SoftDisc(160, 150, 150, kGold, 0.7f);
    // The chest goes down before the gems so that they lie over its lid.
    if (kind == 1)
    {
        canvas.Panel(60, 150, 260, 262, kOrange.Scaled(0.85f), kBrown);
        canvas.Panel(60, 140, 260, 172, kYellow, kBrown);
    }
    if (kind == 2)
    {
        canvas.Heart(96, 70, 1.0f, kRed, kBrown);
    }
    const int gems = kind == 1 ? 9 : 5;
    // Lifts the chest's gems above the lid and lowers the others: the first gem lands at y 116
    // with the chest, at 196 without.
    const float dy = kind == 1 ? -10.0f : 70.0f;
    for (int i = 0; i < gems; ++i)
    {
        // Adding 80 centres the 160-wide pile on the 320-wide canvas.
        canvas.Chip(80 + kPile[i].x, 30 + kPile[i].y + dy, kPile[i].radius * 1.3f, Shape::Diamond,
                    kBlue);
    }
    return canvas;
}

// Soft rays round the centre; the skeleton turns them.
Canvas MagicLight()
{
    Canvas canvas(384, 384);
    constexpr float kPi = std::numbers::pi_v<float>;
    for (int ray = 0; ray < 12; ++ray)
    {
        const float a = 2.0f * kPi * static_cast<float>(ray) / 12.0f;
        for (int step = 4; step < 36; ++step)
        {
            const float r = 5.0f * static_cast<float>(step);
            // From r = 20 to 175 the discs grow from 8.4 to 27 pixels while fading from about 0.20
            // to 0.02. The divisor must stay above the largest r, or the opacity would reach zero
            // or go negative.
            canvas.SoftDisc(192 + r * std::cos(a), 192 + r * std::sin(a), 6.0f + r * 0.12f, kGold,
                            0.22f * (1.0f - r / 190.0f));
        }
    }
    canvas.SoftDisc(192, 192, 90, kWhite, 0.5f);
    return canvas;
}

// A thin white ring, a little wider and fainter from one ring to the next.
Canvas WhiteRing(int n)
{
    Canvas canvas(256, 256);
    canvas.Ring(128, 128, 116, 4.0f + static_cast<float>(n), kWhite,
                0.75f - 0.06f * static_cast<float>(n));
    return canvas;
}

std::vector<std::pair<std::string, std::function<Canvas()>>> Pictures()
{
    std::vector<std::pair<std::string, std::function<Canvas()>>> pictures = {
        {"sign_refresh.png", RefreshSign},
        {"discount1.png", DiscountTag},
        {"money_lives.png", BigHeart},
        {"lives_plus.png", PlusBadge},
        {"booster_glow.png", BoosterGlow},
        {"red_line.png", RedLine},
        {"discount_badge.png", DiscountBadge},
        {"image_offer_starter.png", [] { return OfferPicture(0); }},
        {"image_offersp.png", [] { return OfferPicture(1); }},
        {"image_offer_comeback.png", [] { return OfferPicture(2); }},
        // The light and rings behind the refill's lives, the offer's picture and the continue
        // offer's booster.
        {"magic_light_crop.png", MagicLight},
        {"circle_white.png", [] { return WhiteRing(0); }},
    };
    for (int pack = 0; pack < 5; ++pack)
    {
        // The pack is captured by value because the function runs after the loop variable is gone.
        pictures.push_back(
            {"diamonds" + std::to_string(pack + 1) + ".png", [pack] { return DiamondPile(pack); }});
    }
    // File numbers start at 2 because circle_white.png is the first ring; circle_white7.png is
    // WhiteRing(6), 10 wide at opacity 0.39.
    for (int n = 2; n <= 7; ++n)
    {
        pictures.push_back(
            {"circle_white" + std::to_string(n) + ".png", [n] { return WhiteRing(n - 1); }});
    }
    return pictures;
}

} // namespace

std::vector<std::string> StoreTextures::FileNames()
{
    return PictureNames(Pictures());
}

// Builds the table afresh, so it does not depend on FileNames having been called.
bool StoreTextures::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    return WritePictures(dataDir / "textures", Pictures(), error);
}

} // namespace Content
