#include "ButtonTextures.h"

#include "Canvas.h"
#include "ContentBuilder.h"
#include "ImageEncoders.h"

#include <algorithm>
#include <array>

namespace Content
{

namespace
{

enum class Mark
{
    None,
    Cross,
    Ring,
    Plus,
    Tick,
    Left,
    Right,
};

struct ButtonStyle
{
    const char* name;
    int width;
    int height;
    Rgb colour;
    Mark mark;
    bool withGray;
};

const Rgb kGreen = Rgb::Hex(0x5CC75C);
const Rgb kOrange = Rgb::Hex(0xF39C21);
const Rgb kBlue = Rgb::Hex(0x3C8CE8);
const Rgb kRed = Rgb::Hex(0xE8413C);
const Rgb kBrown = Rgb::Hex(0x7A4B2A);
const Rgb kWhite = Rgb::Hex(0xFFFFFF);
const Rgb kGrey = Rgb::Hex(0x9A9A9A);

const std::array<ButtonStyle, 19> kButtons = {{
    {"cmn_button_green", 384, 160, kGreen, Mark::None, true},
    {"cmn_button_orange", 384, 160, kOrange, Mark::None, true},
    {"cmn_button_blue", 384, 160, kBlue, Mark::None, true},
    {"cmn_button_close", 128, 128, kRed, Mark::Cross, false},
    {"cmn_button_pause", 128, 128, kBlue, Mark::Ring, false},
    {"cmn_button_sound_on", 160, 160, kGreen, Mark::Ring, false},
    {"cmn_button_sound_off", 160, 160, kGrey, Mark::Ring, false},
    {"cmn_button_music_on", 160, 160, kGreen, Mark::Tick, false},
    {"cmn_button_music_off", 160, 160, kGrey, Mark::Tick, false},
    {"button_res_add_life", 96, 96, kGreen, Mark::Plus, true},
    {"button_res_add_diamonds", 96, 96, kGreen, Mark::Plus, true},
    {"cmn_button_play", 384, 160, kGreen, Mark::Tick, true},
    {"cmn_button_next", 384, 160, kOrange, Mark::Plus, true},
    {"button_settings", 160, 160, kBlue, Mark::Ring, false},
    {"button_messages", 160, 160, kOrange, Mark::Plus, false},
    {"button_exit", 160, 160, kRed, Mark::Cross, false},
    {"de_save", 256, 128, kGreen, Mark::Tick, false},
    {"de_scroll_left", 128, 128, kBlue, Mark::Left, false},
    {"de_scroll_right", 128, 128, kBlue, Mark::Right, false},
}};

Rgb Grayed(const Rgb& colour)
{
    const float luma = colour.r * 0.3f + colour.g * 0.59f + colour.b * 0.11f;
    return colour.Mixed(Rgb{luma, luma, luma}, 0.8f);
}

// A short white stroke of small discs from one point to another.
void Stroke(Canvas& canvas, float x0, float y0, float x1, float y1, float width)
{
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i)
    {
        const float t = static_cast<float>(i) / kSteps;
        canvas.SoftDisc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width, kWhite, 1.0f);
    }
}

void DrawMark(Canvas& canvas, Mark mark, float cx, float cy, float size)
{
    const float w = size * 0.09f;
    switch (mark)
    {
    case Mark::Cross:
        Stroke(canvas, cx - size * 0.3f, cy - size * 0.3f, cx + size * 0.3f, cy + size * 0.3f, w);
        Stroke(canvas, cx - size * 0.3f, cy + size * 0.3f, cx + size * 0.3f, cy - size * 0.3f, w);
        break;
    case Mark::Ring:
        canvas.Ring(cx, cy, size * 0.28f, w, kWhite, 1.0f);
        break;
    case Mark::Plus:
        Stroke(canvas, cx - size * 0.3f, cy, cx + size * 0.3f, cy, w);
        Stroke(canvas, cx, cy - size * 0.3f, cx, cy + size * 0.3f, w);
        break;
    case Mark::Tick:
        Stroke(canvas, cx - size * 0.3f, cy, cx - size * 0.08f, cy + size * 0.25f, w);
        Stroke(canvas, cx - size * 0.08f, cy + size * 0.25f, cx + size * 0.32f, cy - size * 0.28f,
               w);
        break;
    case Mark::Left:
    case Mark::Right:
    {
        // An arrow head pointing along x.
        const float d = mark == Mark::Left ? -1.0f : 1.0f;
        Stroke(canvas, cx - d * size * 0.12f, cy - size * 0.3f, cx + d * size * 0.2f, cy, w);
        Stroke(canvas, cx + d * size * 0.2f, cy, cx - d * size * 0.12f, cy + size * 0.3f, w);
        break;
    }
    case Mark::None:
        break;
    }
}

// The pressed look is lighter and sits a little lower, as if pushed in.
Canvas DrawButton(const ButtonStyle& style, const Rgb& colour, bool pressed)
{
    Canvas canvas(style.width, style.height);
    const float margin = 14.0f;
    const float sink = pressed ? 4.0f : 0.0f;
    const Rgb fill = pressed ? colour.Mixed(kWhite, 0.3f) : colour;
    canvas.Panel(margin, margin * 0.5f + sink, static_cast<float>(style.width) - margin * 1.6f,
                 static_cast<float>(style.height) - margin * 1.6f + sink, fill, kBrown);
    const float size = static_cast<float>(std::min(style.width, style.height)) - margin * 2.6f;
    DrawMark(canvas, style.mark, static_cast<float>(style.width) * 0.5f - margin * 0.3f,
             static_cast<float>(style.height) * 0.5f - margin * 0.55f + sink, size);
    return canvas;
}

bool WritePng(const std::filesystem::path& folder, const std::string& name, const Canvas& canvas,
              std::string& error)
{
    std::string bytes;
    if (!EncodePng(canvas.ToPicture(), true, bytes) || !WriteFileBytes(folder / name, bytes))
    {
        error = (folder / name).string() + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace

std::vector<std::string> ButtonTextures::FileNames()
{
    std::vector<std::string> names;
    for (const ButtonStyle& style : kButtons)
    {
        const std::string base = style.name;
        names.push_back(base + ".png");
        names.push_back(base + "_hl.png");
        if (style.withGray)
        {
            names.push_back(base + "_gray.png");
        }
    }
    return names;
}

bool ButtonTextures::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    const std::filesystem::path folder = dataDir / "textures";
    for (const ButtonStyle& style : kButtons)
    {
        const std::string base = style.name;
        if (!WritePng(folder, base + ".png", DrawButton(style, style.colour, false), error) ||
            !WritePng(folder, base + "_hl.png", DrawButton(style, style.colour, true), error))
        {
            return false;
        }
        if (style.withGray && !WritePng(folder, base + "_gray.png",
                                        DrawButton(style, Grayed(style.colour), false), error))
        {
            return false;
        }
    }
    return true;
}

} // namespace Content
