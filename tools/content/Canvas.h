#pragma once
// A float RGBA drawing surface with the few antialiased shapes the game's pictures are made of.

#include "ImageEncoders.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Content
{

struct Rgb
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    static Rgb Hex(unsigned value);
    Rgb Scaled(float factor) const;
    Rgb Mixed(const Rgb& other, float t) const;
};

enum class Shape
{
    Circle,
    Diamond,
    Square,
    Triangle,
    Hexagon,
    Star,
};

class Canvas
{
public:
    // Transparent at first.
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Fill(const Rgb& colour, float alpha);
    void VerticalGradient(const Rgb& top, const Rgb& bottom);
    // A disc that fades out towards its edge.
    void SoftDisc(float cx, float cy, float radius, const Rgb& colour, float alpha);
    // A chip: the shape in its colour, lit from the top-left, with a darker rim and a highlight.
    void Chip(float cx, float cy, float radius, Shape shape, const Rgb& colour);
    // A heart of two round lobes tapering to a point, with a brown rim and a highlight; `scale`
    // 1 fills a 128-pixel square from its top-left corner.
    void Heart(float x, float y, float scale, const Rgb& colour, const Rgb& rim);
    // The white-gold joker with a rainbow rim.
    void Joker(float cx, float cy, float radius);
    // A rounded UI panel with a 3-pixel outline and a soft drop shadow; its corners are rounded
    // by a quarter of its shorter side, or by `round` pixels.
    void Panel(float x0, float y0, float x1, float y1, const Rgb& fill, const Rgb& outline);
    void Panel(float x0, float y0, float x1, float y1, const Rgb& fill, const Rgb& outline,
               float round);
    // A rounded field cell.
    void Tile(float cx, float cy, float halfSize, const Rgb& colour, float alpha);
    void Ring(float cx, float cy, float radius, float width, const Rgb& colour, float alpha);
    // An 8-bit coverage mask in one colour, its top-left corner at (x0, y0).
    void Stamp(int x0, int y0, int width, int height, const std::vector<uint8_t>& coverage,
               const Rgb& colour);
    // A round-ended stroke of soft discs from one point to another.
    void Stroke(float x0, float y0, float x1, float y1, float width, const Rgb& colour);
    // A line of the full width with round ends and a crisp, antialiased edge.
    void Line(float x0, float y0, float x1, float y1, float width, const Rgb& colour,
              float alpha = 1.0f);
    // A closed polygon with a crisp, antialiased edge, its corners rounded by `round` pixels
    // (the shape grows by that much).
    void Polygon(const std::vector<std::pair<float, float>>& points, float round, const Rgb& colour,
                 float alpha = 1.0f);
    // Everything outside a rounded box (a circle when both halves equal the rounding) filled,
    // with an antialiased edge.
    void Around(float cx, float cy, float halfWidth, float halfHeight, float round,
                const Rgb& colour, float alpha);
    // A plain disc with an antialiased edge.
    void Disc(float cx, float cy, float radius, const Rgb& colour, float alpha = 1.0f);
    // The rows from y0 to y1 across the whole width, blended from the top colour and alpha to the
    // bottom ones, linearly.
    void Band(float y0, float y1, const Rgb& top, float topAlpha, const Rgb& bottom,
              float bottomAlpha);

    // The board's own looks, shared by the board's skeletons and the goal icons that stand for
    // them; `scale` 1 is the 256-pixel cell. A tile of one or two layers; a drop of kind 1 or 2;
    // the stone plate at its count (1 to 3), cracked more as the count falls; daemon 1 to 4, a
    // frowning boulder in a dull grey of its own, at its count, larger with each.
    void BoardTile(float cx, float cy, float scale, int layers);
    void Drop(float cx, float cy, float scale, int kind);
    void Plate(float cx, float cy, float scale, int count);
    void Daemon(float cx, float cy, float scale, int daemon, int count);

    Picture ToPicture() const;

private:
    // Calls paint(x, y) for the pixel centres of the box, clipped to the canvas.
    template <typename Paint> void ForBox(float x0, float y0, float x1, float y1, Paint paint);
    // Straight-alpha "over".
    void Blend(int x, int y, const Rgb& colour, float alpha);

    int width_;
    int height_;
    std::vector<float> pixels_;
};

// Encodes the canvas (JPEG for a ".jpg" name, else PNG) and writes it to folder / name; false
// with a message when it cannot.
[[nodiscard]] bool WritePicture(const std::filesystem::path& folder, const std::string& name,
                                const Canvas& canvas, std::string& error);
[[nodiscard]] bool WritePicture(const std::filesystem::path& folder, const std::string& name,
                                const Picture& picture, std::string& error);

// Draws and writes each picture of a list of (file name, drawing) pairs into the folder; false
// with the message of the first that cannot be written.
template <typename Pictures>
[[nodiscard]] bool WritePictures(const std::filesystem::path& folder, const Pictures& pictures,
                                 std::string& error)
{
    for (const auto& [name, draw] : pictures)
    {
        if (!WritePicture(folder, name, draw(), error))
        {
            return false;
        }
    }
    return true;
}

// The file names of such a list, in order.
template <typename Pictures> std::vector<std::string> PictureNames(const Pictures& pictures)
{
    std::vector<std::string> names;
    for (const auto& [name, draw] : pictures)
    {
        names.push_back(name);
    }
    return names;
}

} // namespace Content
