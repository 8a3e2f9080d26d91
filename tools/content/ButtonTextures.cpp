/*
 * Draws a fixed set of button pictures from one table and writes them as PNG files under the data
 * folder's textures directory. A table row goes through DrawButton, which paints the panel and
 * then has DrawMark put a white sign on it; the larger signs have helpers of their own, built on
 * Stroke and Arc. The normal and the pressed picture differ in fill and vertical offset, while the
 * grey one is the normal drawing with a washed-out colour. FileNames reads the same table without
 * drawing, so it and Generate have to agree on suffixes and on which rows get a grey picture.
 */
#include "ButtonTextures.h"

#include "Canvas.h"
#include "ContentBuilder.h"
#include "ImageEncoders.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Content
{

namespace
{

// The sign on a button. DrawMark's switch has no default, so a value added here without a case
// there gives a button with an empty panel.
enum class Mark
{
    None,
    Cross,
    Ring,
    Gear,
    Pause,
    Plus,
    Tick,
    Left,
    Right,
    Replay,
    Pin,
    Speaker,
    SpeakerOff,
    Note,
    NoteOff,
};

// One row of the button table. The rows fill these fields by position, so reordering the fields
// means reordering every row.
struct ButtonStyle
{
    // Base of the file names, without suffix or extension; "de_save" becomes "de_save.png" and
    // "de_save_hl.png".
    const char* name;
    int width;
    int height;
    Rgb colour;
    Mark mark;
    // Adds a third picture, "_gray.png"; FileNames and Generate both test it.
    bool withGray;
};

// The table below copies these colours while it is initialised, so they have to stay above it.
const Rgb kGreen = Rgb::Hex(0x5CC75C);
const Rgb kOrange = Rgb::Hex(0xF39C21);
const Rgb kBlue = Rgb::Hex(0x3C8CE8);
const Rgb kRed = Rgb::Hex(0xE8413C);
const Rgb kBrown = Rgb::Hex(0x7A4B2A);
const Rgb kWhite = Rgb::Hex(0xFFFFFF);
const Rgb kGrey = Rgb::Hex(0x9A9A9A);
const Rgb kYellow = Rgb::Hex(0xF6D530);

// The 26 has to follow the number of rows. Too many rows don't compile; too few leave a zeroed row
// at the end, whose null name must not reach the std::string built from it in FileNames and
// Generate.
const std::array<ButtonStyle, 26> kButtons = {{
    {"cmn_button_green", 384, 160, kGreen, Mark::None, true},
    {"cmn_button_orange", 384, 160, kOrange, Mark::None, true},
    {"cmn_button_blue", 384, 160, kBlue, Mark::None, true},
    {"cmn_button_close", 128, 128, kRed, Mark::Cross, false},
    {"cmn_button_pause", 160, 160, kBlue, Mark::Pause, false},
    {"cmn_button_sound_on", 224, 224, kGreen, Mark::Speaker, false},
    {"cmn_button_sound_off", 224, 224, kGrey, Mark::SpeakerOff, false},
    {"cmn_button_music_on", 224, 224, kGreen, Mark::Note, false},
    {"cmn_button_music_off", 224, 224, kGrey, Mark::NoteOff, false},
    {"button_res_add_life", 96, 96, kGreen, Mark::Plus, true},
    {"button_res_add_diamonds", 96, 96, kGreen, Mark::Plus, true},
    {"cmn_button_play", 384, 160, kGreen, Mark::Tick, true},
    {"cmn_button_next", 384, 160, kOrange, Mark::Plus, true},
    {"button_replay", 192, 192, kOrange, Mark::Replay, false},
    {"button_map", 192, 192, kBlue, Mark::Pin, false},
    {"button_settings", 192, 192, kBlue, Mark::Gear, false},
    {"button_messages", 192, 192, kOrange, Mark::Plus, false},
    {"button_exit", 192, 192, kRed, Mark::Cross, false},
    {"de_save", 256, 128, kGreen, Mark::Tick, false},
    {"de_scroll_left", 128, 128, kBlue, Mark::Left, false},
    {"de_scroll_right", 128, 128, kBlue, Mark::Right, false},
    {"button_retry1", 192, 192, kOrange, Mark::Replay, false},
    {"fol_button_message", 96, 96, kGreen, Mark::Plus, false},
    {"fol_button_fb", 128, 128, kBlue, Mark::Ring, false},
    {"cmn_button_yellow", 416, 160, kYellow, Mark::None, false},
    {"cmn_button_gray", 416, 160, kGrey, Mark::None, false},
}};

// The weights add up to 1, so a colour that is already grey keeps its brightness. Red 232, 65, 60
// has a luma of about 115. Mixing with 0.8 rather than 1 leaves a trace of the button's own hue.
Rgb Grayed(const Rgb& colour)
{
    const float luma = colour.r * 0.3f + colour.g * 0.59f + colour.b * 0.11f;
    return colour.Mixed(Rgb{luma, luma, luma}, 0.8f);
}

// A crisp white stroke with round ends from one point to another, `width` wide on each side.
void Stroke(Canvas& canvas, float x0, float y0, float x1, float y1, float width)
{
    // The factor thickens the strokes of all marks alike; shapes filled with Polygon or Disc don't
    // pass through here.
    canvas.Line(x0, y0, x1, y1, width * 1.2f, kWhite);
}

// A crisp white arc, angles in radians, clockwise on the picture.
void Arc(Canvas& canvas, float cx, float cy, float radius, float from, float to, float width)
{
    // The arc is a chain of 40 straight strokes. Each one starts where the one before it ended,
    // and the round ends close the joints. Picture y grows downwards, which is why a rising angle
    // runs clockwise.
    constexpr int kSteps = 40;
    for (int i = 0; i < kSteps; ++i)
    {
        const float a = from + (to - from) * static_cast<float>(i) / kSteps;
        const float b = from + (to - from) * static_cast<float>(i + 1) / kSteps;
        Stroke(canvas, cx + std::cos(a) * radius, cy + std::sin(a) * radius,
               cx + std::cos(b) * radius, cy + std::sin(b) * radius, width);
    }
}

// A loudspeaker: the box and its cone, with two sound waves in front.
void DrawSpeaker(Canvas& canvas, float cx, float cy, float size, float w)
{
    // The seam between box and cone, left of the centre to make room for the waves: the box starts
    // at 0.36 of the size left of cx and the outer wave reaches 0.28 right of it.
    const float x = cx - size * 0.22f;
    const float round = w * 0.3f;
    canvas.Polygon({{x - size * 0.14f, cy - size * 0.11f},
                    {x, cy - size * 0.11f},
                    {x, cy + size * 0.11f},
                    {x - size * 0.14f, cy + size * 0.11f}},
                   round, kWhite);
    // The cone begins slightly left of the seam so that it overlaps the box and no gap shows
    // between the two rounded shapes.
    canvas.Polygon({{x - size * 0.02f, cy - size * 0.11f},
                    {x + size * 0.2f, cy - size * 0.3f},
                    {x + size * 0.2f, cy + size * 0.3f},
                    {x - size * 0.02f, cy + size * 0.11f}},
                   round, kWhite);
    // Both waves are centred on the cone's mouth and open to the right, 0.8 radians to either side
    // of angle 0.
    Arc(canvas, x + size * 0.2f, cy, size * 0.16f, -0.8f, 0.8f, w * 0.7f);
    Arc(canvas, x + size * 0.2f, cy, size * 0.3f, -0.8f, 0.8f, w * 0.7f);
}

// Two beamed eighth notes.
void DrawNote(Canvas& canvas, float cx, float cy, float size, float w)
{
    const float head = size * 0.1f;
    const float foot = cy + size * 0.22f;
    const float top = cy - size * 0.26f;
    for (float x : {cx - size * 0.12f, cx + size * 0.24f})
    {
        // The head lies left of x, its right edge touching x, so the stem drawn just inside x runs
        // up from that edge.
        canvas.Disc(x - head, foot, head, kWhite);
        Stroke(canvas, x - w * 0.3f, foot, x - w * 0.3f, top, w * 0.45f);
    }
    for (float drop : {0.0f, size * 0.09f})
    {
        // The beams use the same shift as the stems to meet them, and rise by 0.05 of the size
        // towards the right note.
        Stroke(canvas, cx - size * 0.12f - w * 0.3f, top + drop, cx + size * 0.24f - w * 0.3f,
               top - size * 0.05f + drop, w * 0.55f);
    }
}

// A circular arrow turning clockwise, its head at the end of the arc.
void DrawReplay(Canvas& canvas, float cx, float cy, float size, float w)
{
    const float radius = size * 0.26f;
    // The arc starts 0.6 radians past the top and ends 0.6 short of it, which leaves a gap of 1.2
    // radians centred on the top for the arrow head.
    const float from = -1.5707963f + 0.6f;
    const float to = from + 6.2831853f - 1.2f;
    Arc(canvas, cx, cy, radius, from, to, w * 0.9f);
    // The circle's tangent at the end of the arc, in the direction of rising angle. The tip is
    // pushed a little further along it, beyond the last stroke.
    const float tx = -std::sin(to);
    const float ty = std::cos(to);
    const float px = cx + std::cos(to) * radius + tx * size * 0.1f;
    const float py = cy + std::sin(to) * radius + ty * size * 0.1f;
    for (float turn : {0.7f, -0.7f})
    {
        // Each barb is the reversed tangent turned by 0.7 radians, about 40 degrees, to one side,
        // so it runs back from the tip.
        const float bx = -(tx * std::cos(turn) - ty * std::sin(turn));
        const float by = -(tx * std::sin(turn) + ty * std::cos(turn));
        Stroke(canvas, px, py, px + bx * size * 0.2f, py + by * size * 0.2f, w);
    }
}

// A cog wheel, the sign of the settings: eight square teeth round a wheel whose hole shows the
// button's colour.
void DrawGear(Canvas& canvas, float cx, float cy, float size, const Rgb& fill)
{
    constexpr int kTeeth = 8;
    const float wheel = size * 0.26f;
    // The teeth start inside the wheel, at 0.85 of its radius, so the disc drawn afterwards covers
    // their inner edges and no gap appears.
    const float root = wheel * 0.85f;
    const float tip = size * 0.38f;
    // Half a tooth's width at its root and at its tip: it narrows outwards.
    const float rootHalf = size * 0.075f;
    const float tipHalf = size * 0.055f;
    for (int i = 0; i < kTeeth; ++i)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / kTeeth;
        const float dx = std::cos(angle);
        const float dy = std::sin(angle);
        // (dx, dy) points outwards and (dy, -dx) across the tooth; the corners go round root, tip,
        // tip, root so the outline doesn't cross itself.
        canvas.Polygon({{cx + dx * root + dy * rootHalf, cy + dy * root - dx * rootHalf},
                        {cx + dx * tip + dy * tipHalf, cy + dy * tip - dx * tipHalf},
                        {cx + dx * tip - dy * tipHalf, cy + dy * tip + dx * tipHalf},
                        {cx + dx * root - dy * rootHalf, cy + dy * root + dx * rootHalf}},
                       size * 0.015f, kWhite);
    }
    canvas.Disc(cx, cy, wheel, kWhite);
    // The hole is paint in the fill colour, not transparency, so it has to come after the wheel.
    canvas.Disc(cx, cy, size * 0.12f, fill);
}

// The fill is the button's own colour, which shows through the pin's and the gear's holes.
void DrawMark(Canvas& canvas, Mark mark, float cx, float cy, float size, const Rgb& fill)
{
    // The common stroke width, 9 percent of the mark's size, so signs keep their proportions on
    // buttons of different sizes.
    const float w = size * 0.09f;
    switch (mark)
    {
    case Mark::Replay:
        DrawReplay(canvas, cx, cy, size, w);
        break;
    case Mark::Pin:
        // A map pin: a round head over a point, with a hole in the button's colour.
        canvas.Polygon({{cx - size * 0.2f, cy - size * 0.04f},
                        {cx + size * 0.2f, cy - size * 0.04f},
                        {cx, cy + size * 0.36f}},
                       w * 0.2f, kWhite);
        // The head covers the flat top edge of the point; the hole must be drawn after both.
        canvas.Disc(cx, cy - size * 0.12f, size * 0.24f, kWhite);
        canvas.Disc(cx, cy - size * 0.12f, size * 0.09f, fill);
        break;
    case Mark::Speaker:
        DrawSpeaker(canvas, cx, cy, size, w);
        break;
    case Mark::SpeakerOff:
        DrawSpeaker(canvas, cx, cy, size, w);
        Stroke(canvas, cx - size * 0.32f, cy - size * 0.32f, cx + size * 0.32f, cy + size * 0.32f,
               w);
        break;
    case Mark::Note:
        DrawNote(canvas, cx, cy, size, w);
        break;
    case Mark::NoteOff:
        DrawNote(canvas, cx, cy, size, w);
        Stroke(canvas, cx - size * 0.32f, cy - size * 0.32f, cx + size * 0.32f, cy + size * 0.32f,
               w);
        break;
    case Mark::Cross:
        Stroke(canvas, cx - size * 0.3f, cy - size * 0.3f, cx + size * 0.3f, cy + size * 0.3f, w);
        Stroke(canvas, cx - size * 0.3f, cy + size * 0.3f, cx + size * 0.3f, cy - size * 0.3f, w);
        break;
    case Mark::Ring:
        canvas.Ring(cx, cy, size * 0.28f, w, kWhite, 1.0f);
        break;
    case Mark::Gear:
        DrawGear(canvas, cx, cy, size, fill);
        break;
    case Mark::Pause:
        // The pause sign: two upright bars.
        for (const float side : {-1.0f, 1.0f})
        {
            Stroke(canvas, cx + side * size * 0.13f, cy - size * 0.24f, cx + side * size * 0.13f,
                   cy + size * 0.24f, w * 1.4f);
        }
        break;
    case Mark::Plus:
        Stroke(canvas, cx - size * 0.3f, cy, cx + size * 0.3f, cy, w);
        Stroke(canvas, cx, cy - size * 0.3f, cx, cy + size * 0.3f, w);
        break;
    case Mark::Tick:
        // Both strokes share the lower corner, where their round ends join.
        Stroke(canvas, cx - size * 0.3f, cy, cx - size * 0.08f, cy + size * 0.25f, w);
        Stroke(canvas, cx - size * 0.08f, cy + size * 0.25f, cx + size * 0.32f, cy - size * 0.28f,
               w);
        break;
    case Mark::Left:
    case Mark::Right:
    {
        // An arrow head pointing along x.
        const float d = mark == Mark::Left ? -1.0f : 1.0f;
        // The tip lies at d * 0.2 of the size from the centre, so the sign of d mirrors the whole
        // head: left of cx for Left, right for Right.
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
    // The colour comes separately from the style because Generate passes a greyed one for the grey
    // picture.
    Canvas canvas(style.width, style.height);
    const float margin = 14.0f;
    const float sink = pressed ? 4.0f : 0.0f;
    // DrawMark gets this fill, not the plain colour, so that the holes of the pin and the gear
    // match the lighter panel when pressed.
    const Rgb fill = pressed ? colour.Mixed(kWhite, 0.3f) : colour;
    canvas.Panel(margin, margin * 0.5f + sink, static_cast<float>(style.width) - margin * 1.6f,
                 static_cast<float>(style.height) - margin * 1.6f + sink, fill, kBrown);
    // The shorter side sets the mark's size: a 384 x 160 button gets 160 - 36.4 = 123.6. A side of
    // 36.4 or less would leave nothing to draw in.
    const float size = static_cast<float>(std::min(style.width, style.height)) - margin * 2.6f;
    // The offsets give the middle of the panel, not of the picture. At 384 x 160 the panel spans
    // 14 to 361.6 and 7 to 137.6, so the mark stands at 187.8, 72.3. The sink moves it along with
    // the panel.
    DrawMark(canvas, style.mark, static_cast<float>(style.width) * 0.5f - margin * 0.3f,
             static_cast<float>(style.height) * 0.5f - margin * 0.55f + sink, size, fill);
    return canvas;
}

} // namespace

// Lists the names in the order Generate writes them; a suffix changed in one has to change in the
// other.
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
        // The first failed write ends the run with the error text passed through; pictures written
        // before it stay in the folder.
        if (!WritePicture(folder, base + ".png", DrawButton(style, style.colour, false), error) ||
            !WritePicture(folder, base + "_hl.png", DrawButton(style, style.colour, true), error))
        {
            return false;
        }
        // Only the body colour is greyed; the mark's strokes stay white.
        if (style.withGray && !WritePicture(folder, base + "_gray.png",
                                            DrawButton(style, Grayed(style.colour), false), error))
        {
            return false;
        }
    }
    return true;
}

} // namespace Content
