/*
 * Computes the water pictures pixel by pixel from periodic noise and sine waves, then writes them
 * as PNGs. Surface and Bottom colour their pixels from Clouds, which sums octaves of hashed
 * lattice noise, while Swarm draws light where sums of waves come near zero. Tiling rests on every
 * pattern repeating a whole number of times over u and v, and looping on whole cycles over the
 * frames. The hash uses fixed seeds, so no state passes between calls.
 */
#include "WaterTextures.h"

#include "ContentBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Content
{

namespace
{

constexpr float kTau = 6.28318531f;

struct Colour
{
    float r;
    float g;
    float b;
};

Colour Hex(unsigned value)
{
    return {static_cast<float>((value >> 16) & 0xFF) / 255.0f,
            static_cast<float>((value >> 8) & 0xFF) / 255.0f,
            static_cast<float>(value & 0xFF) / 255.0f};
}

// t is not clamped, so values outside 0..1 run past the end colours. Byte clamps the result when
// the pixel is stored.
Colour Mix(const Colour& a, const Colour& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

uint8_t Byte(float value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

void Put(Picture& picture, int x, int y, const Colour& colour, float alpha)
{
    // No bounds check: x and y have to lie inside the picture. Widening y first keeps the index
    // arithmetic out of int.
    uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
    p[0] = Byte(colour.r);
    p[1] = Byte(colour.g);
    p[2] = Byte(colour.b);
    p[3] = Byte(alpha);
}

Picture Blank(int size)
{
    Picture picture;
    picture.width = size;
    picture.height = size;
    picture.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    return picture;
}

// A fixed pseudo-random value in 0..1 for a lattice point, the same on every build.
float Lattice(int x, int y, uint32_t seed)
{
    // Unsigned arithmetic wraps by definition, so the hash is well defined even for large
    // products.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits divided by 65535 include both ends, 0 and 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth value noise that repeats every `period` lattice cells on both axes.
float PeriodicNoise(float x, float y, int period, uint32_t seed)
{
    // floor rather than a plain cast, so that negative coordinates also fall in the cell below
    // them and fx stays from 0 to 1.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    // The second modulo brings negative indices back into range: with period 4, -1 becomes 3 and 4
    // becomes 0. The last cell thus blends into the first, which makes the noise tile. The period
    // must be above zero.
    const auto wrap = [period](int v) { return ((v % period) + period) % period; };
    // The slope is zero at 0 and 1, so neighbouring cells join without a visible crease.
    const auto smooth = [](float t) { return t * t * (3.0f - 2.0f * t); };
    const float a = Lattice(wrap(x0), wrap(y0), seed);
    const float b = Lattice(wrap(x0 + 1), wrap(y0), seed);
    const float c = Lattice(wrap(x0), wrap(y0 + 1), seed);
    const float d = Lattice(wrap(x0 + 1), wrap(y0 + 1), seed);
    const float sx = smooth(fx);
    const float sy = smooth(fy);
    return (a + (b - a) * sx) * (1.0f - sy) + (c + (d - c) * sx) * sy;
}

// A few octaves over a picture of `size` pixels; u and v run 0..1 over the picture and the sum
// tiles with it.
float Clouds(float u, float v, int basePeriod, int octaves, uint32_t seed)
{
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    int period = basePeriod;
    for (int i = 0; i < octaves; ++i)
    {
        // u times the period crosses exactly one period over the picture, so each octave tiles.
        // Adding i to the seed gives each octave its own lattice.
        sum += PeriodicNoise(u * static_cast<float>(period), v * static_cast<float>(period), period,
                             seed + static_cast<uint32_t>(i)) *
               weight;
        total += weight;
        weight *= 0.5f;
        period *= 2;
    }
    // Dividing by the summed weights keeps the result in 0..1: four octaves add up to 0.9375. At
    // least one octave is needed, or this is 0 / 0.
    return sum / total;
}

// A wave across the tile: whole numbers of crests on each axis keep it tiling, and whole numbers
// of cycles over the loop keep the frames looping.
struct Wave
{
    int kx;
    int ky;
    int cycles;
    float phase;
};

// The result lies between -count and count. Moving u or v by 1, or loop by 1, adds whole turns to
// each sine and leaves the sum as it was.
float WaveSum(const Wave* waves, int count, float u, float v, float loop)
{
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const Wave& w = waves[i];
        sum += std::sin(kTau * (static_cast<float>(w.kx) * u + static_cast<float>(w.ky) * v) +
                        kTau * static_cast<float>(w.cycles) * loop + w.phase);
    }
    return sum;
}

bool WritePng(const std::filesystem::path& folder, const std::string& name, const Picture& picture,
              std::string& error)
{
    std::string bytes;
    if (!EncodePng(picture, true, bytes) || !WriteFileBytes(folder / name, bytes))
    {
        error = (folder / name).string() + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace

Picture WaterTextures::Surface()
{
    const Colour deep = Hex(0x1F5FB8);
    const Colour blue = Hex(0x3C8CE8);
    const Colour light = Hex(0x62ACF0);
    Picture picture = Blank(kSurfaceSize);
    for (int y = 0; y < kSurfaceSize; ++y)
    {
        for (int x = 0; x < kSurfaceSize; ++x)
        {
            // Divided by the size, not size - 1: column 512 would be u = 1, the same as column 0,
            // so the edge column is not doubled when tiled.
            const float u = static_cast<float>(x) / kSurfaceSize;
            const float v = static_cast<float>(y) / kSurfaceSize;
            const float depth = Clouds(u, v, 4, 4, 101);
            const float glints = Clouds(u, v, 16, 2, 131);
            // Both halves meet at plain blue at 0.5, so there is no step. A high value is the
            // lighter water, and at 1 the mix stops at 0.6 of the way to light.
            Colour colour = depth < 0.5f ? Mix(deep, blue, depth * 2.0f)
                                         : Mix(blue, light, (depth - 0.5f) * 1.2f);
            // Only noise above 0.62 adds a glint, up to about 0.61 of the way to light.
            colour = Mix(colour, light, std::max(0.0f, glints - 0.62f) * 1.6f);
            // Deeper water hides more of the bed.
            Put(picture, x, y, colour, 0.84f + 0.16f * (1.0f - depth));
        }
    }
    return picture;
}

Picture WaterTextures::Bottom()
{
    const Colour sand = Hex(0xF2D9A0);
    const Colour shade = Hex(0xC9A46A);
    const Colour pebble = Hex(0x9C8466);
    // Round pebbles scattered over the bed; each wraps round the edges so that the bed tiles.
    struct Pebble
    {
        float u;
        float v;
        float radius;
        float tone;
    };
    std::vector<Pebble> pebbles;
    for (int i = 0; i < 26; ++i)
    {
        // The hash serves as a fixed random source: i picks the pebble and the second argument the
        // property. Radii run from 0.006 to 0.020 of the tile, about 3 to 10 pixels.
        pebbles.push_back({Lattice(i, 1, 251), Lattice(i, 2, 251),
                           0.006f + 0.014f * Lattice(i, 3, 251), Lattice(i, 4, 251)});
    }
    Picture picture = Blank(kSurfaceSize);
    for (int y = 0; y < kSurfaceSize; ++y)
    {
        for (int x = 0; x < kSurfaceSize; ++x)
        {
            const float u = static_cast<float>(x) / kSurfaceSize;
            const float v = static_cast<float>(y) / kSurfaceSize;
            // Ripples the current leaves in the sand, bent by a slow swell.
            const float bend = Clouds(u, v, 3, 2, 211) * 2.0f;
            // The whole factors 5 and 9 keep the ripples tiling, and the bend tiles because it
            // comes from Clouds.
            const float ripple = 0.5f + 0.5f * std::sin(kTau * (5.0f * u + 9.0f * v) + bend * 3.0f);
            const float grain = Clouds(u, v, 32, 2, 223);
            // The mix runs from -0.15 to 0.5, so the brightest grains go slightly past the sand
            // colour.
            Colour colour = Mix(sand, shade, ripple * 0.35f + (grain - 0.5f) * 0.3f);
            for (const Pebble& stone : pebbles)
            {
                // The nearest copy of the pebble across the wrapped edges.
                const float du = u - stone.u - std::round(u - stone.u);
                // Subtracting the rounded difference gives the shortest way round: v 0.99 against
                // a pebble at 0.01 gives 0.98 - 1 = -0.02.
                const float dv = v - stone.v - std::round(v - stone.v);
                const float d = std::hypot(du, dv);
                if (d < stone.radius)
                {
                    // Lit from the top-left, with a soft rim.
                    const float edge = std::min(1.0f, (stone.radius - d) / 0.004f);
                    // du and dv are negative towards the top-left, which raises the factor above
                    // 0.85. It can pass 1, and Byte then clamps the channel.
                    const float lit = 0.85f - 0.3f * (du + dv) / stone.radius;
                    const Colour rock = Mix(pebble, sand, stone.tone * 0.4f);
                    // The rim fades over 0.004 of the tile, about 2 pixels. Where pebbles overlap,
                    // the later one in the list is drawn on top.
                    colour = Mix(colour, Colour{rock.r * lit, rock.g * lit, rock.b * lit}, edge);
                }
            }
            Put(picture, x, y, colour, 1.0f);
        }
    }
    return picture;
}

Picture WaterTextures::Swarm(int frame)
{
    // The sign of the third value sets which way a wave travels, and its size how many cycles it
    // makes in a loop. The array lengths are repeated as counts in the WaveSum calls below.
    static const Wave kFirst[] = {{1, 2, 1, 0.0f}, {2, -1, -1, 1.3f}, {-3, -1, 1, 2.1f}};
    static const Wave kSecond[] = {
        {2, 3, -1, 0.7f}, {-1, 3, 1, 2.9f}, {3, 1, 2, 4.2f}, {-4, 1, -1, 5.1f}};
    const Colour glow = Hex(0xE8FBFF);
    const float loop = static_cast<float>(frame) / static_cast<float>(kSwarmFrames);
    Picture picture = Blank(kSwarmSize);
    for (int y = 0; y < kSwarmSize; ++y)
    {
        for (int x = 0; x < kSwarmSize; ++x)
        {
            const float u = static_cast<float>(x) / kSwarmSize;
            const float v = static_cast<float>(y) / kSwarmSize;
            // Light gathers in thin bright lines where the waves cancel out.
            const float a = std::fabs(WaveSum(kFirst, 3, u, v, loop));
            const float b = std::fabs(WaveSum(kSecond, 4, u, v, loop));
            // Each term peaks where its sum is zero and drops fast: a = 0.2 leaves about 0.37. The
            // finer second set counts half. Together they could reach 1.05 after scaling, so alpha
            // is capped at 0.8.
            const float light = std::exp(-5.0f * a) + 0.5f * std::exp(-6.0f * b);
            Put(picture, x, y, glow, std::min(0.8f, light * 0.7f));
        }
    }
    return picture;
}

bool WaterTextures::Generate(const std::filesystem::path& dataDir, std::string& error)
{
    const std::filesystem::path folder = dataDir / "textures";
    // The || stops at the first failure with error already filled by WritePng, and files written
    // earlier remain.
    if (!WritePng(folder, MapWater::kWaterTextureName, Surface(), error) ||
        !WritePng(folder, MapWater::kBottomTextureName, Bottom(), error))
    {
        return false;
    }
    for (int frame = 0; frame < kSwarmFrames; ++frame)
    {
        if (!WritePng(folder, MapWater::SwarmTextureName(frame), Swarm(frame), error))
        {
            return false;
        }
    }
    return true;
}

} // namespace Content
