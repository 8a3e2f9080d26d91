#include "TextureGenerator.h"

#include "AlchemyLogTextures.h"
#include "ButtonTextures.h"
#include "Canvas.h"
#include "ComicsPictures.h"
#include "ContentBuilder.h"
#include "DialogTextures.h"
#include "FontGenerator.h"
#include "HudTextures.h"
#include "ImageEncoders.h"
#include "LevelEndTextures.h"
#include "MapTextures.h"
#include "ResourceBarTextures.h"
#include "SocialTextures.h"
#include "StoreTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace Content
{

namespace
{

constexpr int kCell = 256;
constexpr int kBackgroundSize = 1024;

// The chip colours 1 to 6 and their shapes, so colour-blind players tell them apart.
struct ChipStyle
{
    Rgb colour;
    Shape shape;
};

const std::array<ChipStyle, 6> kChips = {{
    {Rgb::Hex(0xE8413C), Shape::Circle},
    {Rgb::Hex(0xF39C21), Shape::Diamond},
    {Rgb::Hex(0xF6D530), Shape::Square},
    {Rgb::Hex(0x4CC35A), Shape::Triangle},
    {Rgb::Hex(0x3C8CE8), Shape::Hexagon},
    {Rgb::Hex(0xA35AD8), Shape::Star},
}};

const Rgb kSkyTop = Rgb::Hex(0x7EC8F0);
const Rgb kSkyBottom = Rgb::Hex(0xDDF3FF);
const Rgb kDuskTop = Rgb::Hex(0x3A3F7A);
const Rgb kDuskBottom = Rgb::Hex(0x7B5EA7);
const Rgb kCream = Rgb::Hex(0xFFF6E5);
const Rgb kBrown = Rgb::Hex(0x7A4B2A);

// Soft round clouds or small stars scattered over a background, placed by a fixed sequence.
void Scatter(Canvas& canvas, uint32_t seed, int count, float minRadius, float maxRadius, Rgb colour,
             float alpha)
{
    uint32_t state = seed;
    auto next = [&state]()
    {
        state = state * 214013u + 2531011u;
        return static_cast<float>((state >> 16) & 0x7FFF) / 32767.0f;
    };
    for (int i = 0; i < count; ++i)
    {
        float x = next() * static_cast<float>(canvas.Width());
        float y = next() * static_cast<float>(canvas.Height()) * 0.8f;
        float radius = minRadius + next() * (maxRadius - minRadius);
        canvas.SoftDisc(x, y, radius, colour, alpha);
    }
}

Canvas SkyBackground()
{
    Canvas canvas(kBackgroundSize, kBackgroundSize);
    canvas.VerticalGradient(kSkyTop, kSkyBottom);
    Scatter(canvas, 11, 18, 40.0f, 110.0f, Rgb::Hex(0xFFFFFF), 0.35f);
    return canvas;
}

Canvas DuskBackground(uint32_t seed)
{
    Canvas canvas(kBackgroundSize, kBackgroundSize);
    canvas.VerticalGradient(kDuskTop, kDuskBottom);
    Scatter(canvas, seed, 90, 1.5f, 4.0f, Rgb::Hex(0xFFF3C4), 0.8f);
    return canvas;
}

void DrawChip(Canvas& canvas, float cx, float cy, float size, const ChipStyle& style)
{
    canvas.Chip(cx, cy, size * 0.42f, style.shape, style.colour);
}

// Lettering in the title face: a dark rim under the fill, centred on (cx, cy) and shrunk to at
// most maxWidth. The faces are the fonts' own, so a build that has its fonts has its lettering;
// a face that cannot be read leaves the reason in failure, and the build stops on it.
void Letter(Canvas& canvas, const std::string& text, float cx, float cy, int pixelSize,
            float maxWidth, const Rgb& fill, const Rgb& rim, std::string& failure)
{
    int size = pixelSize;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const int radius = std::max(2, size / 12);
        TextMask outline;
        TextMask face;
        if (!FontGenerator::RenderText("DejaVuSans-Bold.ttf", size, radius, radius, text, outline,
                                       failure) ||
            !FontGenerator::RenderText("DejaVuSans-Bold.ttf", size, 0, radius, text, face, failure))
        {
            return;
        }
        if (attempt == 0 && static_cast<float>(outline.width) > maxWidth)
        {
            size = static_cast<int>(static_cast<float>(size) * maxWidth /
                                    static_cast<float>(outline.width));
            continue;
        }
        const int x0 = static_cast<int>(cx) - outline.width / 2;
        const int y0 = static_cast<int>(cy) - outline.height / 2;
        canvas.Stamp(x0, y0, outline.width, outline.height, outline.alpha, rim);
        canvas.Stamp(x0, y0, face.width, face.height, face.alpha, fill);
        return;
    }
}

// The pictures are square and cropped to the screen's aspect, to the middle band in landscape
// and the middle column in portrait; what matters lies in the square both keep (at 16:9, the
// middle 576 pixels each way), the rest is decoration that landscape shows whole.
constexpr float kSafeFrom = 224.0f;
constexpr float kSafeTo = 800.0f;

// A row of the six chips, one of each colour and shape, inside the kept square.
void ChipRow(Canvas& canvas, float y, float size)
{
    // Clear of the kept square's edges, where a portrait screen ends.
    const float from = kSafeFrom + 40.0f + size / 2.0f;
    const float step = (kSafeTo - kSafeFrom - 80.0f - size) / 5.0f;
    for (size_t i = 0; i < kChips.size(); ++i)
    {
        DrawChip(canvas, from + step * static_cast<float>(i), y, size, kChips[i]);
    }
}

Canvas Title(std::string& failure)
{
    Canvas canvas = DuskBackground(7);
    const float centre = kBackgroundSize / 2.0f;
    // Chips at the sides, whole in landscape and out of a portrait picture.
    const float sides[] = {110.0f, kBackgroundSize - 110.0f};
    const size_t looks[] = {1, 3, 5, 0};
    for (size_t i = 0; i < 4; ++i)
    {
        DrawChip(canvas, sides[i % 2], i < 2 ? 360.0f : 620.0f, 150.0f, kChips[looks[i]]);
    }
    canvas.Joker(centre, 318.0f, 66.0f);
    canvas.Panel(kSafeFrom + 12.0f, 408.0f, kSafeTo - 12.0f, 560.0f, kCream, kBrown);
    Letter(canvas, "Quillstream", centre, 482.0f, 110, kSafeTo - kSafeFrom - 80.0f,
           Rgb::Hex(0x3C8CE8), kBrown, failure);
    ChipRow(canvas, 650.0f, 70.0f);
    return canvas;
}

// The maker's pictures: its name on a panel with its mark, then its name over the chips.
Canvas Splash(int index, std::string& failure)
{
    Canvas canvas = index == 1 ? SkyBackground() : DuskBackground(23);
    const float centre = kBackgroundSize / 2.0f;
    if (index == 1)
    {
        canvas.Panel(kSafeFrom + 40.0f, 300.0f, kSafeTo - 40.0f, 724.0f, kCream, kBrown);
        DrawChip(canvas, centre, 440.0f, 220.0f, kChips[4]);
        Letter(canvas, "Brimlow", centre, 610.0f, 100, kSafeTo - kSafeFrom - 140.0f, kBrown,
               Rgb::Hex(0xFFFFFF), failure);
        return canvas;
    }
    Letter(canvas, "Brimlow", centre, 420.0f, 110, kSafeTo - kSafeFrom - 110.0f, kCream, kBrown,
           failure);
    Letter(canvas, "presents", centre, 520.0f, 56, kSafeTo - kSafeFrom - 200.0f, kCream, kBrown,
           failure);
    ChipRow(canvas, 650.0f, 70.0f);
    return canvas;
}

Canvas Dimming()
{
    Canvas canvas(32, 32);
    canvas.Fill(Rgb::Hex(0x1A1C3A), 0.66f);
    return canvas;
}

// Sprites of the field atlas, one 256-pixel cell each, row by row on a 1024 x 512 page.
struct AtlasCell
{
    const char* name;
    std::function<void(Canvas&, float, float)> draw;
};

std::vector<AtlasCell> FieldCells()
{
    std::vector<AtlasCell> cells;
    for (size_t i = 0; i < kChips.size(); ++i)
    {
        static const char* const kNames[] = {"chip_1.png", "chip_2.png", "chip_3.png",
                                             "chip_4.png", "chip_5.png", "chip_6.png"};
        const ChipStyle style = kChips[i];
        cells.push_back({kNames[i], [style](Canvas& canvas, float x, float y)
                         { DrawChip(canvas, x, y, kCell, style); }});
    }
    cells.push_back({"chip_joker.png",
                     [](Canvas& canvas, float x, float y) { canvas.Joker(x, y, kCell * 0.42f); }});
    cells.push_back({"field_tile.png", [](Canvas& canvas, float x, float y)
                     { canvas.Tile(x, y, kCell * 0.47f, kCream, 0.55f); }});
    return cells;
}

std::string AtlasDescription(const std::string& name, const std::string& page,
                             const std::vector<AtlasCell>& cells, int columns)
{
    std::string text = "<TextureAtlas>\n{\n   Name=" + name + "\n   Texture=" + page + "\n}\n";
    for (size_t i = 0; i < cells.size(); ++i)
    {
        char block[256];
        std::snprintf(block, sizeof block,
                      "<Sprite>\n{\n   Texture=%s\n   OffsetX=%d\n   OffsetY=%d\n"
                      "   Width=%d\n   Height=%d\n}\n",
                      cells[i].name, static_cast<int>(i % columns) * kCell,
                      static_cast<int>(i / columns) * kCell, kCell, kCell);
        text += block;
    }
    return text;
}

Canvas FieldPage(const std::vector<AtlasCell>& cells, int columns)
{
    int rows = static_cast<int>((cells.size() + columns - 1) / columns);
    Canvas canvas(columns * kCell, rows * kCell);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        float x = (static_cast<float>(i % columns) + 0.5f) * kCell;
        float y = (static_cast<float>(i / columns) + 0.5f) * kCell;
        cells[i].draw(canvas, x, y);
    }
    return canvas;
}

// A ring that swells and fades over 4 x 2 frames of 128 pixels.
Canvas SelectPrediction()
{
    constexpr int kFrame = 128;
    Canvas canvas(4 * kFrame, 2 * kFrame);
    for (int i = 0; i < 8; ++i)
    {
        float t = static_cast<float>(i) / 8.0f;
        float x = (static_cast<float>(i % 4) + 0.5f) * kFrame;
        float y = (static_cast<float>(i / 4) + 0.5f) * kFrame;
        canvas.Ring(x, y, kFrame * (0.28f + 0.14f * t), 6.0f, Rgb::Hex(0xFFF3C4), 1.0f - 0.7f * t);
    }
    return canvas;
}

class Writer
{
public:
    Writer(const std::filesystem::path& folder, std::string& error) : folder_(folder), error_(error)
    {
    }

    bool Jpeg(const char* name, const Canvas& canvas)
    {
        std::string bytes;
        return Check(name, EncodeJpeg(canvas.ToPicture(), 88, bytes)) && Write(name, bytes);
    }
    bool Png(const char* name, const Canvas& canvas)
    {
        std::string bytes;
        return Check(name, EncodePng(canvas.ToPicture(), true, bytes)) && Write(name, bytes);
    }
    bool Webp(const char* name, const Canvas& canvas)
    {
        std::string bytes;
        return Check(name, EncodeWebp(canvas.ToPicture(), true, 100.0f, bytes)) &&
               Write(name, bytes);
    }
    bool Write(const std::string& name, const std::string& bytes)
    {
        return Check(name, WriteFileBytes(folder_ / name, bytes));
    }

private:
    bool Check(const std::string& name, bool ok)
    {
        if (!ok)
        {
            error_ = (folder_ / name).string() + ": cannot be written";
        }
        return ok;
    }

    std::filesystem::path folder_;
    std::string& error_;
};

} // namespace

bool TextureGenerator::Generate(LayoutFiles& layouts, const std::filesystem::path& dataDir,
                                std::string& error)
{
    Writer out(dataDir / "textures", error);
    const std::vector<AtlasCell> cells = FieldCells();
    constexpr int kColumns = 4;
    // The pictures with lettering are drawn first: a missing face stops the build before any
    // picture without its text is written.
    std::string failure;
    const Canvas title = Title(failure);
    const Canvas maker = Splash(1, failure);
    const Canvas presents = Splash(2, failure);
    if (!failure.empty())
    {
        error = failure;
        return false;
    }
    return out.Jpeg("back0.jpg", SkyBackground()) && out.Jpeg("back1.jpg", DuskBackground(3)) &&
           out.Jpeg("back2.jpg", DuskBackground(5)) && out.Jpeg("titlescreen.jpg", title) &&
           out.Jpeg("splash1.jpg", maker) && out.Jpeg("splash2.jpg", presents) &&
           out.Png("tilelocked.png", Dimming()) &&
           out.Png("match3_field.png", FieldPage(cells, kColumns)) &&
           out.Write("match3_field.atlas",
                     AtlasDescription("match3_field", "match3_field.png", cells, kColumns)) &&
           out.Write("textures.atlases",
                     std::string("TextureAtlases={ match3_field.atlas, field_decals.atlas, ") +
                         HudTextures::kGoalAtlas + " }\n") &&
           out.Webp("select_prediction.webp", SelectPrediction()) &&
           ButtonTextures::Generate(dataDir, error) && HudTextures::Generate(dataDir, error) &&
           DialogTextures::Generate(dataDir, error) && LevelEndTextures::Generate(dataDir, error) &&
           ComicsPictures::Generate(dataDir, error) && SocialTextures::Generate(dataDir, error) &&
           MapTextures::Generate(layouts, dataDir, error) &&
           ResourceBarTextures::Generate(dataDir, error) &&
           AlchemyLogTextures::Generate(dataDir, error) && StoreTextures::Generate(dataDir, error);
}

} // namespace Content
