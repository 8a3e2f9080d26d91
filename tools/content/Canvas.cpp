/*
 * Rasterises soft-edged shapes into a buffer of floats and turns the result into image files. Most
 * drawing works the same way: ForBox walks the pixel centres near a shape, a signed distance in
 * pixels (negative inside) becomes a coverage, and Blend lays the colour over what is there. Later
 * calls cover earlier ones, so pictures are built from back to front, and Fill and
 * VerticalGradient, which overwrite the whole buffer, belong at the start. The composite figures
 * at the end are made of the simpler shapes. ToPicture rounds the floats to bytes, which
 * WritePicture encodes and saves.
 */
#include "Canvas.h"

#include "ContentBuilder.h"

#include <algorithm>
#include <cmath>

namespace Content
{

namespace
{

constexpr float kPi = 3.14159265f;

struct Vec
{
    float x;
    float y;
};

// Turns a signed distance into an antialiased edge one pixel wide: -0.5 or less gives 1, 0 gives
// 0.5, and 0.5 or more gives 0. This only holds while distances are measured in pixels.
float Coverage(float distance)
{
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Signed distance to a closed polygon: negative inside.
float PolygonDistance(const std::vector<Vec>& points, Vec p)
{
    // Holds the squared distance to the nearest edge until the end, so one square root serves the
    // whole polygon.
    float best = 1e30f;
    bool inside = false;
    // j trails i by one and starts at the last corner, which closes the polygon. With no points
    // the loop is skipped and the result is a huge positive distance, which has no coverage.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
    {
        Vec a = points[j];
        Vec b = points[i];
        Vec e{b.x - a.x, b.y - a.y};
        Vec w{p.x - a.x, p.y - a.y};
        // Projects the point onto the edge and clamps to its ends. Neighbouring corners must
        // differ, because the edge's squared length is the divisor.
        float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        float dx = w.x - e.x * t;
        float dy = w.y - e.y * t;
        best = std::min(best, dx * dx + dy * dy);
        // Even-odd test: each edge crossed by a ray towards +x flips the state, so either winding
        // order works. The first comparison also rules out horizontal edges before the division by
        // b.y - a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        {
            inside = !inside;
        }
    }
    float distance = std::sqrt(best);
    return inside ? -distance : distance;
}

// Corners lie on a circle around the origin. Since y grows downwards, a start angle of -kPi / 2
// puts the first corner at the top.
std::vector<Vec> RegularPolygon(int corners, float radius, float startAngle)
{
    std::vector<Vec> points;
    for (int i = 0; i < corners; ++i)
    {
        float angle = startAngle + static_cast<float>(i) * 2.0f * kPi / static_cast<float>(corners);
        points.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
    }
    return points;
}

// Alternates outer and inner corners every 36 degrees from the top, which makes five points; the
// inner ones sit at 0.48 of the radius.
std::vector<Vec> StarPolygon(float radius)
{
    std::vector<Vec> points;
    for (int i = 0; i < 10; ++i)
    {
        float r = i % 2 == 0 ? radius : radius * 0.48f;
        float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        points.push_back({std::cos(angle) * r, std::sin(angle) * r});
    }
    return points;
}

// Distance from the shape's edge, relative to the centre, in pixels; rounded corners for the
// polygons so they read as friendly chips. The polygon is made once for every pixel it is asked
// about.
class ShapeOutline
{
public:
    // Points() reads shape_, radius_ and round_, and members are initialised in the order they are
    // declared, so points_ must stay declared after those three.
    ShapeOutline(Shape shape, float radius)
        : shape_(shape), radius_(radius), round_(radius * 0.12f), points_(Points())
    {
    }

    // The stored polygon is smaller than the wanted shape; subtracting the rounding here grows it
    // back and turns its corners into arcs. The amount subtracted must match the one Points() took
    // off for the same shape.
    float Distance(Vec p) const
    {
        switch (shape_)
        {
        case Shape::Circle:
            return std::hypot(p.x, p.y) - radius_;
        case Shape::Triangle:
            // Sampling 0.15 of the radius higher moves the triangle down by that much. Its extent,
            // from 1.12 above the centre to 0.62 below, becomes 0.97 above to 0.77 below, which
            // looks better centred.
            return PolygonDistance(points_, {p.x, p.y - radius_ * 0.15f}) - round_;
        case Shape::Star:
            return PolygonDistance(points_, p) - round_ * 0.5f;
        case Shape::Diamond:
        case Shape::Square:
        case Shape::Hexagon:
            return PolygonDistance(points_, p) - round_;
        }
        return 1e30f;
    }

private:
    std::vector<Vec> Points() const
    {
        switch (shape_)
        {
        case Shape::Diamond:
            return RegularPolygon(4, radius_ - round_, -kPi / 2.0f);
        case Shape::Square:
            // A quarter-turn start gives upright sides. Corners at 1.08 of the radius put the
            // sides at about 0.76, and the rounding brings them to about 0.88, so the square does
            // not outweigh the circle.
            return RegularPolygon(4, radius_ * 1.2f - round_, kPi / 4.0f);
        case Shape::Triangle:
            return RegularPolygon(3, radius_ * 1.12f - round_, -kPi / 2.0f);
        case Shape::Hexagon:
            return RegularPolygon(6, radius_ - round_, 0.0f);
        case Shape::Star:
            // Takes off half the rounding, as Distance() adds only half back for the star, which
            // keeps its points sharper.
            return StarPolygon(radius_ * 1.1f - round_ * 0.5f);
        case Shape::Circle:
            break;
        }
        // The circle needs no corners: Distance() computes it from the radius alone.
        return {};
    }

    Shape shape_;
    float radius_;
    float round_;
    std::vector<Vec> points_;
};

// Three cosine waves a third of a turn apart. The result repeats after a whole turn, so 0 and 1
// give the same colour; 0 gives (1, 0.25, 0.25) and 0.5 gives (0, 0.75, 0.75).
Rgb Hue(float turn)
{
    auto channel = [turn](float offset)
    { return 0.5f + 0.5f * std::cos(2.0f * kPi * (turn - offset)); };
    return {channel(0.0f), channel(1.0f / 3.0f), channel(2.0f / 3.0f)};
}

// Measures to a box shrunk by `round`, then grows it back. With halves 100 and 40 and a rounding
// of 10, the point (100, 0) gives 0, the sharp corner (100, 40) gives about 4.1, so it is cut off,
// and the centre gives -40. The rounding should not exceed the smaller half.
float RoundedBoxDistance(Vec p, float halfWidth, float halfHeight, float round)
{
    float qx = std::fabs(p.x) - halfWidth + round;
    float qy = std::fabs(p.y) - halfHeight + round;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - round;
}

} // namespace

// Takes 0xRRGGBB and ignores higher bits: 0x9FD8F0 becomes 159, 216 and 240, each divided by 255.
Rgb Rgb::Hex(unsigned value)
{
    return {static_cast<float>((value >> 16) & 0xFF) / 255.0f,
            static_cast<float>((value >> 8) & 0xFF) / 255.0f,
            static_cast<float>(value & 0xFF) / 255.0f};
}

// Caps each channel at 1 on its own, so brightening a strong colour also shifts it towards white.
Rgb Rgb::Scaled(float factor) const
{
    return {std::min(r * factor, 1.0f), std::min(g * factor, 1.0f), std::min(b * factor, 1.0f)};
}

// t is not clamped; callers keep it between 0 and 1.
Rgb Rgb::Mixed(const Rgb& other, float t) const
{
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
}

// Four floats per pixel, row by row from the top. All zeros means transparent black. Neither size
// may be negative.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0.0f)
{
}

// The box is rounded outwards, so paint also gets pixels just beyond it and must reject them
// through its own coverage. Clipping here is what lets Blend index without a check; a box wholly
// off the canvas paints nothing.
template <typename Paint> void Canvas::ForBox(float x0, float y0, float x1, float y1, Paint paint)
{
    int left = std::max(0, static_cast<int>(std::floor(x0)));
    int top = std::max(0, static_cast<int>(std::floor(y0)));
    int right = std::min(width_ - 1, static_cast<int>(std::ceil(x1)));
    int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(y1)));
    for (int y = top; y <= bottom; ++y)
    {
        for (int x = left; x <= right; ++x)
        {
            paint(x, y, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        }
    }
}

void Canvas::Stamp(int x0, int y0, int width, int height, const std::vector<uint8_t>& coverage,
                   const Rgb& colour)
{
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const int cx = x0 + x;
            const int cy = y0 + y;
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            // Stamp does not go through ForBox, so it clips each pixel itself. The last test skips
            // pixels for which the mask has no byte.
            if (cx >= 0 && cy >= 0 && cx < width_ && cy < height_ && at < coverage.size())
            {
                Blend(cx, cy, colour, static_cast<float>(coverage[at]) / 255.0f);
            }
        }
    }
}

void Canvas::Blend(int x, int y, const Rgb& colour, float alpha)
{
    // Besides saving work, this keeps outAlpha above zero for the divisions below; an empty pixel
    // with no paint would otherwise divide zero by zero.
    if (alpha <= 0.0f)
    {
        return;
    }
    float* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    float outAlpha = alpha + p[3] * (1.0f - alpha);
    float keep = p[3] * (1.0f - alpha);
    p[0] = (colour.r * alpha + p[0] * keep) / outAlpha;
    p[1] = (colour.g * alpha + p[1] * keep) / outAlpha;
    p[2] = (colour.b * alpha + p[2] * keep) / outAlpha;
    p[3] = outAlpha;
}

// Replaces the pixels, alpha included, rather than blending over them.
void Canvas::Fill(const Rgb& colour, float alpha)
{
    for (size_t i = 0; i < pixels_.size(); i += 4)
    {
        pixels_[i] = colour.r;
        pixels_[i + 1] = colour.g;
        pixels_[i + 2] = colour.b;
        pixels_[i + 3] = alpha;
    }
}

void Canvas::VerticalGradient(const Rgb& top, const Rgb& bottom)
{
    for (int y = 0; y < height_; ++y)
    {
        // Sampled at the row's centre, so in a canvas 4 rows high the first row has t = 0.125,
        // which the smoothstep lowers to about 0.043.
        float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(height_);
        // Smoothstep keeps the change soft at both ends.
        Rgb colour = top.Mixed(bottom, t * t * (3.0f - 2.0f * t));
        for (int x = 0; x < width_; ++x)
        {
            float* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
            p[3] = 1.0f;
        }
    }
}

void Canvas::SoftDisc(float cx, float cy, float radius, const Rgb& colour, float alpha)
{
    ForBox(cx - radius, cy - radius, cx + radius, cy + radius,
           [&](int x, int y, float px, float py)
           {
               float d = std::hypot(px - cx, py - cy) / radius;
               // A zero radius makes d infinite or not a number, and both fail this test, so
               // nothing is drawn.
               if (d < 1.0f)
               {
                   // The squared falloff reaches zero without a visible edge: halfway out, 0.75
                   // squared leaves about 0.56 of the alpha.
                   float fade = 1.0f - d * d;
                   Blend(x, y, colour, alpha * fade * fade);
               }
           });
}

void Canvas::Heart(float x, float y, float scale, const Rgb& colour, const Rgb& rim)
{
    // Two chains of 25 discs run from the lobes down to one shared tip. At scale 1 they start at
    // (42, 50) and (86, 50) with radius 28 and meet at (64, 102) with radius 4. `grow` widens each
    // disc equally, which gives the rim an even width.
    const auto shape = [&](const Rgb& fill, float grow)
    {
        constexpr int kSteps = 24;
        for (int i = 0; i <= kSteps; ++i)
        {
            const float t = static_cast<float>(i) / kSteps;
            const float radius = (28.0f - 24.0f * t) * scale + grow;
            const float ly = y + (50.0f + 52.0f * t) * scale;
            Disc(x + (42.0f + 22.0f * t) * scale, ly, radius, fill);
            Disc(x + (86.0f - 22.0f * t) * scale, ly, radius, fill);
        }
    };
    // The larger rim heart goes first; the fill then covers all but its border.
    shape(rim, 5.0f * scale);
    shape(colour, 0.0f);
    SoftDisc(x + 44 * scale, y + 42 * scale, 14 * scale, Rgb::Hex(0xFFFFFF), 0.6f);
}

void Canvas::Chip(float cx, float cy, float radius, Shape shape, const Rgb& colour)
{
    const float rim = std::max(2.0f, radius * 0.09f);
    const Rgb rimColour = colour.Scaled(0.62f);
    // Must cover the widest outline: the square's corners reach 1.2 times the radius.
    const float reach = radius * 1.3f;
    const ShapeOutline outline(shape, radius);
    // A soft shadow below-right grounds the chip on the board.
    ForBox(cx - reach, cy - reach, cx + reach, cy + reach,
           [&](int x, int y, float px, float py)
           {
               float d = outline.Distance({px - cx - rim, py - cy - rim * 1.5f});
               Blend(x, y, Rgb{0, 0, 0},
                     0.25f * std::clamp(1.0f - d / (rim * 2.0f), 0.0f, 1.0f) *
                         (d > 0.0f ? 1.0f : 0.0f));
           });
    ForBox(cx - reach, cy - reach, cx + reach, cy + reach,
           [&](int x, int y, float px, float py)
           {
               Vec p{px - cx, py - cy};
               float d = outline.Distance(p);
               float cover = Coverage(d);
               if (cover <= 0.0f)
               {
                   return;
               }
               // Light from the top-left: brighter there, darker towards the bottom-right.
               float light = 1.12f - 0.28f * ((p.x + p.y) / (2.0f * radius) + 0.5f);
               Rgb body = colour.Scaled(std::max(light, 0.6f));
               // Blends from body to rim over 1.5 pixels, centred where the depth equals the rim
               // width, so the inner border is as smooth as the outer one.
               float rimMix = std::clamp((d + rim) / 1.5f + 0.5f, 0.0f, 1.0f);
               Blend(x, y, body.Mixed(rimColour, rimMix), cover);
               // The highlight: a soft oval near the top-left.
               float hx = (p.x + radius * 0.32f) / (radius * 0.38f);
               float hy = (p.y + radius * 0.4f) / (radius * 0.22f);
               float h = hx * hx + hy * hy;
               // The depth test keeps the highlight off the rim, also in shapes whose edge cuts
               // through the oval.
               if (h < 1.0f && d < -rim)
               {
                   Blend(x, y, Rgb{1, 1, 1}, 0.55f * (1.0f - h));
               }
           });
}

void Canvas::Joker(float cx, float cy, float radius)
{
    const Rgb gold = Rgb::Hex(0xFFF3C4);
    const float rim = std::max(3.0f, radius * 0.14f);
    ForBox(cx - radius - 2, cy - radius - 2, cx + radius + 2, cy + radius + 2,
           [&](int x, int y, float px, float py)
           {
               Vec p{px - cx, py - cy};
               float d = std::hypot(p.x, p.y) - radius;
               float cover = Coverage(d);
               if (cover <= 0.0f)
               {
                   return;
               }
               // Maps the angle to 0..1, with 0.25 at the top. The jump from 1 to 0 lies at the
               // far left and leaves no seam, since Hue gives both ends the same colour.
               float turn = std::atan2(p.y, p.x) / (2.0f * kPi) + 0.5f;
               float rimMix = std::clamp((d + rim) / 1.5f + 0.5f, 0.0f, 1.0f);
               float light = 1.05f - 0.12f * ((p.x + p.y) / (2.0f * radius) + 0.5f);
               Blend(x, y, gold.Scaled(light).Mixed(Hue(turn).Scaled(1.1f), rimMix), cover);
               float hx = (p.x + radius * 0.3f) / (radius * 0.4f);
               float hy = (p.y + radius * 0.38f) / (radius * 0.24f);
               float h = hx * hx + hy * hy;
               // No depth test as in Chip: the oval stays within about 0.82 of the radius, while a
               // rim at its proportional width starts at 0.86.
               if (h < 1.0f)
               {
                   Blend(x, y, Rgb{1, 1, 1}, 0.6f * (1.0f - h));
               }
           });
}

void Canvas::Panel(float x0, float y0, float x1, float y1, const Rgb& fill, const Rgb& outline)
{
    // The rounding is an eighth of the shorter side, so a 200 by 80 panel gets 10 pixels.
    Panel(x0, y0, x1, y1, fill, outline, std::min(x1 - x0, y1 - y0) * 0.125f);
}

void Canvas::Panel(float x0, float y0, float x1, float y1, const Rgb& fill, const Rgb& outline,
                   float round)
{
    const float cx = (x0 + x1) * 0.5f;
    const float cy = (y0 + y1) * 0.5f;
    const float hw = (x1 - x0) * 0.5f;
    const float hh = (y1 - y0) * 0.5f;
    const float shadow = 10.0f;
    // The shadow box is moved 5 pixels right and 10 down and fades out over 12 pixels, so at the
    // bottom it needs exactly the 22 pixels added here.
    ForBox(x0 - 4, y0 - 4, x1 + shadow + 12, y1 + shadow + 12,
           [&](int x, int y, float px, float py)
           {
               float d =
                   RoundedBoxDistance({px - cx - shadow * 0.5f, py - cy - shadow}, hw, hh, round);
               Blend(x, y, Rgb{0, 0, 0},
                     0.22f * std::clamp(1.0f - d / 12.0f, 0.0f, 1.0f) * (d > -12.0f ? 1.0f : 1.0f));
           });
    ForBox(x0 - 2, y0 - 2, x1 + 2, y1 + 2,
           [&](int x, int y, float px, float py)
           {
               float d = RoundedBoxDistance({px - cx, py - cy}, hw, hh, round);
               float cover = Coverage(d);
               if (cover > 0.0f)
               {
                   // The 3-pixel outline is a hard switch by depth; only the outer edge is
                   // antialiased.
                   Blend(x, y, d > -3.0f ? outline : fill, cover);
               }
           });
}

void Canvas::Tile(float cx, float cy, float halfSize, const Rgb& colour, float alpha)
{
    ForBox(
        cx - halfSize - 1, cy - halfSize - 1, cx + halfSize + 1, cy + halfSize + 1,
        [&](int x, int y, float px, float py)
        {
            float d = RoundedBoxDistance({px - cx, py - cy}, halfSize, halfSize, halfSize * 0.18f);
            float cover = Coverage(d);
            if (cover > 0.0f)
            {
                // A slightly brighter inner border keeps neighbouring cells apart.
                float edge = d > -4.0f ? 1.0f : 0.0f;
                // The border is 4 pixels wide at any tile size and takes the full alpha, the
                // middle only 0.8 of it: an alpha of 0.75 leaves 0.6 inside.
                Blend(x, y, colour.Scaled(1.0f + 0.05f * edge),
                      alpha * (0.8f + 0.2f * edge) * cover);
            }
        });
}

void Canvas::Ring(float cx, float cy, float radius, float width, const Rgb& colour, float alpha)
{
    const float reach = radius + width;
    ForBox(cx - reach, cy - reach, cx + reach, cy + reach,
           [&](int x, int y, float px, float py)
           {
               // `radius` is the middle of the band and `width` its full thickness: 84 and 6 paint
               // from 81 to 87.
               float d = std::fabs(std::hypot(px - cx, py - cy) - radius) - width * 0.5f;
               Blend(x, y, colour, alpha * Coverage(d));
           });
}

// `width` is the radius of each soft disc, so the mark is up to twice as wide. There are 25 discs
// at any length: a stroke of 240 pixels sets them 10 apart, so a long, thin one breaks into dots.
void Canvas::Stroke(float x0, float y0, float x1, float y1, float width, const Rgb& colour)
{
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i)
    {
        const float t = static_cast<float>(i) / kSteps;
        SoftDisc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width, colour, 1.0f);
    }
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, const Rgb& colour,
                  float alpha)
{
    const float half = width * 0.5f;
    const Vec e{x1 - x0, y1 - y0};
    // This is the squared length. The floor avoids dividing by zero when both ends coincide; t is
    // then 0 and the line becomes a round dot.
    const float length = std::max(e.x * e.x + e.y * e.y, 1e-6f);
    ForBox(std::min(x0, x1) - half - 1, std::min(y0, y1) - half - 1, std::max(x0, x1) + half + 1,
           std::max(y0, y1) + half + 1,
           [&](int x, int y, float px, float py)
           {
               const Vec w{px - x0, py - y0};
               const float t = std::clamp((w.x * e.x + w.y * e.y) / length, 0.0f, 1.0f);
               const float d = std::hypot(w.x - e.x * t, w.y - e.y * t) - half;
               Blend(x, y, colour, alpha * Coverage(d));
           });
}

void Canvas::Polygon(const std::vector<std::pair<float, float>>& points, float round,
                     const Rgb& colour, float alpha)
{
    // Fewer corners enclose no area. For an empty list this also keeps the untouched 1e30 limits
    // away from ForBox's conversion to int.
    if (points.size() < 3)
    {
        return;
    }
    std::vector<Vec> corners;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& [x, y] : points)
    {
        corners.push_back({x, y});
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    ForBox(x0 - round - 1, y0 - round - 1, x1 + round + 1, y1 + round + 1,
           [&](int x, int y, float px, float py)
           {
               const float d = PolygonDistance(corners, {px, py}) - round;
               Blend(x, y, colour, alpha * Coverage(d));
           });
}

void Canvas::Around(float cx, float cy, float halfWidth, float halfHeight, float round,
                    const Rgb& colour, float alpha)
{
    // Visits the whole canvas, as the filled part is the outside; negating the distance below
    // swaps inside and outside.
    ForBox(0, 0, static_cast<float>(width_), static_cast<float>(height_),
           [&](int x, int y, float px, float py)
           {
               const float d = RoundedBoxDistance({px - cx, py - cy}, halfWidth, halfHeight, round);
               Blend(x, y, colour, alpha * Coverage(-d));
           });
}

void Canvas::Disc(float cx, float cy, float radius, const Rgb& colour, float alpha)
{
    ForBox(cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1,
           [&](int x, int y, float px, float py)
           { Blend(x, y, colour, alpha * Coverage(std::hypot(px - cx, py - cy) - radius)); });
}

void Canvas::Band(float y0, float y1, const Rgb& top, float topAlpha, const Rgb& bottom,
                  float bottomAlpha)
{
    const float span = std::max(y1 - y0, 1e-3f);
    ForBox(0, y0, static_cast<float>(width_), y1,
           [&](int x, int y, float, float py)
           {
               // ForBox rounds outwards, so rows whose centre lies outside are dropped here. From
               // 0 to 4, row 4 has its centre at 4.5 and is skipped, leaving t from 0.125 to
               // 0.875.
               if (py < y0 || py > y1)
               {
                   return;
               }
               const float t = (py - y0) / span;
               Blend(x, y, top.Mixed(bottom, t), topAlpha + (bottomAlpha - topAlpha) * t);
           });
}

void Canvas::BoardTile(float cx, float cy, float scale, int layers)
{
    // Anything up to 1 is drawn as a single layer and anything above as two.
    if (layers <= 1)
    {
        Tile(cx, cy, 120 * scale, Rgb::Hex(0x9FD8F0), 0.75f);
        return;
    }
    Tile(cx, cy, 120 * scale, Rgb::Hex(0x4F8FD0), 0.9f);
    Ring(cx, cy, 84 * scale, 6 * scale, Rgb::Hex(0xDDF3FF), 0.7f);
}

void Canvas::Drop(float cx, float cy, float scale, int kind)
{
    // Round like no chip but the red one, and told from it by their rings: one for the water
    // drop, two for the second kind.
    if (kind <= 1)
    {
        Chip(cx, cy, 96 * scale, Shape::Circle, Rgb::Hex(0x6EC6F5));
        Ring(cx, cy, 60 * scale, 10 * scale, Rgb::Hex(0xDDF3FF), 0.8f);
        return;
    }
    Chip(cx, cy, 96 * scale, Shape::Circle, Rgb::Hex(0xE77BC8));
    Ring(cx, cy, 64 * scale, 9 * scale, Rgb::Hex(0xFFE3F4), 0.85f);
    Ring(cx, cy, 34 * scale, 8 * scale, Rgb::Hex(0xFFE3F4), 0.85f);
}

void Canvas::Plate(float cx, float cy, float scale, int count)
{
    // Glassy, so the chip under it still shows.
    Tile(cx, cy, 112 * scale, Rgb::Hex(0x9A8F84), 0.7f);
    Ring(cx, cy, 96 * scale, 10 * scale, Rgb::Hex(0xDDF3FF), 0.6f);
    // Draws 4 - count dots from left to right: one at count 3, two at 2, three at 1.
    for (int i = 0; i < 3 - count + 1; ++i)
    {
        SoftDisc(cx + (-40.0f + 40.0f * static_cast<float>(i)) * scale, cy, 14 * scale,
                 Rgb::Hex(0x5A5048), 0.8f);
    }
}

void Canvas::Daemon(float cx, float cy, float scale, int daemon, int count)
{
    // A lumpy boulder in a grey of its own, cracked, with a frowning pair of eyes: no chip's
    // shape (its outline is irregular), no chip's colour (every stone grey is dull) and no chip's
    // shine, so nobody draws a chain through it.
    constexpr unsigned kStones[] = {0x8C8680, 0x8C8174, 0x737D86, 0x7E8672};
    // Numbers outside 1 to 4 take the nearest stone. The count is not clamped: 1 to 3 give radii
    // of 80 to 100 at scale 1.
    const Rgb stone = Rgb::Hex(kStones[std::clamp(daemon, 1, 4) - 1]);
    const float radius = (70.0f + 10.0f * static_cast<float>(count)) * scale;
    constexpr float kLumps[] = {1.0f, 0.9f, 1.04f, 0.86f, 0.98f, 0.93f, 1.06f, 0.88f, 0.96f};
    // Builds the same nine-cornered stone for each layer; `grow` shrinks it and dx, dy shift it,
    // so shadow, rim, body and facets share one silhouette.
    const auto outline = [&](float grow, float dx, float dy)
    {
        std::vector<std::pair<float, float>> points;
        const int n = static_cast<int>(std::size(kLumps));
        for (int i = 0; i < n; ++i)
        {
            const float turn = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n) + 0.2f;
            const float r = radius * kLumps[i] * grow;
            // Flatter below: the stone sits on the cell.
            points.emplace_back(cx + dx + r * std::cos(turn), cy + dy + 0.86f * r * std::sin(turn));
        }
        return points;
    };
    const float round = radius * 0.12f;
    // Layers go from back to front: shadow, dark full-size stone, then the body at 0.9, which
    // leaves the dark one showing as a rim.
    Polygon(outline(1.0f, radius * 0.06f, radius * 0.1f), round, Rgb{0, 0, 0}, 0.28f);
    Polygon(outline(1.0f, 0, 0), round, stone.Scaled(0.55f));
    Polygon(outline(0.9f, 0, 0), round, stone);
    // A lit facet up left and a shaded one down right, flat, without a highlight.
    Polygon(outline(0.55f, -radius * 0.22f, -radius * 0.24f), round, stone.Scaled(1.18f), 0.8f);
    Polygon(outline(0.5f, radius * 0.26f, radius * 0.28f), round, stone.Scaled(0.8f), 0.7f);
    const Rgb crack = stone.Scaled(0.4f);
    const float w = std::max(2.0f, radius * 0.05f);
    Line(cx - radius * 0.75f, cy + radius * 0.12f, cx - radius * 0.45f, cy + radius * 0.3f, w,
         crack);
    // Starts where the previous line ended; the round ends join the two into one bent crack.
    Line(cx - radius * 0.45f, cy + radius * 0.3f, cx - radius * 0.3f, cy + radius * 0.62f, w,
         crack);
    Line(cx + radius * 0.5f, cy - radius * 0.55f, cx + radius * 0.62f, cy - radius * 0.2f, w,
         crack);
    for (float side : {-1.0f, 1.0f})
    {
        const float x = cx + side * radius * 0.3f;
        const float y = cy - radius * 0.05f;
        Disc(x, y, radius * 0.16f, Rgb::Hex(0xF4F1EA));
        Disc(x + side * radius * 0.03f, y + radius * 0.03f, radius * 0.08f, Rgb::Hex(0x1A1C24));
        // The brow slopes down towards the middle.
        Line(x - radius * 0.2f, y - radius * (0.22f - side * 0.06f), x + radius * 0.2f,
             y - radius * (0.22f + side * 0.06f), w * 1.6f, crack);
    }
}

// Alpha stays straight, not premultiplied. Values are clamped before rounding so the byte cannot
// wrap; 0.5 becomes 128.
Picture Canvas::ToPicture() const
{
    Picture picture;
    picture.width = width_;
    picture.height = height_;
    picture.rgba.resize(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i)
    {
        picture.rgba[i] =
            static_cast<uint8_t>(std::lround(std::clamp(pixels_[i], 0.0f, 1.0f) * 255.0f));
    }
    return picture;
}

bool WritePicture(const std::filesystem::path& folder, const std::string& name,
                  const Canvas& canvas, std::string& error)
{
    return WritePicture(folder, name, canvas.ToPicture(), error);
}

bool WritePicture(const std::filesystem::path& folder, const std::string& name,
                  const Picture& picture, std::string& error)
{
    std::string bytes;
    // The suffix test is case-sensitive: any name not ending in exactly ".jpg" is encoded as PNG.
    const bool encoded =
        name.ends_with(".jpg") ? EncodeJpeg(picture, 88, bytes) : EncodePng(picture, true, bytes);
    // Nothing is written when encoding fails, and both failures share one message. On success
    // `error` is left as it was.
    if (!encoded || !WriteFileBytes(folder / name, bytes))
    {
        error = (folder / name).string() + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace Content
