#include "HudTextures.h"

#include "Canvas.h"
#include "ContentBuilder.h"
#include "ImageEncoders.h"
#include "TutorialPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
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

// The moves and time panel carries the purse's diamond in its top-left corner: where a tutorial's
// gift of diamonds lands in a level, which shows no diamonds counter of its own.
void MovesPanel(Canvas& c)
{
    CreamPanel(c);
    c.Chip(25, 25, 12, Shape::Diamond, kSkyBlue);
}

void ClockFace(Canvas& c)
{
    const float r = static_cast<float>(c.Width()) * 0.5f;
    c.SoftDisc(r, r, r, kSkyBlue.Mixed(kWhite, 0.45f), 1.0f);
    c.Ring(r, r, r - 5, 5, kBrown, 1.0f);
}

// The mounts stretch over a whole screen edge, several times more one way than the other: their
// corners are rounded little, so that stretched they stay small and the goal slots in the
// corner stay inside the panel.
void EdgeMount(Canvas& c)
{
    c.Panel(6, 6, static_cast<float>(c.Width()) - 10, static_cast<float>(c.Height()) - 10, kCream,
            kBrown, 16);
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

const Rgb kRed = Rgb::Hex(0xE8413C);
const Rgb kOrange = Rgb::Hex(0xF39C21);
const Rgb kGrey = Rgb::Hex(0x9A9A9A);
const Rgb kGlow = Rgb::Hex(0xFFD75E);

// A crisp white stroke with round ends from one point to another, `width` wide on each side.
void Stroke(Canvas& c, float x0, float y0, float x1, float y1, float width)
{
    c.Line(x0, y0, x1, y1, width * 1.2f, kWhite);
}

// The pressed look is lighter and sits a little lower, as if pushed in.
float Sink(bool pressed)
{
    return pressed ? 3.0f : 0.0f;
}

Rgb Pressed(const Rgb& colour, bool pressed)
{
    return pressed ? colour.Mixed(kWhite, 0.3f) : colour;
}

// The apply button frames the chosen action's icon, which shows through its middle; a tick badge
// sits at its lower right.
void ApplyButton(Canvas& c, const Rgb& colour, bool pressed)
{
    const float r = static_cast<float>(c.Width()) * 0.5f;
    const float cy = r + Sink(pressed);
    const Rgb fill = Pressed(colour, pressed);
    c.Ring(r, cy, r - 16, 16, kBrown, 1.0f);
    c.Ring(r, cy, r - 16, 10, fill, 1.0f);
    const float bx = r * 1.5f;
    const float by = cy + r * 0.5f;
    c.Chip(bx, by, r * 0.34f, Shape::Circle, fill);
    Stroke(c, bx - r * 0.16f, by, bx - r * 0.04f, by + r * 0.13f, 4);
    Stroke(c, bx - r * 0.04f, by + r * 0.13f, bx + r * 0.18f, by - r * 0.15f, 4);
}

void CancelButton(Canvas& c, bool pressed)
{
    const float r = static_cast<float>(c.Width()) * 0.5f;
    const float cy = r + Sink(pressed);
    c.Chip(r, cy, r * 0.76f, Shape::Circle, Pressed(kRed, pressed));
    Stroke(c, r * 0.6f, cy - r * 0.4f, r * 1.4f, cy + r * 0.4f, 7);
    Stroke(c, r * 0.6f, cy + r * 0.4f, r * 1.4f, cy - r * 0.4f, 7);
}

// An open book of recipes.
void AlchemyLogButton(Canvas& c, bool pressed)
{
    const float r = static_cast<float>(c.Width()) * 0.5f;
    const float cy = r + Sink(pressed);
    c.Chip(r, cy, r * 0.76f, Shape::Circle, Pressed(kOrange, pressed));
    c.Panel(r * 0.45f, cy - r * 0.42f, r * 0.98f, cy + r * 0.42f, kCream, kBrown);
    c.Panel(r * 1.02f, cy - r * 0.42f, r * 1.55f, cy + r * 0.42f, kCream, kBrown);
    for (int line = 0; line < 3; ++line)
    {
        const float y = cy - r * 0.18f + r * 0.18f * static_cast<float>(line);
        c.Panel(r * 0.58f, y - 2, r * 0.88f, y + 2, kBrown, kBrown);
        c.Panel(r * 1.12f, y - 2, r * 1.42f, y + 2, kBrown, kBrown);
    }
}

// The screen's dimming outside the highlight's shape, as the overlay dims around the picture:
// the round or rounded control shows through the middle and nothing else stays bright.
void DimAround(Canvas& c, float half, float round)
{
    const float centre = static_cast<float>(c.Width()) * 0.5f;
    const float halfHeight = static_cast<float>(c.Height()) * 0.5f;
    c.Around(centre, halfHeight, half, half, round, Rgb::Hex(TutorialPictures::kDimColour),
             TutorialPictures::kDimAlpha);
}

// A soft golden glow around an empty round middle: the round button a tutorial step points at
// shows through it.
void GlowRing(Canvas& c)
{
    const float r = static_cast<float>(c.Width()) * 0.5f;
    const float inner = r * 0.78f;
    DimAround(c, inner, inner);
    for (int k = 0; k < 6; ++k)
    {
        c.Ring(r, r, inner + 4.0f * static_cast<float>(k), 5, kGlow,
               0.5f * (1.0f - static_cast<float>(k) / 6.0f));
    }
    c.Ring(r, r, inner, 7, kGlow, 1.0f);
    c.Ring(r, r, inner - 5, 3, kWhite, 0.8f);
}

// The same glow along a rounded frame, for a panel of any shape: it stretches with the panel;
// the panel shows through the rounded middle.
void GlowFrame(Canvas& c)
{
    const float size = static_cast<float>(c.Width());
    const float inset = size * 0.12f;
    const float corner = size * 0.16f;
    const float side = size - 2.0f * (inset + corner);
    DimAround(c, size * 0.5f - inset, corner);
    // Points along the frame: the straight sides, then the quarter circles at the corners.
    std::vector<std::pair<float, float>> path;
    for (int i = 0; i <= 48; ++i)
    {
        const float t = inset + corner + side * static_cast<float>(i) / 48.0f;
        path.push_back({t, inset});
        path.push_back({t, size - inset});
        path.push_back({inset, t});
        path.push_back({size - inset, t});
    }
    for (int i = 0; i <= 12; ++i)
    {
        const float a = 1.5707963f * static_cast<float>(i) / 12.0f;
        const float dx = corner * (1.0f - std::cos(a));
        const float dy = corner * (1.0f - std::sin(a));
        path.push_back({inset + dx, inset + dy});
        path.push_back({size - inset - dx, inset + dy});
        path.push_back({inset + dx, size - inset - dy});
        path.push_back({size - inset - dx, size - inset - dy});
    }
    for (const auto& [x, y] : path)
    {
        c.SoftDisc(x, y, size * 0.07f, kGlow, 0.35f);
    }
    for (const auto& [x, y] : path)
    {
        c.SoftDisc(x, y, size * 0.025f, kGlow, 1.0f);
    }
}

// A chain task's icon: a chain of linked chips over a measure from its first chip to its last,
// so that the count beside it reads as the chain's length, not as a number of chains.
void ChainGoal(Canvas& c, const Rgb& colour, Shape shape)
{
    constexpr float kChipX[] = {24, 64, 104};
    constexpr float kChipY = 50;
    constexpr float kMeasureY = 104;
    c.Line(kChipX[0], kChipY, kChipX[2], kChipY, 12, kBrown);
    c.Line(kChipX[0], kChipY, kChipX[2], kChipY, 5, kWhite);
    for (const float x : kChipX)
    {
        c.Chip(x, kChipY, 21, shape, colour);
    }
    // The measure: a bar with an arrowhead at each end and an end mark under each outer chip.
    c.Line(kChipX[0], kMeasureY, kChipX[2], kMeasureY, 6, kBrown);
    for (const float end : {kChipX[0], kChipX[2]})
    {
        const float inward = end < 64 ? 1.0f : -1.0f;
        c.Line(end, kMeasureY, end + inward * 13, kMeasureY - 10, 6, kBrown);
        c.Line(end, kMeasureY, end + inward * 13, kMeasureY + 10, 6, kBrown);
        c.Line(end, kMeasureY - 16, end, kMeasureY + 16, 5, kBrown);
    }
}

std::vector<HudPicture> Pictures()
{
    std::vector<HudPicture> list = {
        // The mounts stretch over a whole screen edge; a large page keeps their rims thin.
        {"mount_up", 512, 512, EdgeMount},
        {"mount_down", 512, 512, EdgeMount},
        {"tp_mount", 128, 128, MovesPanel},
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
        {"ingame_apply_button", 176, 176, [](Canvas& c) { ApplyButton(c, kGreen, false); }},
        {"ingame_apply_button_hl", 176, 176, [](Canvas& c) { ApplyButton(c, kGreen, true); }},
        {"ingame_apply_button_gray", 176, 176, [](Canvas& c) { ApplyButton(c, kGrey, false); }},
        {"ingame_cancel_button", 160, 160, [](Canvas& c) { CancelButton(c, false); }},
        {"ingame_cancel_button_hl", 160, 160, [](Canvas& c) { CancelButton(c, true); }},
        {"alchemy_log_button", 160, 160, [](Canvas& c) { AlchemyLogButton(c, false); }},
        {"alchemy_log_button_hl", 160, 160, [](Canvas& c) { AlchemyLogButton(c, true); }},
        {"ingame_tutorial", 224, 224, GlowRing},
        {"ingame_apply_tutorial", 224, 224, GlowRing},
        {"moves_tutorial", 384, 384, GlowFrame},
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
                        [colour, shape](Canvas& c) { ChainGoal(c, colour, shape); }});
    }
    list.push_back({"goal_chipa", 128, 128, [](Canvas& c) { c.Joker(64, 64, 56); }});
    // The goal icons of the board's own pieces look like them.
    for (int kind = 1; kind <= 2; ++kind)
    {
        list.push_back({"goal_drop" + std::to_string(kind), 128, 128,
                        [kind](Canvas& c) { c.Drop(64, 64, 0.55f, kind); }});
    }
    for (int layers = 1; layers <= 2; ++layers)
    {
        list.push_back({"goal_tile" + std::to_string(layers), 128, 128,
                        [layers](Canvas& c) { c.BoardTile(64, 64, 0.5f, layers); }});
    }
    // Obstacle type 0 is the plate, types 1 to 4 the daemons, each at its largest count.
    list.push_back({"goal_obstacle1", 128, 128, [](Canvas& c) { c.Plate(64, 64, 0.5f, 3); }});
    for (int daemon = 1; daemon <= 4; ++daemon)
    {
        list.push_back({"goal_obstacle" + std::to_string(daemon + 1), 128, 128,
                        [daemon](Canvas& c) { c.Daemon(64, 64, 0.5f, daemon, 2); }});
    }
    return list;
}

} // namespace

bool HudTextures::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    const std::filesystem::path folder = dataDir / "textures";
    // The goal panel draws its icons one after another between its counters: on one page they
    // go out together.
    Picture page;
    page.width = kGoalPageWidth;
    page.height = kGoalPageHeight;
    page.rgba.assign(static_cast<size_t>(page.width) * page.height * 4, 0);
    std::string atlas =
        std::string("<TextureAtlas>\n{\n   Name=goal_icons\n   Texture=") + kGoalPage + "\n}\n";
    int cell = 0;
    for (const HudPicture& picture : Pictures())
    {
        Canvas canvas(picture.width, picture.height);
        picture.draw(canvas);
        if (!picture.name.starts_with("goal_"))
        {
            if (!WritePicture(folder, picture.name + ".png", canvas, error))
            {
                return false;
            }
            continue;
        }
        // Each icon's edge texels repeat once around it, so that the page's filtering at its
        // edges reads what a picture of its own clamps to.
        const int columns = kGoalPageWidth / kGoalCell;
        const int x = cell % columns * kGoalCell + 1;
        const int y = cell / columns * kGoalCell + 1;
        ++cell;
        if (picture.width + 2 > kGoalCell || picture.height + 2 > kGoalCell ||
            y - 1 + kGoalCell > page.height)
        {
            error = picture.name + ": does not fit the goal icons' page";
            return false;
        }
        const Picture icon = canvas.ToPicture();
        for (int row = -1; row <= icon.height; ++row)
        {
            const int from = std::clamp(row, 0, icon.height - 1);
            for (int column = -1; column <= icon.width; ++column)
            {
                const auto source = icon.rgba.begin() + (static_cast<ptrdiff_t>(from) * icon.width +
                                                         std::clamp(column, 0, icon.width - 1)) *
                                                            4;
                std::copy_n(source, 4,
                            page.rgba.begin() +
                                (static_cast<ptrdiff_t>(y + row) * page.width + x + column) * 4);
            }
        }
        char block[256];
        std::snprintf(block, sizeof block,
                      "<Sprite>\n{\n   Texture=%s.png\n   OffsetX=%d\n   OffsetY=%d\n"
                      "   Width=%d\n   Height=%d\n}\n",
                      picture.name.c_str(), x, y, icon.width, icon.height);
        atlas += block;
    }
    if (!WritePicture(folder, kGoalPage, page, error))
    {
        return false;
    }
    if (!WriteFileBytes(folder / kGoalAtlas, atlas))
    {
        error = (folder / kGoalAtlas).string() + ": cannot be written";
        return false;
    }
    return TutorialPictures::Generate(dataDir, error);
}

} // namespace Content
