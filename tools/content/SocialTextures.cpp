/*
 * Draws each picture in code on a Canvas of its own and hands it back by value. The table
 * kPictures ties a file name to the function that draws it, and both public methods read that
 * table, so the names reported and the pictures written stay the same set. Plain and "_hl"
 * pictures share one function whose flag picks the brighter colours. Coordinates are canvas pixels
 * with y running down, and later shapes cover earlier ones.
 */
#include "SocialTextures.h"

#include "Canvas.h"

#include <functional>
#include <utility>

namespace Content
{
namespace
{

const Rgb kCream = Rgb::Hex(0xFFF6E5);
const Rgb kBrown = Rgb::Hex(0x7A4B2A);
const Rgb kRed = Rgb::Hex(0xE8413C);
const Rgb kGreen = Rgb::Hex(0x5CC75C);
const Rgb kBlue = Rgb::Hex(0x3C8CE8);
const Rgb kYellow = Rgb::Hex(0xF6D530);
const Rgb kOrange = Rgb::Hex(0xF39C21);
const Rgb kWhite = Rgb::Hex(0xFFFFFF);

// A tab standing out of the panel's left side; the pressed one is lit.
Canvas TabPicture(bool on)
{
    Canvas canvas(130, 130);
    const Rgb fill = on ? kCream : kCream.Scaled(0.82f);
    // The right edge at 150 lies beyond the 130-pixel canvas, so the tab has no border on that
    // side and reads as joined to the panel.
    canvas.Panel(6, 6, 150, 120, fill, kBrown);
    return canvas;
}

// A heart for lives: two discs on top, narrowing to a point below.
void Heart(Canvas& canvas, float cx, float cy, float size, const Rgb& colour)
{
    // The whole shape scales from this radius. For size 60 it is 18: the lobes sit 16.2 either
    // side of cx, and the point ends 28.2 below cy.
    const float r = size * 0.3f;
    canvas.Disc(cx - r * 0.9f, cy - r * 0.4f, r, colour);
    canvas.Disc(cx + r * 0.9f, cy - r * 0.4f, r, colour);
    constexpr int kSteps = 48;
    for (int step = 0; step <= kSteps; ++step)
    {
        const float t = static_cast<float>(step) / kSteps;
        // The radius shrinks in a straight line from about 1.35 r to 1 while the centre moves down
        // half the size. At size 60 the 48 steps are under a pixel apart, so the sides come out
        // smooth.
        canvas.Disc(cx, cy - r * 0.1f + t * size * 0.5f, r * 1.35f * (1.0f - t) + 1.0f, colour);
    }
    canvas.SoftDisc(cx - r, cy - r * 0.7f, r * 0.35f, kWhite, 0.6f);
}

// An arrow from one point to another with a two-stroke head.
void Arrow(Canvas& canvas, float x0, float y0, float x1, float y1, const Rgb& colour)
{
    canvas.Stroke(x0, y0, x1, y1, 5.0f, colour);
    // The head is sized from the shaft: each stroke goes back 35% of it and the same distance
    // sideways, which puts it at 45 degrees and makes it about half the shaft's length. A longer
    // arrow therefore gets a larger head.
    const float dx = (x1 - x0) * 0.35f;
    const float dy = (y1 - y0) * 0.35f;
    canvas.Stroke(x1, y1, x1 - dx - dy, y1 - dy + dx, 5.0f, colour);
    canvas.Stroke(x1, y1, x1 - dx + dy, y1 - dy - dx, 5.0f, colour);
}

Canvas Envelope(bool on)
{
    Canvas canvas(96, 96);
    const Rgb paper = on ? kWhite : kCream.Scaled(0.95f);
    canvas.Panel(8, 20, 88, 78, paper, kBrown);
    // The two strokes meet at (48, 52) and form the flap.
    canvas.Stroke(12, 24, 48, 52, 3.0f, kBrown);
    canvas.Stroke(48, 52, 84, 24, 3.0f, kBrown);
    Heart(canvas, 70, 70, 28, kRed);
    return canvas;
}

// A heart with an arrow leaving it (send) or reaching it (get).
Canvas HeartWithArrow(bool outward, bool on)
{
    Canvas canvas(96, 96);
    Heart(canvas, 42, 50, 60, on ? kRed : kRed.Scaled(0.85f));
    if (outward)
    {
        // The second point is the tip: here it lies up and to the right, outside the heart, while
        // the other branch starts outside and ends on it.
        Arrow(canvas, 60, 70, 88, 24, kGreen);
    }
    else
    {
        Arrow(canvas, 88, 18, 64, 56, kOrange);
    }
    return canvas;
}

// Two friends side by side with a plus.
Canvas Friends(bool on)
{
    Canvas canvas(96, 96);
    const Rgb first = on ? kBlue : kBlue.Scaled(0.85f);
    const Rgb second = on ? kGreen : kGreen.Scaled(0.85f);
    // A small disc over a larger one makes a head and shoulders; the second, smaller friend is
    // drawn later and overlaps the first.
    canvas.Disc(34, 34, 13, first);
    canvas.Disc(34, 70, 22, first);
    canvas.Disc(62, 38, 11, second);
    canvas.Disc(62, 72, 19, second);
    canvas.Stroke(80, 14, 80, 38, 4.0f, kOrange);
    canvas.Stroke(68, 26, 92, 26, 4.0f, kOrange);
    return canvas;
}

Canvas DisabledCheckBox()
{
    Canvas canvas(128, 128);
    canvas.Panel(8, 6, 108, 106, kCream.Scaled(0.8f), kBrown.Mixed(kWhite, 0.4f));
    return canvas;
}

// A golden ring round the avatar.
Canvas AvatarMount()
{
    Canvas canvas(120, 120);
    canvas.Ring(60, 60, 54, 7, kYellow, 1.0f);
    // Drawn second and with a larger radius, so the brown line trims the gold's outer side.
    canvas.Ring(60, 60, 57, 2, kBrown, 1.0f);
    return canvas;
}

Canvas LifeSign(bool sending)
{
    Canvas canvas(72, 72);
    Heart(canvas, 32, 38, 50, kRed);
    if (sending)
    {
        Arrow(canvas, 44, 52, 66, 16, kGreen);
    }
    else
    {
        canvas.Disc(56, 54, 13, kGreen);
        // The tick goes on after its green disc, or the disc would hide it.
        canvas.Stroke(49, 54, 54, 60, 3.0f, kWhite);
        canvas.Stroke(54, 60, 63, 47, 3.0f, kWhite);
    }
    return canvas;
}

Canvas AllSign()
{
    Canvas canvas(72, 72);
    // The smaller, darker heart comes first so that the bright one stands in front of it.
    Heart(canvas, 26, 30, 34, kRed.Scaled(0.85f));
    Heart(canvas, 44, 44, 42, kRed);
    return canvas;
}

// The fade at the list's lower edge into the panel's inset.
Canvas LowerClipBorder()
{
    Canvas canvas(810, 30);
    // Both ends have the same colour and only the alpha changes, from 0 at the top to 1 at row 30,
    // so rows sliding under it fade without a shift in tint.
    canvas.Band(0, 30, kCream.Mixed(kWhite, 0.45f), 0.0f, kCream.Mixed(kWhite, 0.45f), 1.0f);
    return canvas;
}

Canvas ScrollLine()
{
    Canvas canvas(16, 520);
    canvas.Panel(3, 3, 13, 514, kCream.Scaled(0.85f), kBrown.Mixed(kCream, 0.5f));
    return canvas;
}

Canvas ScrollThumb()
{
    Canvas canvas(36, 56);
    canvas.Panel(3, 3, 31, 50, kOrange, kBrown);
    return canvas;
}

// A paper tape across the field.
Canvas Tape()
{
    Canvas canvas(860, 80);
    canvas.Panel(4, 8, 852, 70, kYellow.Mixed(kWhite, 0.5f), kBrown.Mixed(kYellow, 0.4f));
    return canvas;
}

// The little ball the characters play with.
Canvas MiniBall()
{
    Canvas canvas(90, 90);
    canvas.Chip(45, 45, 40, Shape::Circle, kOrange);
    return canvas;
}

// The entries hold functions, so nothing is drawn until a picture is asked for. The lambdas fix
// the flag of the shared functions, since an entry is called without arguments. FileNames gives
// the names in this order.
const std::pair<const char*, std::function<Canvas()>> kPictures[] = {
    {"tab.png", [] { return TabPicture(false); }},
    {"tab_hl.png", [] { return TabPicture(true); }},
    {"mail.png", [] { return Envelope(false); }},
    {"mail_hl.png", [] { return Envelope(true); }},
    {"send.png", [] { return HeartWithArrow(true, false); }},
    {"send_hl.png", [] { return HeartWithArrow(true, true); }},
    {"get.png", [] { return HeartWithArrow(false, false); }},
    {"get_hl.png", [] { return HeartWithArrow(false, true); }},
    {"invite.png", [] { return Friends(false); }},
    {"invite_hl.png", [] { return Friends(true); }},
    {"cmn_checkbox_disabled.png", DisabledCheckBox},
    {"avatar_mount.png", AvatarMount},
    {"life_send_sign.png", [] { return LifeSign(true); }},
    {"life_got_sign.png", [] { return LifeSign(false); }},
    {"button_all_sign.png", AllSign},
    {"sc_lower_clip_border2.png", LowerClipBorder},
    {"sc_scroll_line.png", ScrollLine},
    {"sc_scroll.png", ScrollThumb},
    {"tape.png", Tape},
    {"mini_ball.png", MiniBall},
};

} // namespace

std::vector<std::string> SocialTextures::FileNames()
{
    return PictureNames(kPictures);
}

bool SocialTextures::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    return WritePictures(dataDir / "textures", kPictures, error);
}

} // namespace Content
