// The board's walking and standing obstacles (the daemons) as the build draws them, against the
// chips on the same board: a chip is bright and has its colour's shape, so an obstacle drawn in a
// chip's shape, or in a chip's colour however darkened, is taken for a chip, and a chain drawn
// through it is let go without a word.

#include "BuiltDataTestSupport.h"
#include "ContentBuilder.h"
#include "Engine/Image/Image.h"
#include "Engine/Image/PngDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Content
{
namespace
{

namespace fs = std::filesystem;

struct Region
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The regions of a skeleton's text atlas by name.
std::map<std::string, Region> AtlasRegions(const fs::path& atlas)
{
    std::string text;
    EXPECT_TRUE(ReadFileBytes(atlas, text)) << atlas;
    std::map<std::string, Region> regions;
    std::istringstream lines(text);
    std::string name;
    for (std::string line; std::getline(lines, line);)
    {
        Region* region = regions.count(name) != 0 ? &regions[name] : nullptr;
        if (!line.empty() && line[0] != ' ' && line.find(':') == std::string::npos &&
            !line.ends_with(".png"))
        {
            name = line;
            regions[name] = {};
        }
        else if (region != nullptr && line.starts_with("  xy:"))
        {
            EXPECT_EQ(std::sscanf(line.c_str(), "  xy: %d, %d", &region->x, &region->y), 2);
        }
        else if (region != nullptr && line.starts_with("  size:"))
        {
            EXPECT_EQ(std::sscanf(line.c_str(), "  size: %d, %d", &region->width, &region->height),
                      2);
        }
    }
    return regions;
}

Engine::Image Page(const fs::path& png)
{
    std::string bytes;
    Engine::Image image;
    EXPECT_TRUE(ReadFileBytes(png, bytes)) << png;
    EXPECT_TRUE(
        Engine::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image))
        << png;
    return image;
}

// What a picture looks like at a glance: its silhouette, stretched over its own bounding box onto
// a small grid, and the mean colour and saturation of what covers it.
struct Look
{
    static constexpr int kGrid = 48;
    std::array<bool, kGrid * kGrid> mask{};
    std::array<float, 3> mean{};
    float saturation = 0.0f;
};

Look LookOf(const Engine::Image& page, const Region& region)
{
    const auto at = [&](int x, int y)
    { return &page.rgba[(static_cast<size_t>(region.y + y) * page.width + region.x + x) * 4]; };
    int x0 = region.width;
    int y0 = region.height;
    int x1 = -1;
    int y1 = -1;
    Look look;
    float weight = 0.0f;
    for (int y = 0; y < region.height; ++y)
    {
        for (int x = 0; x < region.width; ++x)
        {
            const uint8_t* p = at(x, y);
            // The drop shadow is a faint black: the body is what is well covered.
            if (p[3] < 160)
            {
                continue;
            }
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
            for (int k = 0; k < 3; ++k)
            {
                look.mean[k] += p[k] / 255.0f;
            }
            weight += 1.0f;
        }
    }
    EXPECT_GT(weight, 0.0f);
    if (weight <= 0.0f)
    {
        return look;
    }
    for (float& channel : look.mean)
    {
        channel /= weight;
    }
    const float high = std::max({look.mean[0], look.mean[1], look.mean[2]});
    const float low = std::min({look.mean[0], look.mean[1], look.mean[2]});
    look.saturation = high > 0.0f ? (high - low) / high : 0.0f;
    for (int gy = 0; gy < Look::kGrid; ++gy)
    {
        for (int gx = 0; gx < Look::kGrid; ++gx)
        {
            const int x = x0 + (x1 - x0) * (2 * gx + 1) / (2 * Look::kGrid);
            const int y = y0 + (y1 - y0) * (2 * gy + 1) / (2 * Look::kGrid);
            look.mask[gy * Look::kGrid + gx] = at(x, y)[3] >= 160;
        }
    }
    return look;
}

// The share of the two silhouettes' union that both cover.
float Alike(const Look& a, const Look& b)
{
    int both = 0;
    int either = 0;
    for (size_t i = 0; i < a.mask.size(); ++i)
    {
        both += a.mask[i] && b.mask[i] ? 1 : 0;
        either += a.mask[i] || b.mask[i] ? 1 : 0;
    }
    return either > 0 ? static_cast<float>(both) / static_cast<float>(either) : 1.0f;
}

TEST(ObstaclePicturesTest, NoObstacleHasAChipsShapeOrColour)
{
    const fs::path animations = Testing::BuiltData::Path() / "animations";
    const Engine::Image chipPage = Page(animations / "elements.png");
    const auto chipRegions = AtlasRegions(animations / "elements.atlas");
    std::vector<std::pair<std::string, Look>> chips;
    for (int colour = 1; colour <= 6; ++colour)
    {
        const std::string name = "element" + std::to_string(colour);
        ASSERT_EQ(chipRegions.count(name), 1u) << name;
        chips.emplace_back(name, LookOf(chipPage, chipRegions.at(name)));
    }
    // The chips set the measures: every chip is vivid, and an obstacle has a chip's shape when it
    // is as alike that chip as the two most alike chips (the circle and the hexagon) are.
    float chipsAlike = 0.0f;
    for (size_t i = 0; i < chips.size(); ++i)
    {
        EXPECT_GT(chips[i].second.saturation, 0.5f) << chips[i].first;
        for (size_t j = i + 1; j < chips.size(); ++j)
        {
            chipsAlike = std::max(chipsAlike, Alike(chips[i].second, chips[j].second));
        }
    }

    int obstacles = 0;
    for (int daemon = 1; daemon <= 4; ++daemon)
    {
        const std::string skeleton = "obstacle_daemon" + std::to_string(daemon);
        const Engine::Image page = Page(animations / (skeleton + ".png"));
        for (const auto& [name, region] : AtlasRegions(animations / (skeleton + ".atlas")))
        {
            const Look look = LookOf(page, region);
            ++obstacles;
            EXPECT_LT(look.saturation, 0.25f) << name << " has a chip's colour";
            for (const auto& [chip, chipLook] : chips)
            {
                EXPECT_LT(Alike(look, chipLook), chipsAlike)
                    << name << " has the shape of " << chip;
            }
        }
    }
    EXPECT_GE(obstacles, 4);
}

} // namespace
} // namespace Content
