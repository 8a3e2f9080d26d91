#include "MapTextures.h"

#include "Canvas.h"
#include "ContentBuilder.h"
#include "ImageEncoders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace Content
{

namespace
{

const Rgb kCream = Rgb::Hex(0xFFF6E5);
const Rgb kBrown = Rgb::Hex(0x7A4B2A);
const Rgb kGreen = Rgb::Hex(0x5CC75C);
const Rgb kGold = Rgb::Hex(0xF6D530);
const Rgb kOrange = Rgb::Hex(0xF39C21);
const Rgb kPurple = Rgb::Hex(0xA35AD8);
const Rgb kRed = Rgb::Hex(0xE8413C);
const Rgb kWhite = Rgb::Hex(0xFFFFFF);
const Rgb kStone = Rgb::Hex(0x9A9A9A);
const Rgb kSkyTop = Rgb::Hex(0x7EC8F0);
const Rgb kSkyBottom = Rgb::Hex(0xDDF3FF);
const Rgb kSand = Rgb::Hex(0xF2D9A0);
const Rgb kSandEdge = Rgb::Hex(0xC9A46A);

// Stage layouts span 1536 units across and the height of the stage's back; each picture covers
// the rect of its control in the stage's layout (one half of the stage, reaching past its sides
// so that wide screens show no edge), 1280 pixels across and as tall as square pixels make it.
constexpr int kPictureWidth = 1280;
// Trees and flowers keep off the stage's top and bottom edges, where the next stage's picture
// would cut them.
constexpr float kEdgeRoom = 160.0f;
// The icons of each stage that its path runs under, in the order the player's figure walks them
// first, then the ones beside; each stands at the centre of its control "rect_" + name.
constexpr const char* kStage1Icons[] = {"level001",   "level002", "level003", "level004",
                                        "alchemy004", "level005", "level006", "comics001"};
constexpr size_t kStage1Walk = 7;
constexpr const char* kStage2Icons[] = {"level007", "level008", "level009",      "level010",
                                        "level011", "level012", "level009branch"};
constexpr size_t kStage2Walk = 6;

// The stage's layout file.
std::string StageLayout(int stage)
{
    return "map_stage" + std::to_string(stage) + ".desc";
}

struct Point
{
    float x;
    float y;
};

// As tall as the area at the picture's width, so that its pixels are square and rounds stay
// round.
int PictureHeight(const LayoutRect& area)
{
    return static_cast<int>(std::lround(kPictureWidth * area.Height() / area.Width()));
}

// The stage seen through one picture: layout units in, picture pixels out.
class StagePainter
{
public:
    StagePainter(Canvas& canvas, const LayoutRect& area)
        : canvas_(canvas), left_(area.x0), top_(area.y0),
          scale_(static_cast<float>(kPictureWidth) / area.Width()),
          scaleY_(static_cast<float>(canvas.Height()) / area.Height())
    {
    }

    void Disc(Point p, float radius, const Rgb& colour, float alpha = 1.0f)
    {
        canvas_.Disc(X(p.x), Y(p.y), radius * scale_, colour, alpha);
    }
    void Soft(Point p, float radius, const Rgb& colour, float alpha)
    {
        canvas_.SoftDisc(X(p.x), Y(p.y), radius * scale_, colour, alpha);
    }
    void Band(float y0, float y1, const Rgb& top, float topAlpha, const Rgb& bottom,
              float bottomAlpha)
    {
        canvas_.Band(Y(y0), Y(y1), top, topAlpha, bottom, bottomAlpha);
    }
    void Chip(Point p, float radius, Shape shape, const Rgb& colour)
    {
        canvas_.Chip(X(p.x), Y(p.y), radius * scale_, shape, colour);
    }

private:
    float X(float x) const { return (x - left_) * scale_; }
    float Y(float y) const { return (y - top_) * scaleY_; }

    Canvas& canvas_;
    float left_;
    float top_;
    float scale_;
    float scaleY_;
};

// A fixed sequence of numbers in 0..1, the same on every build.
class Sequence
{
public:
    explicit Sequence(uint32_t seed) : state_(seed) {}
    float Next()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<float>((state_ >> 16) & 0x7FFF) / 32767.0f;
    }

private:
    uint32_t state_;
};

Point CatmullRom(const Point& a, const Point& b, const Point& c, const Point& d, float t)
{
    const auto blend = [t](float p0, float p1, float p2, float p3)
    {
        return 0.5f *
               (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t * t);
    };
    return {blend(a.x, b.x, c.x, d.x), blend(a.y, b.y, c.y, d.y)};
}

// Points every few units along a smooth curve through the control points (the first and the
// last only steer).
std::vector<Point> Curve(const std::vector<Point>& controls)
{
    std::vector<Point> points;
    for (size_t i = 1; i + 2 < controls.size(); ++i)
    {
        const Point& b = controls[i];
        const Point& c = controls[i + 1];
        const int steps = std::max(2, static_cast<int>(std::hypot(c.x - b.x, c.y - b.y) / 8.0f));
        for (int s = 0; s < steps; ++s)
        {
            points.push_back(CatmullRom(controls[i - 1], b, c, controls[i + 2],
                                        static_cast<float>(s) / static_cast<float>(steps)));
        }
    }
    points.push_back(controls[controls.size() - 2]);
    return points;
}

Point At(const MapTextures::Icon& icon)
{
    return {icon.x, icon.y};
}

// A round piece of open water: lakes and rivers are made of these.
struct Pool
{
    Point centre;
    float radius;
};

struct StageScene
{
    std::vector<Point> path;
    // The icons the figure walks on this stage, and the nearest two of the stages below and
    // above, in this stage's frame.
    std::vector<Point> walk;
    std::vector<Point> below;
    std::vector<Point> above;
    // Short paths from a main level to the extra levels beside it.
    std::vector<std::vector<Point>> spurs;
    std::vector<Point> icons;
    // Lakes and rivers, see-through to the map's water under the stage.
    std::vector<Pool> water;
    // Where the map's decorations stand, in the stage's frame: no tree grows there.
    std::vector<LayoutRect> clearings;
    // The stage's two pictures, upper first, as the controls that show them.
    std::vector<LayoutRect> pictures;
    bool sky = false;
    // Where the sky begins at the top of the upper picture, and its lower edge behind the hills.
    float skyTop = 0.0f;
    float horizon = 0.0f;
    // The stage's back: its height, and where the paths of the stages below and above join it.
    float height = 0.0f;
    Point bottom;
    Point top;
    Rgb grassTop;
    Rgb grassBottom;
    uint32_t seed = 1;
};

// The stage's pictures and icons as its layout places them.
StageScene StageOf(LayoutFiles& layouts, int stage)
{
    StageScene scene;
    const std::string name = "stage" + std::to_string(stage);
    scene.pictures = {layouts.Control({StageLayout(stage)}, name + "back_high"),
                      layouts.Control({StageLayout(stage)}, name + "back_low")};
    scene.height = layouts.Control({StageLayout(stage)}, "rect_" + name + "_back").Height();
    const LayoutRect bottom = layouts.Control({StageLayout(stage)}, "rect_" + name + "_bottom");
    const LayoutRect top = layouts.Control({StageLayout(stage)}, "rect_" + name + "_top");
    scene.bottom = {bottom.CentreX(), bottom.CentreY()};
    scene.top = {top.CentreX(), top.CentreY()};
    for (const MapTextures::Icon& icon : MapTextures::StageIcons(layouts, stage))
    {
        scene.icons.push_back(At(icon));
    }
    return scene;
}

// The walk's icons of the stage in the order the figure walks them.
std::vector<Point> Walk(const std::vector<MapTextures::Icon>& icons, size_t walk)
{
    std::vector<Point> points;
    for (size_t i = 0; i < walk; ++i)
    {
        points.push_back(At(icons[i]));
    }
    return points;
}

// Two stages that join: each picture also paints the icons of the other that stand near the seam,
// and each path runs on through them, so that path and sand rounds cross the seam unbroken. The
// lower stage's top joins the upper stage's bottom.
void Join(StageScene& lower, StageScene& upper)
{
    const Point shift{lower.top.x - upper.bottom.x, lower.top.y - upper.bottom.y};
    for (size_t i = 0; i < 2 && i < upper.walk.size(); ++i)
    {
        const Point& p = upper.walk[i];
        lower.above.push_back({p.x + shift.x, p.y + shift.y});
    }
    for (size_t i = lower.walk.size(); i-- > 0 && lower.walk.size() - i <= 2;)
    {
        const Point& p = lower.walk[i];
        upper.below.insert(upper.below.begin(), {p.x - shift.x, p.y - shift.y});
    }
    // The nearest one of each paints its sand round in the other's picture.
    lower.icons.push_back(lower.above.front());
    upper.icons.push_back(upper.below.back());
}

// The path through the walk's icons, on into the stages below and above, or out through the
// stage's own joins where it has no neighbour.
std::vector<Point> WalkPath(const StageScene& scene)
{
    std::vector<Point> controls = scene.below;
    if (controls.empty())
    {
        controls = {{scene.bottom.x, scene.bottom.y + 300.0f}, scene.bottom};
    }
    controls.insert(controls.end(), scene.walk.begin(), scene.walk.end());
    if (scene.above.empty())
    {
        controls.push_back(scene.top);
        controls.push_back({scene.top.x, scene.top.y - 300.0f});
    }
    controls.insert(controls.end(), scene.above.begin(), scene.above.end());
    return Curve(controls);
}

StageScene Stage1(LayoutFiles& layouts)
{
    const std::vector<MapTextures::Icon> icons = MapTextures::StageIcons(layouts, 1);
    StageScene scene = StageOf(layouts, 1);
    scene.walk = Walk(icons, kStage1Walk);
    // The comics page by the first level.
    const Point comics = At(icons[kStage1Walk]);
    scene.spurs.push_back(
        Curve({At(icons[1]), At(icons[0]), comics, {comics.x + 300.0f, comics.y}}));
    // A lake on the left, between the first level and the third.
    const Point lake{320, (At(icons[0]).y + At(icons[2]).y) * 0.5f};
    scene.water = {{lake, 140},
                   {{lake.x + 80, lake.y + 30}, 100},
                   {{lake.x + 20, lake.y - 30}, 115},
                   {{lake.x - 70, lake.y + 50}, 85}};
    // The garden by the alchemy level, the mill's sign and the mill, which stands by level 5 in
    // the second stage's frame, its top the first stage's top.
    const std::string layout = StageLayout(1);
    scene.clearings = {layouts.Control({layout}, "rect_cloud_decal_alchemy004"),
                       layouts.Control({layout}, "rect_rain_decal_alchemy004"),
                       layouts.Control({layout}, "rect_mill_icon_level005")};
    LayoutRect mill = layouts.Control({StageLayout(2)}, "rect_mill_decal_level005");
    const float below = layouts.Control({StageLayout(2)}, "rect_stage2_back").Height();
    mill.y0 -= below;
    mill.y1 -= below;
    scene.clearings.push_back(mill);
    scene.grassTop = Rgb::Hex(0x86D66A);
    scene.grassBottom = Rgb::Hex(0x5DB548);
    scene.seed = 17;
    return scene;
}

StageScene Stage2(LayoutFiles& layouts)
{
    const std::vector<MapTextures::Icon> icons = MapTextures::StageIcons(layouts, 2);
    StageScene scene = StageOf(layouts, 2);
    scene.walk = Walk(icons, kStage2Walk);
    // The branch level beside level 9, its path running on past it, away from level 9.
    const Point branch = At(icons[kStage2Walk]);
    const float away = branch.x < At(icons[2]).x ? -220.0f : 220.0f;
    scene.spurs.push_back(
        Curve({At(icons[1]), At(icons[2]), branch, {branch.x + away, branch.y - 80.0f}}));
    // A lake in the east between the third level and the fifth, its river running out to the
    // shore; the branch level has the west.
    const Point lake{1290, (At(icons[2]).y + At(icons[4]).y) * 0.5f};
    scene.water = {{lake, 120}, {{lake.x - 60, lake.y - 35}, 90}, {{lake.x + 60, lake.y + 45}, 85}};
    for (const Point& p : Curve({{lake.x - 110, lake.y - 60},
                                 {lake.x + 10, lake.y + 10},
                                 {lake.x + 160, lake.y + 100},
                                 {lake.x + 290, lake.y + 90},
                                 {lake.x + 430, lake.y + 160},
                                 {lake.x + 610, lake.y + 240}}))
    {
        scene.water.push_back({p, 38.0f});
    }
    scene.sky = true;
    scene.skyTop = scene.pictures[0].y0;
    // The horizon lies above the stage's top, behind the clouds over the next stage.
    scene.horizon = -60.0f;
    scene.grassTop = Rgb::Hex(0xA8DE82);
    scene.grassBottom = Rgb::Hex(0x86D66A);
    scene.seed = 29;
    return scene;
}

float DistanceToScene(const StageScene& scene, Point p)
{
    float best = 1e30f;
    const auto visit = [&](const std::vector<Point>& points)
    {
        for (const Point& q : points)
        {
            best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
        }
    };
    visit(scene.path);
    for (const auto& spur : scene.spurs)
    {
        visit(spur);
    }
    visit(scene.icons);
    for (const LayoutRect& r : scene.clearings)
    {
        const float dx = std::max({r.x0 - p.x, 0.0f, p.x - r.x1});
        const float dy = std::max({r.y0 - p.y, 0.0f, p.y - r.y1});
        best = std::min(best, std::hypot(dx, dy));
    }
    return best;
}

void DrawTree(StagePainter& paint, Point p, float size, Sequence& random)
{
    paint.Soft({p.x + size * 0.3f, p.y + size * 0.9f}, size * 1.1f, Rgb::Hex(0x2F6B2A), 0.35f);
    paint.Disc({p.x, p.y + size * 0.7f}, size * 0.22f, Rgb::Hex(0x8A5A34));
    const Rgb leaves = Rgb::Hex(0x3E9A3C).Mixed(Rgb::Hex(0x2F7D34), random.Next());
    paint.Disc({p.x, p.y}, size * 0.8f, leaves.Scaled(0.8f));
    paint.Disc({p.x - size * 0.35f, p.y + size * 0.1f}, size * 0.55f, leaves);
    paint.Disc({p.x + size * 0.35f, p.y + size * 0.05f}, size * 0.6f, leaves);
    paint.Disc({p.x, p.y - size * 0.3f}, size * 0.6f, leaves.Scaled(1.1f));
    paint.Soft({p.x - size * 0.25f, p.y - size * 0.35f}, size * 0.4f, kWhite, 0.25f);
}

void DrawFlowers(StagePainter& paint, Point p, Sequence& random)
{
    static const unsigned kColours[] = {0xE8413C, 0xF39C21, 0xF6D530, 0xFFFFFF, 0xA35AD8, 0x3C8CE8};
    for (int i = 0; i < 5; ++i)
    {
        const Point at{p.x + (random.Next() - 0.5f) * 90.0f, p.y + (random.Next() - 0.5f) * 60.0f};
        const Rgb colour = Rgb::Hex(kColours[static_cast<size_t>(random.Next() * 5.99f)]);
        paint.Disc(at, 11.0f, colour);
        paint.Disc(at, 4.0f, kGold);
    }
}

// The shores of the stage's island: a wavy line near each side of the layout, the same at the
// top and the bottom of every stage so that the stages join. The last stage's land widens past
// the picture under its sky, which reaches across the whole width.
const float kTwoPi = 6.2831853f;

// Whole crests over the stage's height, so that a stage's top meets the next one's bottom.
float Wave(const StageScene& scene, float y, float crests, float phase)
{
    return std::sin(kTwoPi * crests * y / scene.height + phase);
}

// Trees and the meadow's flecks keep off the hills under the sky.
bool UnderTheSky(const StageScene& scene, float y)
{
    return scene.sky && y < scene.horizon + 420.0f;
}

float SkyWidening(const StageScene& scene, float y)
{
    const float from = scene.horizon + 720.0f;
    if (!scene.sky || y > from)
    {
        return 0.0f;
    }
    const float t = std::min(1.0f, (from - y) / 360.0f);
    return 500.0f * t * t * (3.0f - 2.0f * t);
}

float LeftShore(const StageScene& scene, float y)
{
    return -30.0f + 22.0f * Wave(scene, y, 9, 0.5f) + 12.0f * Wave(scene, y, 23, 2.0f) -
           SkyWidening(scene, y);
}

float RightShore(const StageScene& scene, float y)
{
    return 1566.0f + 22.0f * Wave(scene, y, 7, 1.1f) + 12.0f * Wave(scene, y, 19, 0.3f) +
           SkyWidening(scene, y);
}

// How far into the stage's land the point lies from the nearest open water (negative in it),
// at most `reach`.
float Inland(const StageScene& scene, Point p, float reach)
{
    float distance = std::min({reach, p.x - LeftShore(scene, p.y), RightShore(scene, p.y) - p.x});
    for (const Pool& pool : scene.water)
    {
        const float dx = std::fabs(p.x - pool.centre.x) - pool.radius;
        const float dy = std::fabs(p.y - pool.centre.y) - pool.radius;
        if (dx < distance && dy < distance)
        {
            distance = std::min(distance,
                                std::hypot(p.x - pool.centre.x, p.y - pool.centre.y) - pool.radius);
        }
    }
    return distance;
}

void DrawPath(StagePainter& paint, const std::vector<Point>& path, float width)
{
    for (const Point& p : path)
    {
        paint.Disc(p, width * 0.5f + 10.0f, kSandEdge);
    }
    for (const Point& p : path)
    {
        paint.Disc(p, width * 0.5f, kSand);
    }
}

void DrawSky(StagePainter& paint, float top, float horizon)
{
    paint.Band(top - 40.0f, horizon, kSkyTop, 1.0f, kSkyBottom, 1.0f);
    for (const Point& c :
         {Point{200, -200}, Point{520, -140}, Point{1180, -210}, Point{1500, -130}})
    {
        paint.Soft({c.x, c.y + horizon}, 120.0f, kWhite, 0.8f);
        paint.Soft({c.x + 90.0f, c.y + horizon + 20.0f}, 90.0f, kWhite, 0.8f);
    }
    // Far hills, then nearer ones, lighter towards the horizon.
    for (float x = -300.0f; x < 1900.0f; x += 380.0f)
    {
        paint.Disc({x, horizon + 280.0f}, 360.0f, Rgb::Hex(0xB5E39A));
    }
    for (float x = -100.0f; x < 1900.0f; x += 460.0f)
    {
        paint.Disc({x, horizon + 480.0f}, 420.0f, Rgb::Hex(0x9AD97C));
    }
}

// Everything of one stage, painted into the picture of the area.
void PaintStage(const StageScene& scene, Canvas& canvas, const LayoutRect& area)
{
    const float top = area.y0;
    const float bottom = area.y1;
    StagePainter paint(canvas, area);
    paint.Band(top, bottom, scene.grassTop.Mixed(scene.grassBottom, top / scene.height), 1.0f,
               scene.grassTop.Mixed(scene.grassBottom, bottom / scene.height), 1.0f);
    if (scene.sky)
    {
        DrawSky(paint, scene.skyTop, scene.horizon);
    }
    Sequence random(scene.seed);
    // As many flecks and trees for each unit of the meadow as on a stage of 3072 units.
    const float share = scene.height / 3072.0f;
    const int flecks = static_cast<int>(900.0f * share);
    for (int i = 0; i < flecks; ++i)
    {
        const Point p{area.x0 + random.Next() * area.Width(), random.Next() * scene.height};
        const float size = 6.0f + random.Next() * 10.0f;
        // Whole, not cut where the next stage's picture lies over this one.
        const bool clearOfEdges = p.y > size + 16.0f && p.y < scene.height - size - 16.0f;
        if (clearOfEdges && !UnderTheSky(scene, p.y))
        {
            paint.Disc(p, size, Rgb::Hex(0x4FA53F), 0.55f);
        }
    }
    for (const auto& spur : scene.spurs)
    {
        DrawPath(paint, spur, 70.0f);
    }
    DrawPath(paint, scene.path, 110.0f);
    for (const Point& icon : scene.icons)
    {
        paint.Disc(icon, 150.0f, kSandEdge);
        paint.Disc(icon, 138.0f, kSand);
        paint.Soft({icon.x, icon.y + 40.0f}, 150.0f, Rgb::Hex(0x6B4A2A), 0.25f);
    }
    // Trees and flowers where they leave the path and the icons free.
    const int plants = static_cast<int>(140.0f * share);
    for (int i = 0; i < plants; ++i)
    {
        const Point p{area.x0 + random.Next() * area.Width(),
                      kEdgeRoom + random.Next() * (scene.height - 2.0f * kEdgeRoom)};
        const bool tree = random.Next() < 0.45f;
        const float room = tree ? 230.0f : 150.0f;
        if (DistanceToScene(scene, p) < room || UnderTheSky(scene, p.y) ||
            Inland(scene, p, room) < room * 0.6f)
        {
            continue;
        }
        if (tree)
        {
            DrawTree(paint, p, 70.0f + random.Next() * 40.0f, random);
        }
        else
        {
            DrawFlowers(paint, p, random);
        }
    }
}

// Sand along every shore, a line of foam on the water, and the open water itself see-through, so
// that the map's water shows under the stage. Picture pixels are mapped back to layout units.
void OpenTheWater(const StageScene& scene, Picture& picture, const LayoutRect& area)
{
    const Rgb sand = kSand;
    const Rgb wet = kSandEdge;
    const float top = area.y0;
    const float unitsX = area.Width() / static_cast<float>(picture.width);
    const float unitsY = area.Height() / static_cast<float>(picture.height);
    for (int py = 0; py < picture.height; ++py)
    {
        for (int px = 0; px < picture.width; ++px)
        {
            const Point p{area.x0 + (static_cast<float>(px) + 0.5f) * unitsX,
                          top + (static_cast<float>(py) + 0.5f) * unitsY};
            const float inland = Inland(scene, p, 60.0f);
            if (inland > 56.0f)
            {
                continue;
            }
            uint8_t* pixel = &picture.rgba[(static_cast<size_t>(py) * picture.width + px) * 4];
            Rgb colour{pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f};
            float alpha = 1.0f;
            if (inland > 0.0f)
            {
                // Dry sand fading into the meadow, wet sand at the water's edge.
                colour = colour.Mixed(sand, std::clamp((56.0f - inland) / 12.0f, 0.0f, 1.0f));
                colour = colour.Mixed(wet, std::clamp((16.0f - inland) / 8.0f, 0.0f, 1.0f));
                alpha = std::clamp(0.5f + inland / 3.0f, 0.0f, 1.0f);
            }
            else
            {
                colour = kWhite;
                alpha = std::clamp(0.55f * (1.0f + inland / 14.0f), 0.0f, 0.55f);
            }
            pixel[0] = static_cast<uint8_t>(std::lround(std::clamp(colour.r, 0.0f, 1.0f) * 255.0f));
            pixel[1] = static_cast<uint8_t>(std::lround(std::clamp(colour.g, 0.0f, 1.0f) * 255.0f));
            pixel[2] = static_cast<uint8_t>(std::lround(std::clamp(colour.b, 0.0f, 1.0f) * 255.0f));
            pixel[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
        }
    }
}

// A round medallion: a rim, a coloured ring and a face for the number.
void Medallion(Canvas& c, const Rgb& ring, const Rgb& face)
{
    const float r = static_cast<float>(c.Width()) * 0.5f;
    c.SoftDisc(r + 6, r + 10, r * 0.92f, Rgb::Hex(0x000000), 0.35f);
    c.Disc(r, r, r * 0.9f, kBrown);
    c.Chip(r, r, r * 0.84f, Shape::Circle, ring);
    c.Disc(r, r, r * 0.6f, kBrown.Mixed(ring, 0.4f));
    c.Disc(r, r, r * 0.56f, face);
    c.SoftDisc(r - r * 0.2f, r - r * 0.25f, r * 0.3f, kWhite, 0.35f);
}

void Padlock(Canvas& c, float cx, float cy, float size, const Rgb& body)
{
    c.Ring(cx, cy - size * 0.25f, size * 0.3f, size * 0.12f, kBrown, 1.0f);
    c.Panel(cx - size * 0.45f, cy - size * 0.15f, cx + size * 0.45f, cy + size * 0.5f, body,
            kBrown);
    c.Disc(cx, cy + size * 0.15f, size * 0.08f, kBrown);
}

void Stars(Canvas& c, int count)
{
    const float h = static_cast<float>(c.Height());
    const float w = static_cast<float>(c.Width());
    for (int i = 0; i < 3; ++i)
    {
        const float x = w * (0.2f + 0.3f * static_cast<float>(i));
        const float y = h * (i == 1 ? 0.45f : 0.58f);
        const float r = h * (i == 1 ? 0.38f : 0.32f);
        if (i < count)
        {
            c.Chip(x, y, r, Shape::Star, kGold);
        }
        else
        {
            c.Chip(x, y, r * 0.9f, Shape::Star, Rgb::Hex(0xB8A98A));
        }
    }
}

struct MapPicture
{
    std::string name;
    int width;
    int height;
    std::function<void(Canvas&)> draw;
};

std::vector<MapPicture> IconPictures()
{
    return {
        {"level_mount_opened.png", 256, 256,
         [](Canvas& c) { Medallion(c, kGreen, Rgb::Hex(0xFFD88A)); }},
        {"level_mount_closed.png", 256, 256,
         [](Canvas& c)
         {
             Medallion(c, kStone, Rgb::Hex(0xC7C2B8));
             Padlock(c, 128, 214, 52, Rgb::Hex(0xD9D2C3));
         }},
        {"level_mount_alchemy.png", 256, 256,
         [](Canvas& c)
         {
             c.SoftDisc(134, 138, 118, Rgb::Hex(0x000000), 0.35f);
             c.Chip(128, 128, 112, Shape::Hexagon, kPurple);
             // A flask: a round belly and a neck, with a bubbling potion.
             c.Disc(128, 146, 52, kBrown);
             c.Panel(108, 58, 148, 118, kCream, kBrown);
             c.Disc(128, 146, 46, kCream);
             c.Disc(128, 156, 36, Rgb::Hex(0x4CC35A));
             c.Disc(114, 146, 8, kWhite, 0.8f);
             c.Disc(140, 160, 6, kWhite, 0.8f);
         }},
        {"level_mount_alchemy_closed.png", 128, 128,
         [](Canvas& c) { Padlock(c, 64, 64, 100, Rgb::Hex(0xD9D2C3)); }},
        {"level_mount_alchemy_open.png", 256, 256,
         [](Canvas& c)
         {
             c.Ring(128, 128, 110, 10, kGold, 0.7f);
             for (int i = 0; i < 10; ++i)
             {
                 const float a = static_cast<float>(i) * 0.6283185f;
                 c.SoftDisc(128 + std::cos(a) * 112, 128 + std::sin(a) * 112, 16, kWhite, 1.0f);
                 c.SoftDisc(128 + std::cos(a) * 112, 128 + std::sin(a) * 112, 10, kGold, 1.0f);
             }
         }},
        {"level_mount_comics.png", 256, 256,
         [](Canvas& c)
         {
             Medallion(c, kOrange, kCream);
             // A speech bubble with three dots.
             c.Panel(70, 84, 186, 158, kWhite, kBrown);
             c.Disc(100, 172, 12, kBrown);
             for (int i = 0; i < 3; ++i)
             {
                 c.Disc(98 + 30.0f * static_cast<float>(i), 118, 9, kBrown);
             }
         }},
        {"level_star1.png", 256, 102, [](Canvas& c) { Stars(c, 1); }},
        {"level_star2.png", 256, 102, [](Canvas& c) { Stars(c, 2); }},
        {"level_star3.png", 256, 102, [](Canvas& c) { Stars(c, 3); }},
        // Dark at the top edge, clear at the bottom, so the bar reads over any stage.
        {"map_gradient.png", 32, 128,
         [](Canvas& c) { c.Band(0, 128, Rgb::Hex(0x3A3F7A), 0.75f, Rgb::Hex(0x3A3F7A), 0.0f); }},
        {"button_messages_count.png", 96, 96,
         [](Canvas& c) { c.Chip(48, 48, 40, Shape::Circle, kRed); }},
    };
}

} // namespace

std::vector<MapTextures::Icon> MapTextures::StageIcons(LayoutFiles& layouts, int stage)
{
    std::vector<Icon> icons;
    for (const char* name : stage == 1 ? std::span<const char* const>(kStage1Icons)
                                       : std::span<const char* const>(kStage2Icons))
    {
        const LayoutRect rect = layouts.Control({StageLayout(stage)}, std::string("rect_") + name);
        icons.push_back({name, rect.CentreX(), rect.CentreY()});
    }
    return icons;
}

bool MapTextures::Generate(LayoutFiles& layouts, const std::filesystem::path& dataDir,
                           std::string& error)
{
    // Each picture overlaps the next by a few units, so no seam shows between them. The last
    // stage's sky reaches up behind the placeholder's clouds.
    StageScene stages[] = {Stage1(layouts), Stage2(layouts)};
    Join(stages[0], stages[1]);
    for (StageScene& stage : stages)
    {
        stage.path = WalkPath(stage);
    }
    if (!layouts.Found(error))
    {
        return false;
    }
    const std::filesystem::path folder = dataDir / "textures";
    for (const MapPicture& picture : IconPictures())
    {
        Canvas canvas(picture.width, picture.height);
        picture.draw(canvas);
        if (!WritePicture(folder, picture.name, canvas, error))
        {
            return false;
        }
    }
    for (const StageScene& stage : stages)
    {
        for (const LayoutRect& area : stage.pictures)
        {
            Canvas canvas(kPictureWidth, PictureHeight(area));
            PaintStage(stage, canvas, area);
            Picture picture = canvas.ToPicture();
            OpenTheWater(stage, picture, area);
            if (!WritePicture(folder, area.name + ".png", picture, error))
            {
                return false;
            }
        }
    }
    return true;
}

} // namespace Content
