/*
 * Paints the level scene's decorations in code and writes them into the textures folder: one page
 * of leaf and flower sprites with its atlas text, edge gradients in two orientations, and two
 * backgrounds. SpriteArt pairs each sprite's box with the function that paints it, and both the
 * page and the atlas text are made from that table, so they agree. Generate does the painting and
 * writing in a fixed order and stops at the first failure. The public lists give the names without
 * painting anything.
 */
#include "LevelDecorTextures.h"

#include "Canvas.h"
#include "ContentBuilder.h"
#include "ImageEncoders.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>

namespace Content
{

namespace
{

constexpr float kPi = 3.14159265f;
// Every box in SpriteArt must lie inside this page. The widest row ends at 640 + 256 = 896 and the
// lower one at 256 + 256 = 512.
constexpr int kPageWidth = 1024;
constexpr int kPageHeight = 512;
constexpr int kBackgroundSize = 1024;

const Rgb kWhite = Rgb::Hex(0xFFFFFF);
const Rgb kGold = Rgb::Hex(0xF6D530);
const Rgb kShadow = Rgb::Hex(0x1A1C3A);

// A fixed sequence of numbers in 0..1, the same on every build.
class Sequence
{
public:
    explicit Sequence(uint32_t seed) : state_(seed) {}
    float Next()
    {
        // The product wraps at 32 bits, which is well defined for unsigned numbers and part of the
        // sequence.
        state_ = state_ * 214013u + 2531011u;
        // Takes 15 bits from the upper half of the state, 0 to 32767, so both 0 and 1 can come
        // out.
        return static_cast<float>((state_ >> 16) & 0x7FFF) / 32767.0f;
    }

private:
    uint32_t state_;
};

// A leaf from its stem to its tip, widest a little below the middle, lit along its left side,
// with a soft shadow under it and a vein down the middle.
void Leaf(Canvas& c, float x0, float y0, float x1, float y1, float width, const Rgb& colour)
{
    // The leaf is a row of overlapping discs. With 72 steps the first leaf, about 236 pixels long,
    // has them some 3 pixels apart, close enough for a smooth edge.
    constexpr int kSteps = 72;
    // Stem and tip must differ, as the next two lines divide by this length to get a unit vector
    // across the leaf.
    const float length = std::hypot(x1 - x0, y1 - y0);
    const float nx = -(y1 - y0) / length;
    const float ny = (x1 - x0) / length;
    const auto at = [&](float t) { return std::pair{x0 + (x1 - x0) * t, y0 + (y1 - y0) * t}; };
    // Half the leaf's width at t, zero at both ends. The sine peaks where t to the power 0.8 is
    // 0.5, at t of about 0.42; a width of 112 gives 56 there.
    const auto half = [&](float t) { return width * 0.5f * std::sin(kPi * std::pow(t, 0.8f)); };
    for (int i = 0; i <= kSteps; ++i)
    {
        const float t = static_cast<float>(i) / kSteps;
        const auto [x, y] = at(t);
        // Very faint, because the discs overlap and their shades add up along the leaf.
        c.SoftDisc(x + 8.0f, y + 10.0f, half(t) + 10.0f, kShadow, 0.06f);
    }
    // The first pass lays darker discs 3 pixels larger, the second the true colour, which leaves a
    // dark rim. The passes cannot be merged: each later rim disc would cover the colour laid
    // before it.
    for (const auto& [grow, tone] : {std::pair{3.0f, 0.6f}, std::pair{0.0f, 1.0f}})
    {
        for (int i = 0; i <= kSteps; ++i)
        {
            const float t = static_cast<float>(i) / kSteps;
            const auto [x, y] = at(t);
            c.Disc(x, y, half(t) + grow, colour.Scaled(tone));
        }
    }
    const Rgb light = colour.Mixed(kWhite, 0.3f);
    // Leaves out both ends, where the leaf is too thin for a highlight.
    for (int i = 4; i < kSteps - 6; ++i)
    {
        const float t = static_cast<float>(i) / kSteps;
        const auto [x, y] = at(t);
        const float r = half(t);
        c.Disc(x + nx * r * 0.4f, y + ny * r * 0.4f, r * 0.45f, light, 0.55f);
    }
    // The vein stops at step 63, a t of 0.875, short of the tip.
    for (int i = 0; i < kSteps - 8; ++i)
    {
        const float t = static_cast<float>(i) / kSteps;
        const auto [x, y] = at(t);
        c.Disc(x, y, 2.6f, colour.Scaled(0.55f));
    }
    // The stem reaches back past the leaf's base.
    for (int i = 0; i <= 12; ++i)
    {
        // A negative t makes at() run backwards from the base, by 12 % of the length: about 28
        // pixels for a leaf of 236.
        const float t = -0.12f * static_cast<float>(i) / 12.0f;
        const auto [x, y] = at(t);
        c.Disc(x, y, 4.0f, colour.Scaled(0.5f));
    }
}

// A round flower of a few petals with a golden heart.
void Flower(Canvas& c, float cx, float cy, float radius, const Rgb& petal, int petals)
{
    c.SoftDisc(cx + 8.0f, cy + 10.0f, radius * 1.15f, kShadow, 0.3f);
    for (int k = 0; k < petals; ++k)
    {
        // Starts at the top, as y points down, and goes round evenly: five petals stand 72 degrees
        // apart.
        const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(petals) - kPi / 2;
        const float px = cx + std::cos(a) * radius * 0.55f;
        const float py = cy + std::sin(a) * radius * 0.55f;
        // The larger dark disc shows as a rim around the petal, 4 pixels wide for a radius of 100.
        c.Disc(px, py, radius * 0.44f, petal.Scaled(0.7f));
        c.Disc(px, py, radius * 0.40f, petal);
        c.SoftDisc(px - radius * 0.08f, py - radius * 0.1f, radius * 0.22f, kWhite, 0.45f);
    }
    // Painted after the petals to cover their inner ends.
    c.Disc(cx, cy, radius * 0.3f, kGold.Scaled(0.75f));
    c.Disc(cx, cy, radius * 0.26f, kGold);
    c.SoftDisc(cx - radius * 0.08f, cy - radius * 0.08f, radius * 0.12f, kWhite, 0.6f);
}

using Draw = std::function<void(Canvas&, float x, float y)>;

// Each sprite is drawn about its own top-left corner on the page.
const std::vector<std::pair<LevelDecorTextures::Sprite, Draw>>& SpriteArt()
{
    // The numbers are x, y, width and height on the page. A painter gets only the corner, so its
    // shapes and their shadows must be kept inside the box by their own measures, or they run into
    // the neighbouring sprite.
    static const std::vector<std::pair<LevelDecorTextures::Sprite, Draw>> art = {
        {{"leaf1.png", 0, 0, 256, 256},
         [](Canvas& c, float x, float y)
         { Leaf(c, x + 48, y + 212, x + 214, y + 44, 112, Rgb::Hex(0x4CC35A)); }},
        {{"leaf2.png", 256, 0, 384, 256},
         [](Canvas& c, float x, float y)
         {
             // Later leaves lie over earlier ones, so the order of the calls decides which is in
             // front.
             const Rgb green = Rgb::Hex(0x3FAF55);
             Leaf(c, x + 60, y + 200, x + 190, y + 60, 80, green.Scaled(0.9f));
             Leaf(c, x + 120, y + 190, x + 330, y + 160, 84, green);
             Leaf(c, x + 40, y + 210, x + 250, y + 90, 96, Rgb::Hex(0x5FCB66));
         }},
        {{"leaf3.png", 640, 0, 256, 256},
         [](Canvas& c, float x, float y)
         { Leaf(c, x + 210, y + 214, x + 44, y + 52, 118, Rgb::Hex(0xF39C21)); }},
        {{"flower1.png", 0, 256, 256, 256},
         [](Canvas& c, float x, float y)
         { Flower(c, x + 124, y + 124, 100, Rgb::Hex(0xF28DB2), 5); }},
        {{"flower2.png", 256, 256, 256, 256},
         [](Canvas& c, float x, float y)
         {
             Flower(c, x + 86, y + 156, 62, Rgb::Hex(0xA35AD8), 5);
             Flower(c, x + 170, y + 150, 56, Rgb::Hex(0x3C8CE8), 5);
             Flower(c, x + 128, y + 84, 60, kWhite, 6);
         }},
        {{"flower3.png", 512, 256, 256, 256},
         [](Canvas& c, float x, float y)
         { Flower(c, x + 124, y + 124, 102, Rgb::Hex(0xFFF6E5), 10); }},
    };
    return art;
}

std::string AtlasText()
{
    std::string text = "<TextureAtlas>\n{\n   Name=field_decals\n   Texture=" +
                       std::string(LevelDecorTextures::kPage) + "\n}\n";
    for (const LevelDecorTextures::Sprite& s : LevelDecorTextures::Sprites())
    {
        char block[256];
        // snprintf cuts off a block longer than the buffer; the short names and numbers in
        // SpriteArt stay well below 256 bytes.
        std::snprintf(block, sizeof block,
                      "<Sprite>\n{\n   Texture=%s\n   OffsetX=%d\n   OffsetY=%d\n"
                      "   Width=%d\n   Height=%d\n}\n",
                      s.name, s.x, s.y, s.width, s.height);
        text += block;
    }
    return text;
}

struct GradientStyle
{
    const char* name;
    Rgb colour;
};

const std::vector<GradientStyle>& GradientStyles()
{
    static const std::vector<GradientStyle> styles = {
        {"level_gradient.png", Rgb::Hex(0x3A3F7A)},
        {"level_gradient_sunset.png", Rgb::Hex(0xE8704A)},
        {"level_gradient_sea.png", Rgb::Hex(0x1F6FB8)},
        {"level_gradient_meadow.png", Rgb::Hex(0x2F8F46)},
    };
    return styles;
}

// Strong at the screen's edge (the top of the picture), clear towards the board.
Picture GradientPicture(const Rgb& colour)
{
    // Only 16 pixels wide, since the colour changes from top to bottom alone.
    Canvas canvas(16, 256);
    // The bands meet at row 128 with the same opacity, 0.35, so no edge shows between them.
    canvas.Band(0, 128, colour, 0.85f, colour, 0.35f);
    canvas.Band(128, 256, colour, 0.35f, colour, 0.0f);
    return canvas.ToPicture();
}

// The landscape twin lies along the side: the portrait picture turned, its top at the left.
Picture Turned(const Picture& picture)
{
    Picture out;
    out.width = picture.height;
    out.height = picture.width;
    out.rgba.resize(picture.rgba.size());
    for (int y = 0; y < picture.height; ++y)
    {
        for (int x = 0; x < picture.width; ++x)
        {
            const uint8_t* from = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
            // Column and row change places: in a 16 x 256 picture the pixel at column 3, row 200
            // goes to column 200, row 3 of a 256 x 16 one. The top row thus becomes the left
            // column.
            uint8_t* to = &out.rgba[(static_cast<size_t>(x) * out.width + y) * 4];
            std::copy(from, from + 4, to);
        }
    }
    return out;
}

// Puts "_h" before the extension: "level_gradient_sea.png" gives "level_gradient_sea_h.png". The
// name must have a dot, or the second substr would throw.
std::string TwinName(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return name.substr(0, dot) + "_h" + name.substr(dot);
}

// Deep blue water with bubbles rising: the second stage lies by the sea.
Canvas Lagoon()
{
    Canvas canvas(kBackgroundSize, kBackgroundSize);
    canvas.VerticalGradient(Rgb::Hex(0x23497E), Rgb::Hex(0x3FA0C8));
    // The seed fixes the sequence of numbers; another one would scatter the bubbles differently.
    Sequence random(41);
    for (int i = 0; i < 70; ++i)
    {
        const float x = random.Next() * kBackgroundSize;
        const float y = random.Next() * kBackgroundSize;
        // Radii run from 6 to 28 pixels.
        const float r = 6.0f + random.Next() * 22.0f;
        canvas.Ring(x, y, r, 2.5f, Rgb::Hex(0xDFF6FF), 0.35f);
        // A gloss up and to the left of the centre, scaled with the bubble.
        canvas.SoftDisc(x - r * 0.3f, y - r * 0.3f, r * 0.4f, kWhite, 0.35f);
    }
    for (int i = 0; i < 6; ++i)
    {
        // Wide, faint glows centred in the top 300 rows, so light seems to fall in from above.
        canvas.SoftDisc(random.Next() * kBackgroundSize, random.Next() * 300.0f,
                        180.0f + random.Next() * 140.0f, Rgb::Hex(0x9FE3F5), 0.18f);
    }
    return canvas;
}

// An evening sky from violet to a warm glow, with soft clouds.
Canvas Sunset()
{
    Canvas canvas(kBackgroundSize, kBackgroundSize);
    canvas.VerticalGradient(Rgb::Hex(0x4A3A7A), Rgb::Hex(0xF0A066));
    Sequence random(43);
    for (int i = 0; i < 14; ++i)
    {
        const float x = random.Next() * kBackgroundSize;
        // Keeps the cloud centres between rows 120 and 820.
        const float y = 120.0f + random.Next() * 700.0f;
        const float r = 70.0f + random.Next() * 90.0f;
        canvas.SoftDisc(x, y, r, Rgb::Hex(0xFFD6B0), 0.3f);
        // A second, smaller puff to the right stretches the cloud sideways.
        canvas.SoftDisc(x + r * 0.7f, y + 10.0f, r * 0.8f, Rgb::Hex(0xFFD6B0), 0.3f);
    }
    for (int i = 0; i < 60; ++i)
    {
        // Small pale dots, kept to the top 360 rows, where the sky is darker.
        canvas.SoftDisc(random.Next() * kBackgroundSize, random.Next() * 360.0f, 3.0f,
                        Rgb::Hex(0xFFF3C4), 0.8f);
    }
    return canvas;
}

bool Write(const std::filesystem::path& folder, const std::string& name, const Picture& picture,
           std::string& error)
{
    std::string bytes;
    // The name's ending picks the format: ".jpg" gives a JPEG, which has no alpha, and anything
    // else a PNG with alpha.
    const bool encoded =
        name.ends_with(".jpg") ? EncodeJpeg(picture, 88, bytes) : EncodePng(picture, true, bytes);
    // A failed encoding skips the write, so a file already there is not replaced by broken bytes.
    // Both failures give the same message.
    if (!encoded || !WriteFileBytes(folder / name, bytes))
    {
        error = (folder / name).string() + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace

const std::vector<LevelDecorTextures::Sprite>& LevelDecorTextures::Sprites()
{
    // Built once, on the first call, in the order of SpriteArt.
    static const std::vector<Sprite> sprites = []
    {
        std::vector<Sprite> list;
        for (const auto& [sprite, draw] : SpriteArt())
        {
            list.push_back(sprite);
        }
        return list;
    }();
    return sprites;
}

// Lists the portrait names only; Generate also writes a twin for each, named by TwinName.
const std::vector<std::string>& LevelDecorTextures::Gradients()
{
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> list;
        for (const GradientStyle& style : GradientStyles())
        {
            list.push_back(style.name);
        }
        return list;
    }();
    return names;
}

const std::vector<std::string>& LevelDecorTextures::Backgrounds()
{
    // The order matters: Generate paints the lagoon into the first name and the sunset into the
    // second.
    static const std::vector<std::string> names = {"level_back_lagoon.jpg",
                                                   "level_back_sunset.jpg"};
    return names;
}

// Files written before a failure stay in the folder, as nothing is rolled back.
bool LevelDecorTextures::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    const std::filesystem::path folder = dataDir / "textures";
    Canvas page(kPageWidth, kPageHeight);
    for (const auto& [sprite, draw] : SpriteArt())
    {
        // The sprites share one canvas, each moved to its own corner by these two numbers.
        draw(page, static_cast<float>(sprite.x), static_cast<float>(sprite.y));
    }
    if (!Write(folder, kPage, page.ToPicture(), error))
    {
        return false;
    }
    if (!WriteFileBytes(folder / kAtlas, AtlasText()))
    {
        error = (folder / kAtlas).string() + ": cannot be written";
        return false;
    }
    for (const GradientStyle& style : GradientStyles())
    {
        const Picture picture = GradientPicture(style.colour);
        if (!Write(folder, style.name, picture, error) ||
            !Write(folder, TwinName(style.name), Turned(picture), error))
        {
            return false;
        }
    }
    return Write(folder, Backgrounds()[0], Lagoon().ToPicture(), error) &&
           Write(folder, Backgrounds()[1], Sunset().ToPicture(), error);
}

} // namespace Content
