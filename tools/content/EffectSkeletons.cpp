#include "EffectSkeletons.h"

#include "game/board/AnimNames.h"

#include <cmath>
#include <string>

namespace Content
{
namespace
{

constexpr float kPi = 3.14159265f;
const char* const kEffectsAtlas = "effects";
const char* const kCharactersAtlas = "characters";

// The sparks in the chip colours by colour name, then the other tints, on the first two rows of
// the effects page.
struct Tint
{
    const char* region;
    unsigned colour;
};
constexpr Tint kSparks[] = {
    {"fx_spark", 0xFFFFFF},      {"fx_spark_gold", 0xFFD84A}, {"fx_spark1", 0xE8413C},
    {"fx_spark2", 0xF39C21},     {"fx_spark3", 0xF6D530},     {"fx_spark4", 0x4CC35A},
    {"fx_spark5", 0x3C8CE8},     {"fx_spark6", 0xA35AD8},     {"fx_sparka", 0xFFF3C4},
    {"fx_spark_cyan", 0x7FE8FF},
};
const char* const kColourNames[] = {"1", "2", "3", "4", "5", "6", "a"};

std::unique_ptr<Canvas> EffectsPage(std::vector<Region>& regions)
{
    auto page = std::make_unique<Canvas>(1024, 512);
    for (size_t i = 0; i < std::size(kSparks); ++i)
    {
        const int x = static_cast<int>(i % 8) * 128;
        const int y = static_cast<int>(i / 8) * 128;
        page->SoftDisc(x + 64.0f, y + 64.0f, 44, Rgb::Hex(kSparks[i].colour), 1.0f);
        page->SoftDisc(x + 64.0f, y + 64.0f, 16, Rgb::Hex(0xFFFFFF), 0.9f);
        regions.push_back({kSparks[i].region, x, y, 128, 128});
    }
    const auto cell = [&](const char* name, int column, int row, int size) {
        regions.push_back({name, column * size, row * size, size, size});
    };
    page->Ring(320, 192, 52, 8, Rgb::Hex(0xFFFFFF), 1.0f);
    cell("fx_ring", 2, 1, 128);
    page->Ring(448, 192, 52, 10, Rgb::Hex(0xFFD84A), 1.0f);
    cell("fx_ring_gold", 3, 1, 128);
    page->Chip(576, 192, 54, Shape::Star, Rgb::Hex(0xFFD84A));
    cell("fx_star", 4, 1, 128);
    page->SoftDisc(704, 192, 62, Rgb::Hex(0xFFFFFF), 0.95f);
    cell("fx_glow", 5, 1, 128);
    page->SoftDisc(832, 192, 56, Rgb::Hex(0xFF7A30), 1.0f);
    page->SoftDisc(832, 200, 30, Rgb::Hex(0xFFD84A), 0.9f);
    cell("fx_flame", 6, 1, 128);
    page->Chip(128, 384, 104, Shape::Diamond, Rgb::Hex(0x7FE8FF));
    cell("diamond", 0, 1, 256);
    page->Joker(384, 384, 100);
    cell("fx_wild", 1, 1, 256);
    page->SoftDisc(640, 384, 90, Rgb::Hex(0xFFD84A), 1.0f);
    page->SoftDisc(640, 384, 48, Rgb::Hex(0xFFFFFF), 0.9f);
    cell("fx_orb", 2, 1, 256);
    page->SoftDisc(896, 384, 124, Rgb::Hex(0xFFFFFF), 0.9f);
    cell("fx_glow_big", 3, 1, 256);
    return page;
}

Sample EffectSample(const std::string& name, std::unique_ptr<Canvas> page = nullptr)
{
    Sample sample{name, kEffectsAtlas, std::move(page), {}, {}};
    sample.json = Skeleton(name.c_str(), kCell * 2, kCell * 2);
    sample.json["bones"].append(Bone("root", nullptr));
    sample.json["skins"]["default"] = Json::Value(Json::objectValue);
    return sample;
}

// A bone with an additive slot of the same name, hidden until an animation shows it.
void AddGlowPart(Sample& sample, const std::string& name, const char* parent = "root",
                 float x = 0.0f, float y = 0.0f)
{
    sample.json["bones"].append(Bone(name.c_str(), parent, x, y));
    sample.json["slots"].append(Slot(name.c_str(), name.c_str(), nullptr, "additive"));
}

// The slot's attachment "part" in the skin, showing the region at the size.
void Attach(Sample& sample, const char* skin, const std::string& slot, const char* region,
            float width, float height, float x = 0.0f)
{
    Json::Value attachment = RegionAttachment(width, height, x);
    attachment["path"] = region;
    sample.json["skins"][skin][slot]["part"] = attachment;
}

std::string Part(const char* prefix, int i)
{
    return prefix + std::to_string(i);
}

// Particles flying out from the centre (or in, towards it), shrinking and fading.
struct Burst
{
    const char* prefix;
    int count;
    float radius;
    float seconds;
    float delay = 0.0f;
    bool inward = false;
};

void AddBurstParts(Sample& sample, const Burst& burst)
{
    for (int i = 0; i < burst.count; ++i)
    {
        AddGlowPart(sample, Part(burst.prefix, i));
    }
}

void BurstKeys(AnimationKeys& keys, const Burst& burst)
{
    const float end = burst.delay + burst.seconds;
    for (int i = 0; i < burst.count; ++i)
    {
        const std::string name = Part(burst.prefix, i);
        // Evenly round, each a little off its neighbours so the burst does not look stamped.
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(burst.count) +
                            0.2f * static_cast<float>(i % 3);
        const float reach = burst.radius * (0.7f + 0.1f * static_cast<float>((i * 7) % 4));
        const float x = std::cos(angle) * reach;
        const float y = std::sin(angle) * reach;
        const float size = 0.6f + 0.2f * static_cast<float>(i % 3);
        keys.Show(name.c_str(), 0, "part");
        if (burst.inward)
        {
            keys.Translate(name.c_str(), {{0, x, y}, {end, 0, 0}});
            keys.Scale(name.c_str(), {{0, 0.3f, 0.3f}, {end, size, size}});
            keys.Alpha(name.c_str(), {{0, 0, 0}, {end * 0.4f, 1, 0}, {end, 1, 0}});
            continue;
        }
        keys.Translate(name.c_str(), {{0, 0, 0}, {burst.delay, 0, 0}, {end, x, y}});
        keys.Scale(name.c_str(), {{0, size, size}, {burst.delay, size, size}, {end, 0.2f, 0.2f}});
        keys.Alpha(name.c_str(), {{0, 0, 0}, {burst.delay + 0.01f, 1, 0}, {end, 0, 0}});
    }
}

// A glow that flares up and fades.
void FlashKeys(AnimationKeys& keys, const char* slot, float start, float seconds, float size)
{
    keys.Show(slot, 0, "part")
        .Scale(slot, {{0, 0.3f, 0.3f},
                      {start, 0.3f, 0.3f},
                      {start + seconds * 0.3f, size, size},
                      {start + seconds, size * 1.3f, size * 1.3f}})
        .Alpha(slot, {{0, 0, 0}, {start + 0.01f, 1, 0}, {start + seconds, 0, 0}});
}

// A ring that widens and fades.
void RingKeys(AnimationKeys& keys, const char* slot, float from, float to, float seconds)
{
    keys.Show(slot, 0, "part")
        .Scale(slot, {{0, from, from}, {seconds, to, to}})
        .Alpha(slot, {{0, 1, 0}, {seconds, 0, 0}});
}

// Gathering sparks, a closing ring and a flash where the new bonus appears.
Sample BombBirth()
{
    Sample sample = EffectSample("bomb_birth");
    const Burst sparks{"spark", 8, 220, 0.45f, 0, true};
    AddBurstParts(sample, sparks);
    AddGlowPart(sample, "ring");
    AddGlowPart(sample, "flash");
    for (int i = 0; i < sparks.count; ++i)
    {
        Attach(sample, "default", Part("spark", i), i % 2 ? "fx_spark_gold" : "fx_spark", 96, 96);
    }
    Attach(sample, "default", "ring", "fx_ring_gold", 256, 256);
    Attach(sample, "default", "flash", "fx_glow", 256, 256);
    AnimationKeys keys;
    BurstKeys(keys, sparks);
    keys.Show("ring", 0, "part")
        .Scale("ring", {{0, 1.6f, 1.6f}, {0.45f, 0.5f, 0.5f}})
        .Alpha("ring", {{0, 0, 0}, {0.2f, 1, 0}, {0.5f, 0, 0}});
    FlashKeys(keys, "flash", 0.4f, 0.2f, 1.2f);
    sample.json["animations"]["bomb_birth"] = keys.Value();
    return sample;
}

// Sparks evenly round the bone "spin", for an animation to turn.
void AddOrbit(Sample& sample, int count, float radius)
{
    sample.json["bones"].append(Bone("spin", "root"));
    for (int i = 0; i < count; ++i)
    {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
        AddGlowPart(sample, Part("spark", i), "spin", std::cos(angle) * radius,
                    std::sin(angle) * radius);
    }
}

// A glowing orb with sparks circling it while the bonus flies.
Sample BombFly()
{
    Sample sample = EffectSample("bomb_fly");
    AddGlowPart(sample, "orb");
    AddOrbit(sample, 3, 90);
    for (int i = 0; i < 3; ++i)
    {
        Attach(sample, "default", Part("spark", i), "fx_spark_gold", 64, 64);
    }
    Attach(sample, "default", "orb", "fx_orb", 160, 160);
    AnimationKeys keys;
    keys.Show("orb", 0, "part")
        .Scale("orb", {{0, 0.9f, 0.9f}, {0.2f, 1.1f, 1.1f}, {0.4f, 0.9f, 0.9f}})
        .Rotate("spin", {{0, 0, 0}, {0.2f, -180, 0}, {0.4f, -360, 0}});
    for (int i = 0; i < 3; ++i)
    {
        keys.Show(Part("spark", i).c_str(), 0, "part");
    }
    sample.json["animations"]["bomb_fly"] = keys.Value();
    return sample;
}

// The bonus going off: a flash, a widening ring and sparks in all directions.
Sample BombBoom()
{
    Sample sample = EffectSample("bomb_boom");
    const Burst sparks{"spark", 12, 320, 0.5f};
    AddGlowPart(sample, "flash");
    AddGlowPart(sample, "ring");
    AddBurstParts(sample, sparks);
    for (int i = 0; i < sparks.count; ++i)
    {
        Attach(sample, "default", Part("spark", i), i % 3 ? "fx_spark_gold" : "fx_spark", 96, 96);
    }
    Attach(sample, "default", "flash", "fx_glow_big", 320, 320);
    Attach(sample, "default", "ring", "fx_ring", 256, 256);
    AnimationKeys keys;
    FlashKeys(keys, "flash", 0, 0.35f, 1.2f);
    RingKeys(keys, "ring", 0.3f, 2.4f, 0.45f);
    BurstKeys(keys, sparks);
    sample.json["animations"]["bomb_boom"] = keys.Value();
    return sample;
}

// Lines of one to six cells along the x axis from the origin: the beam under the chips, the
// sparks and the flash at its start over them.
Sample BombExplosion()
{
    constexpr int kLongest = 6;
    constexpr int kSparksPerCell = 2;
    Sample sample = EffectSample("bomb_explosion");
    AddGlowPart(sample, "beam");
    AddGlowPart(sample, "flash");
    for (int i = 0; i < kLongest * kSparksPerCell + 2; ++i)
    {
        AddGlowPart(sample, Part("spark", i));
        Attach(sample, "default", Part("spark", i), i % 2 ? "fx_spark_gold" : "fx_spark", 80, 80);
    }
    Attach(sample, "default", "flash", "fx_glow", 256, 256);
    Json::Value& list = sample.json["animations"];
    for (int n = 1; n <= kLongest; ++n)
    {
        const float length = kCell * static_cast<float>(n);
        // The beam's own attachment per length, so its glow ends at the last cell.
        Json::Value beam = RegionAttachment(length + kCell * 0.5f, kCell * 0.45f, length / 2);
        beam["path"] = "fx_glow";
        sample.json["skins"]["default"]["beam"]["beam" + std::to_string(n)] = beam;

        AnimationKeys line;
        line.Show("beam", 0, ("beam" + std::to_string(n)).c_str())
            .Scale("beam", {{0, 1, 0.2f}, {0.1f, 1, 1.1f}, {0.45f, 1, 0.1f}})
            .Alpha("beam", {{0, 1, 0}, {0.45f, 0, 0}});
        list["explosion_line" + std::to_string(n)] = line.Value();

        AnimationKeys smoke;
        FlashKeys(smoke, "flash", 0, 0.3f, 1.0f);
        const int count = n * kSparksPerCell + 2;
        for (int i = 0; i < count; ++i)
        {
            const std::string name = Part("spark", i);
            const float x = length * static_cast<float>(i) / static_cast<float>(count - 1);
            const float drift =
                (i % 2 ? 1.0f : -1.0f) * (40.0f + 10.0f * static_cast<float>(i % 3));
            const float delay = 0.2f * static_cast<float>(i) / static_cast<float>(count);
            smoke.Show(name.c_str(), 0, "part")
                .Translate(name.c_str(), {{0, x, 0}, {delay, x, 0}, {delay + 0.35f, x, drift}})
                .Scale(name.c_str(), {{0, 0.4f, 0.4f}, {delay, 1, 1}, {delay + 0.35f, 0.3f, 0.3f}})
                .Alpha(name.c_str(), {{0, 0, 0}, {delay + 0.01f, 1, 0}, {delay + 0.35f, 0, 0}});
        }
        list["explosion_smoke" + std::to_string(n)] = smoke.Value();
    }
    return sample;
}

// Shards in the chip's colour and a white flash; skin "break_new" + colour name.
Sample ElementsBreak()
{
    Sample sample = EffectSample("elements_break");
    const Burst shards{"shard", 8, 200, 0.4f};
    AddGlowPart(sample, "flash");
    AddBurstParts(sample, shards);
    for (size_t c = 0; c < std::size(kColourNames); ++c)
    {
        const std::string skin = std::string("break_new") + kColourNames[c];
        const std::string region = std::string("fx_spark") + kColourNames[c];
        for (int i = 0; i < shards.count; ++i)
        {
            Attach(sample, skin.c_str(), Part("shard", i), region.c_str(), 96, 96);
        }
        Attach(sample, skin.c_str(), "flash", "fx_glow", 256, 256);
    }
    AnimationKeys keys;
    FlashKeys(keys, "flash", 0, 0.25f, 1.1f);
    BurstKeys(keys, shards);
    sample.json["animations"]["break_new2"] = keys.Value();
    return sample;
}

// The points on their way to the score: a pulsing golden orb.
Sample Energy()
{
    Sample sample = EffectSample("energy");
    AddGlowPart(sample, "glow");
    AddGlowPart(sample, "orb");
    Attach(sample, "default", "glow", "fx_glow", 200, 200);
    Attach(sample, "default", "orb", "fx_orb", 120, 120);
    AnimationKeys keys;
    keys.Show("glow", 0, "part")
        .Show("orb", 0, "part")
        .Scale("orb", {{0, 1, 1}, {0.3f, 1.15f, 1.15f}, {0.6f, 1, 1}})
        .Alpha("glow", {{0, 0.5f, 0}, {0.3f, 1, 0}, {0.6f, 0.5f, 0}});
    sample.json["animations"]["stand"] = keys.Value();
    return sample;
}

// A golden star popping up with a ring and sparks.
Sample StarBirth()
{
    Sample sample = EffectSample("star_birth");
    const Burst sparks{"spark", 10, 260, 0.55f, 0.15f};
    AddGlowPart(sample, "ring");
    AddBurstParts(sample, sparks);
    AddGlowPart(sample, "star");
    for (int i = 0; i < sparks.count; ++i)
    {
        Attach(sample, "default", Part("spark", i), i % 2 ? "fx_spark_gold" : "fx_spark", 72, 72);
    }
    Attach(sample, "default", "ring", "fx_ring_gold", 200, 200);
    Attach(sample, "default", "star", "fx_star", 160, 160);
    AnimationKeys keys;
    keys.Show("star", 0, "part")
        .Scale("star", {{0, 0, 0}, {0.25f, 1.5f, 1.5f}, {0.45f, 1, 1}})
        .Rotate("star", {{0, -90, 0}, {0.45f, 0, 0}})
        .Alpha("star", {{0, 1, 0}, {0.6f, 1, 0}, {0.8f, 0, 0}});
    RingKeys(keys, "ring", 0.3f, 2.2f, 0.5f);
    BurstKeys(keys, sparks);
    sample.json["animations"]["birth2"] = keys.Value();
    return sample;
}

// The diamond on the board: every chip move, its break and its flight to the purse.
Sample Diamond()
{
    Sample sample = EffectSample("diamond");
    sample.json["bones"].append(Bone("chip", "root"));
    AddGlowPart(sample, "glow", "chip");
    sample.json["slots"].append(Slot("chip", "chip", "diamond"));
    sample.json["skins"]["default"]["chip"]["diamond"] = RegionAttachment(kCell, kCell);
    Attach(sample, "default", "glow", "fx_glow", kCell * 1.2f, kCell * 1.2f);
    const Burst sparks{"spark", 8, 220, 0.4f};
    AddBurstParts(sample, sparks);
    for (int i = 0; i < sparks.count; ++i)
    {
        Attach(sample, "default", Part("spark", i), i % 2 ? "fx_spark_cyan" : "fx_spark", 80, 80);
    }
    Json::Value& list = sample.json["animations"];
    AddPlainChipMoves(list);
    list["hint"] = AnimationKeys()
                       .Scale("chip", {{0, 1, 1}, {0.3f, 1.1f, 1.1f}, {0.6f, 1, 1}})
                       .Show("glow", 0, "part")
                       .Alpha("glow", {{0, 0, 0}, {0.3f, 0.8f, 0}, {0.6f, 0, 0}})
                       .Value();
    list["select_tap"] = AnimationKeys().Scale("chip", {{0, 1, 1}, {0.15f, 1.15f, 1.15f}}).Value();
    AnimationKeys breakEffect;
    breakEffect.Scale("chip", {{0, 1, 1}, {0.15f, 1.2f, 1.2f}, {0.35f, 0.3f, 0.3f}})
        .Alpha("chip", {{0, 1, 0}, {0.35f, 0, 0}});
    FlashKeys(breakEffect, "glow", 0, 0.3f, 1.0f);
    BurstKeys(breakEffect, sparks);
    list["break_effect"] = breakEffect.Value();
    list["break_effect_fly"] = AnimationKeys()
                                   .Show("glow", 0, "part")
                                   .Rotate("chip", {{0, -8, 0}, {0.2f, 8, 0}, {0.4f, -8, 0}})
                                   .Alpha("glow", {{0, 0.4f, 0}, {0.2f, 0.9f, 0}, {0.4f, 0.4f, 0}})
                                   .Value();
    return sample;
}

// A diamond of a grant or a reward on its way to the purse: it rocks a little in its pulsing glow
// while sparkles flare up round it and drift off behind.
Sample ShopDiamond()
{
    Sample sample = EffectSample("shop_diamond");
    sample.json["bones"].append(Bone("gem", "root"));
    AddGlowPart(sample, "glow", "gem");
    sample.json["slots"].append(Slot("gem", "gem", "diamond"));
    sample.json["skins"]["default"]["gem"]["diamond"] =
        RegionAttachment(kCell * 0.55f, kCell * 0.55f);
    Attach(sample, "default", "glow", "fx_glow", kCell * 0.9f, kCell * 0.9f);
    constexpr int kSparkles = 6;
    constexpr float kSeconds = 0.75f;
    for (int i = 0; i < kSparkles; ++i)
    {
        AddGlowPart(sample, Part("spark", i));
        Attach(sample, "default", Part("spark", i), i % 2 ? "fx_spark_cyan" : "fx_spark", 56, 56);
    }
    AnimationKeys keys;
    keys.Show("glow", 0, "part")
        .Scale("gem", {{0, 0.8f, 0.8f}, {0.15f, 1.1f, 1.1f}, {0.3f, 1, 1}, {kSeconds, 1, 1}})
        .Rotate("gem", {{0, -10, 0}, {0.25f, 10, 0}, {0.5f, -10, 0}, {kSeconds, 0, 0}})
        .Alpha("glow", {{0, 0.5f, 0}, {0.2f, 1, 0}, {0.45f, 0.6f, 0}, {kSeconds, 1, 0}});
    for (int i = 0; i < kSparkles; ++i)
    {
        const std::string name = Part("spark", i);
        const float start = 0.1f * static_cast<float>(i);
        const float end = start + 0.3f;
        const float angle = 2.0f * kPi * static_cast<float>(i) / kSparkles + 0.5f;
        const float x = std::cos(angle) * 60.0f;
        const float y = std::sin(angle) * 60.0f;
        keys.Show(name.c_str(), 0, "part")
            .Translate(name.c_str(), {{0, x, y}, {start, x, y}, {end, x * 1.8f, y * 1.8f - 40.0f}})
            .Scale(name.c_str(),
                   {{0, 0.4f, 0.4f}, {start, 0.4f, 0.4f}, {start + 0.1f, 1, 1}, {end, 0.3f, 0.3f}})
            .Alpha(name.c_str(), {{0, 0, 0}, {start, 0, 0}, {start + 0.08f, 1, 0}, {end, 0, 0}});
    }
    sample.json["animations"]["shop_diamond_fx"] = keys.Value();
    return sample;
}

// The burst over a level icon as the map zooms into it: a bright flash, a golden star popping, a
// widening ring and sparks flying out, all additive.
Sample WowEnter()
{
    Sample sample = EffectSample("wow_enter");
    const Burst sparks{"spark", 14, 380, 0.7f, 0.1f};
    AddGlowPart(sample, "flash");
    AddGlowPart(sample, "ring");
    AddBurstParts(sample, sparks);
    AddGlowPart(sample, "star");
    for (int i = 0; i < sparks.count; ++i)
    {
        Attach(sample, "default", Part("spark", i), i % 2 ? "fx_spark_gold" : "fx_spark", 96, 96);
    }
    Attach(sample, "default", "flash", "fx_glow_big", 360, 360);
    Attach(sample, "default", "ring", "fx_ring_gold", 256, 256);
    Attach(sample, "default", "star", "fx_star", 200, 200);
    AnimationKeys keys;
    FlashKeys(keys, "flash", 0, 0.5f, 1.4f);
    RingKeys(keys, "ring", 0.3f, 2.6f, 0.8f);
    keys.Show("star", 0, "part")
        .Scale("star", {{0, 0, 0}, {0.25f, 1.4f, 1.4f}, {0.45f, 1, 1}, {1, 0.6f, 0.6f}})
        .Rotate("star", {{0, -120, 0}, {0.45f, 0, 0}, {1, 30, 0}})
        .Alpha("star", {{0, 1, 0}, {0.6f, 1, 0}, {1, 0, 0}});
    BurstKeys(keys, sparks);
    sample.json["animations"]["wow_boom"] = keys.Value();
    return sample;
}

// Booster 3 shuffles: sparks of every colour swirling in.
void ShuffleKeys(Sample& sample, AnimationKeys& keys)
{
    sample.json["bones"].append(Bone("spin", "root"));
    for (int i = 0; i < 12; ++i)
    {
        const float angle = 2.0f * kPi * static_cast<float>(i) / 12.0f;
        const std::string name = Part("spark", i);
        AddGlowPart(sample, name, "spin", std::cos(angle) * 260, std::sin(angle) * 260);
        const std::string region = std::string("fx_spark") + kColourNames[i % 6];
        Attach(sample, "default", name, region.c_str(), 96, 96);
        keys.Show(name.c_str(), 0, "part")
            .Scale(name.c_str(), {{0, 1, 1}, {0.7f, 0.2f, 0.2f}})
            .Alpha(name.c_str(), {{0, 1, 0}, {0.7f, 0, 0}});
    }
    keys.Rotate("spin", {{0, 0, 0}, {0.35f, -180, 0}, {0.7f, -360, 0}})
        .Scale("spin", {{0, 1.3f, 1.3f}, {0.7f, 0.2f, 0.2f}});
}

// Booster 4 adds lightning: a bright column with sparks.
void LightningKeys(Sample& sample, AnimationKeys& keys)
{
    AddGlowPart(sample, "beam");
    Attach(sample, "default", "beam", "fx_glow", kCell * 0.5f, kCell * 4);
    keys.Show("beam", 0, "part")
        .Scale("beam", {{0, 0.2f, 1}, {0.1f, 1.2f, 1}, {0.5f, 0.1f, 1}})
        .Alpha("beam", {{0, 1, 0}, {0.5f, 0, 0}});
    const Burst sparks{"spark", 8, 240, 0.4f, 0.1f};
    AddBurstParts(sample, sparks);
    for (int i = 0; i < sparks.count; ++i)
    {
        Attach(sample, "default", Part("spark", i), "fx_spark_gold", 80, 80);
    }
    BurstKeys(keys, sparks);
}

// Booster 5 swaps: two orbs crossing.
void SwapKeys(Sample& sample, AnimationKeys& keys)
{
    for (const char* orb : {"left", "right"})
    {
        AddGlowPart(sample, orb);
        Attach(sample, "default", orb, "fx_orb", 128, 128);
    }
    keys.Show("left", 0, "part")
        .Show("right", 0, "part")
        .Translate("left", {{0, -kCell, 0}, {0.5f, kCell, 0}})
        .Translate("right", {{0, kCell, 0}, {0.5f, -kCell, 0}})
        .Alpha("left", {{0, 1, 0}, {0.4f, 1, 0}, {0.6f, 0, 0}})
        .Alpha("right", {{0, 1, 0}, {0.4f, 1, 0}, {0.6f, 0, 0}});
}

// Booster 6 is the colour bomb: a big burst in the chosen chip colour ("element" + colour).
void ColourBombKeys(Sample& sample, AnimationKeys& keys)
{
    const Burst sparks{"spark", 16, 420, 0.6f};
    AddGlowPart(sample, "flash");
    AddBurstParts(sample, sparks);
    const auto skin = [&](const std::string& name, const std::string& region)
    {
        Attach(sample, name.c_str(), "flash", "fx_glow_big", 360, 360);
        for (int i = 0; i < sparks.count; ++i)
        {
            Attach(sample, name.c_str(), Part("spark", i), i % 4 ? region.c_str() : "fx_spark", 112,
                   112);
        }
    };
    skin("default", "fx_spark_gold");
    for (const char* colour : kColourNames)
    {
        skin(std::string("element") + colour, std::string("fx_spark") + colour);
    }
    FlashKeys(keys, "flash", 0, 0.4f, 1.3f);
    BurstKeys(keys, sparks);
}

// Booster 7 sets a joker: the rainbow chip popping with sparks of every colour.
void WildcardKeys(Sample& sample, AnimationKeys& keys)
{
    AddGlowPart(sample, "wild");
    Attach(sample, "default", "wild", "fx_wild", kCell, kCell);
    const Burst sparks{"spark", 12, 300, 0.5f, 0.15f};
    AddBurstParts(sample, sparks);
    for (int i = 0; i < sparks.count; ++i)
    {
        const std::string region = std::string("fx_spark") + kColourNames[i % 6];
        Attach(sample, "default", Part("spark", i), region.c_str(), 88, 88);
    }
    keys.Show("wild", 0, "part")
        .Scale("wild", {{0, 0, 0}, {0.2f, 1.3f, 1.3f}, {0.35f, 1, 1}})
        .Alpha("wild", {{0, 1, 0}, {0.45f, 1, 0}, {0.7f, 0, 0}});
    BurstKeys(keys, sparks);
}

Sample BoosterFx(int kind, void (*build)(Sample&, AnimationKeys&))
{
    Sample sample = EffectSample("booster_fx" + std::to_string(kind));
    AnimationKeys keys;
    build(sample, keys);
    sample.json["animations"]["effect"] = keys.Value();
    return sample;
}

// The marker over a chip that a booster may target: a pulsing ring with two sparks circling
// it, tinted per booster ("booster" + action kind).
Sample LocateBooster()
{
    Sample sample = EffectSample("locate_booster");
    AddGlowPart(sample, "ring");
    AddOrbit(sample, 2, 110);
    const char* const tints[] = {"fx_spark_gold", "fx_spark5",     "fx_spark4", "fx_spark1",
                                 "fx_sparka",     "fx_spark_cyan", "fx_spark6"};
    for (int kind = 3; kind <= 9; ++kind)
    {
        const std::string skin = "booster" + std::to_string(kind);
        Attach(sample, skin.c_str(), "ring", "fx_ring_gold", 240, 240);
        for (int i = 0; i < 2; ++i)
        {
            Attach(sample, skin.c_str(), Part("spark", i), tints[kind - 3], 72, 72);
        }
    }
    sample.json["animations"]["idle"] =
        AnimationKeys()
            .Show("ring", 0, "part")
            .Show("spark0", 0, "part")
            .Show("spark1", 0, "part")
            .Scale("ring", {{0, 0.9f, 0.9f}, {0.5f, 1.05f, 1.05f}, {1, 0.9f, 0.9f}})
            .Alpha("ring", {{0, 0.6f, 0}, {0.5f, 1, 0}, {1, 0.6f, 0}})
            .Rotate("spin", {{0, 0, 0}, {0.5f, -180, 0}, {1, -360, 0}})
            .Value();
    return sample;
}

// The level characters: a round body with its element on top, big eyes, lit from the top-left.
struct CharacterLook
{
    const char* name;
    unsigned body;
    unsigned crest;
    Shape crestShape;
};
constexpr CharacterLook kCharacters[] = {
    {"character_fire", 0xF36A2A, 0xF6D530, Shape::Triangle},
    {"character_water", 0x3C8CE8, 0x9FD8F0, Shape::Diamond},
    {"character_air", 0x8FD8CC, 0xDDF3FF, Shape::Star},
};

// The tutorial character's speech bubble, below the characters on their page.
constexpr int kBubbleTop = 256;
constexpr int kBubbleWidth = 576;
constexpr int kBubbleHeight = 224;

std::unique_ptr<Canvas> CharactersPage(std::vector<Region>& regions)
{
    auto page = std::make_unique<Canvas>(1024, 512);
    for (size_t i = 0; i < std::size(kCharacters); ++i)
    {
        const CharacterLook& look = kCharacters[i];
        const float cx = 128.0f + 256.0f * static_cast<float>(i);
        // The body sits high enough that its shadow below-right ends inside the region: a
        // shadow cut at the region's edge shows as a straight line under the character.
        page->Chip(cx, 62, 52, look.crestShape, Rgb::Hex(look.crest));
        page->Chip(cx, 144, 86, Shape::Circle, Rgb::Hex(look.body));
        for (float side : {-1.0f, 1.0f})
        {
            page->SoftDisc(cx + side * 30.0f, 132, 21, Rgb::Hex(0xFFFFFF), 1.0f);
            page->SoftDisc(cx + side * 28.0f, 136, 10, Rgb::Hex(0x1A1C3A), 1.0f);
        }
        page->SoftDisc(cx, 180, 13, Rgb::Hex(0x7A2A1A), 0.8f);
        regions.push_back({look.name, static_cast<int>(cx) - 128, 0, 256, 256});
    }
    page->SoftDisc(896, 128, 40, Rgb::Hex(0xFFD84A), 1.0f);
    page->SoftDisc(896, 128, 14, Rgb::Hex(0xFFFFFF), 0.9f);
    regions.push_back({"character_spark", 832, 64, 128, 128});
    page->Panel(8, kBubbleTop + 8, kBubbleWidth - 16, kBubbleTop + kBubbleHeight - 24,
                Rgb::Hex(0xFFF6E5), Rgb::Hex(0x7A4B2A));
    regions.push_back({"tutorial_bubble", 0, kBubbleTop, kBubbleWidth, kBubbleHeight});
    // Transparent: the text box only needs the slot's rect.
    regions.push_back({"tutorial_rect", 1008, 496, 8, 8});
    // The level-goal panel the fire character carries, beside the bubble: the cream panel and a
    // blank place for the texts and icons the game scene draws.
    page->Panel(582, 262, 826, 374, Rgb::Hex(0xFFF6E5), Rgb::Hex(0x7A4B2A));
    regions.push_back({"ls_panel", 576, 256, 256, 128});
    regions.push_back({"ls_blank", 992, 496, 8, 8});
    return page;
}

// The fire character's level-goal display: the character above a panel with the mode's header,
// four goal places and the counter place, in cell units (256 per cell). The slots show only in
// the level-goal animations, which hide the plain body; the game scene reads the slots
// "rect_ls_goal..." for its texts and icons and their colours' alpha for its fade. The goal
// places are blank: the scene centres a level's one to three goals on the four, so a drawn mount
// would stand empty beside them.
const char* const kGoalSlots[] = {
    "goal_fire",           "rect_ls_goal",        "rect_ls_goal_header", "rect_ls_goal_mount1",
    "rect_ls_goal_mount2", "rect_ls_goal_mount3", "rect_ls_goal_mount4", "rect_ls_goal_num"};

void AddLevelGoalSlots(Sample& sample)
{
    Json::Value& json = sample.json;
    Json::Value& skin = json["skins"]["default"];
    const auto add = [&](const char* slot, const char* region, float w, float h, float x, float y)
    {
        json["slots"].append(Slot(slot, "body", nullptr));
        skin[slot][region] = RegionAttachment(w, h, x, y);
    };
    add("goal_fire", "character_fire", 620, 620, 0, -560);
    add("rect_ls_goal", "ls_panel", 1700, 900, 0, 150);
    add("rect_ls_goal_header", "ls_blank", 1500, 220, 0, 460);
    for (int i = 0; i < 4; ++i)
    {
        const std::string name = "rect_ls_goal_mount" + std::to_string(i + 1);
        add(name.c_str(), "ls_blank", 300, 300, -540.0f + 360.0f * static_cast<float>(i), 160);
    }
    add("rect_ls_goal_num", "ls_blank", 300, 120, -540, -70);
}

// A level-goal animation: the plain body hidden, the goal slots shown, fading between the alphas.
AnimationKeys LevelGoal(AnimationKeys keys, float from, float to, float length)
{
    keys.Show("body", 0, nullptr);
    const char* const regions[] = {"character_fire", "ls_panel", "ls_blank", "ls_blank",
                                   "ls_blank",       "ls_blank", "ls_blank", "ls_blank"};
    for (size_t i = 0; i < std::size(kGoalSlots); ++i)
    {
        keys.Show(kGoalSlots[i], 0, regions[i]);
    }
    for (const char* slot : {"goal_fire", "rect_ls_goal", "rect_ls_goal_header"})
    {
        keys.Alpha(slot, {{0, from, 0}, {length, to, 0}});
    }
    return keys;
}

using Keys = std::initializer_list<AnimationKeys::Key>;

AnimationKeys Body(Keys scale, Keys rotate = {{0, 0, 0}}, Keys translate = {{0, 0, 0}})
{
    AnimationKeys keys;
    keys.Scale("body", scale).Rotate("body", rotate).Translate("body", translate);
    return keys;
}

// A cheer that plays once: the body pops in, hops twice and goes, with a burst of sparks.
AnimationKeys Cheer()
{
    AnimationKeys keys = Body(
        {{0, 0, 0}, {0.3f, 1.1f, 1.1f}, {0.45f, 1, 1}, {1.6f, 1, 1}, {2, 0, 0}}, {{0, 0, 0}},
        {{0, 0, 0}, {0.45f, 0, 0}, {0.65f, 0, 90}, {0.85f, 0, 0}, {1.05f, 0, 90}, {1.25f, 0, 0}});
    BurstKeys(keys, Burst{"spark", 8, 420, 0.8f, 0.5f});
    return keys;
}

// The cheer the level end loops: two hops with a squash on each landing, starting and ending
// at rest, so the loop never shows a seam.
AnimationKeys CheerLoop()
{
    return Body({{0, 1, 1},
                 {0.45f, 1, 1},
                 {0.55f, 0.94f, 1.06f},
                 {0.85f, 1.06f, 0.94f},
                 {0.95f, 0.94f, 1.06f},
                 {1.25f, 1.06f, 0.94f},
                 {1.4f, 1, 1},
                 {2, 1, 1}},
                {{0, 0, 0}},
                {{0, 0, 0},
                 {0.45f, 0, 0},
                 {0.65f, 0, 90},
                 {0.85f, 0, 0},
                 {1.05f, 0, 90},
                 {1.25f, 0, 0},
                 {2, 0, 0}});
}

// The alchemy loss plays once: the body pops in and droops, then goes.
AnimationKeys Droop()
{
    return Body({{0, 0, 0},
                 {0.3f, 1.05f, 1.05f},
                 {0.45f, 1, 1},
                 {1, 1.08f, 0.85f},
                 {1.4f, 1.08f, 0.85f},
                 {1.8f, 0, 0}},
                {{0, 0, 0}, {0.45f, 0, 0}, {0.7f, -6, 0}, {0.95f, 6, 0}, {1.2f, 0, 0}});
}

// The droop the level end loops: slumped, slowly rocking, the same at both ends.
AnimationKeys DroopLoop()
{
    return Body({{0, 1.04f, 0.9f}, {0.9f, 1.08f, 0.85f}, {1.8f, 1.04f, 0.9f}},
                {{0, 0, 0}, {0.45f, -5, 0}, {1.35f, 5, 0}, {1.8f, 0, 0}});
}

AnimationKeys Enter(float seconds)
{
    return Body({{0, 0, 0}, {0.3f, 1.1f, 1.1f}, {0.45f, 1, 1}, {seconds, 1, 1}});
}

AnimationKeys Leave(float seconds)
{
    return Body({{0, 1, 1}, {0.15f, 1.1f, 1.1f}, {seconds, 0, 0}});
}

AnimationKeys Sway()
{
    return Body({{0, 1, 1}, {1, 1.03f, 0.97f}, {2, 1, 1}},
                {{0, 0, 0}, {0.5f, 4, 0}, {1.5f, -4, 0}, {2, 0, 0}});
}

// The tutorial character (the air character) speaks from a bubble to its right; the scene
// fits the step's text into the bubble's text slot, whose colour is the text's.
constexpr float kBubbleX = 3.35f * kCell;
constexpr float kBubbleCells = 4.6f;

void AddTutorialBubble(Json::Value& json)
{
    json["bones"].append(Bone("bubble", "root", kBubbleX, 0.0f));
    // Both hidden in the setup pose: the character's other scenes show no bubble.
    json["slots"].append(Slot("bubble", "bubble", nullptr));
    Json::Value text = Slot("rect_tutorial_text", "bubble", nullptr);
    text["color"] = "5a3418ff";
    json["slots"].append(text);
    const float width = kBubbleCells * kCell;
    const float height = width * kBubbleHeight / kBubbleWidth;
    json["skins"]["default"]["bubble"]["tutorial_bubble"] = RegionAttachment(width, height);
    json["skins"]["default"]["rect_tutorial_text"]["tutorial_rect"] =
        RegionAttachment(width * 0.84f, height * 0.62f, -0.02f * width, 0.04f * height);
}

// The transitions between steps, with and without the bubble, and the loop behind them.
void AddTutorialAnimations(Json::Value& list)
{
    const auto bubble = [](AnimationKeys keys, bool shown, Keys scale)
    {
        keys.Show("bubble", 0, shown ? "tutorial_bubble" : nullptr)
            .Show("rect_tutorial_text", 0, shown ? "tutorial_rect" : nullptr);
        if (shown)
        {
            keys.Scale("bubble", scale);
        }
        return keys.Value();
    };
    const Keys pop{{0, 0, 0}, {0.2f, 0, 0}, {0.4f, 1.06f, 1.06f}, {0.5f, 1, 1}};
    const Keys nudge{{0, 1, 1}, {0.12f, 0.94f, 0.94f}, {0.3f, 1, 1}};
    const Keys fold{{0, 1, 1}, {0.25f, 0, 0}};
    for (const bool shown : {true, false})
    {
        const std::string suffix = shown ? "" : "_notext";
        list["activate_tutorial" + suffix] = bubble(Enter(0.5f), shown, pop);
        list["next_tutorial" + suffix] =
            bubble(Body({{0, 1, 1}, {0.15f, 1.08f, 1.08f}, {0.3f, 1, 1}}), shown, nudge);
        list["deactivate" + suffix] = bubble(Leave(0.5f), shown, fold);
    }
    // The loop behind a step's transition keeps the bubble up: the text is drawn in it.
    list["active_tutorial"] = bubble(Sway(), true, {{0, 1, 1}});
}

Sample Character(size_t index)
{
    const CharacterLook& look = kCharacters[index];
    Sample sample{look.name, kCharactersAtlas, nullptr, {}, {}};
    if (index == 0)
    {
        sample.page = CharactersPage(sample.regions);
    }
    Json::Value& json = sample.json = Skeleton(look.name, kCell * 2, kCell * 2);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("body", "root"));
    json["slots"].append(Slot("body", "body", look.name));
    json["skins"]["default"]["body"][look.name] = RegionAttachment(kCell * 2, kCell * 2);
    AddBurstParts(sample, Burst{"spark", 8, 0, 0});
    for (int i = 0; i < 8; ++i)
    {
        Attach(sample, "default", Part("spark", i), "character_spark", 96, 96);
    }
    Json::Value& list = json["animations"];
    const std::string name = look.name;
    if (name == "character_fire")
    {
        list["fail_level_alchemy"] = Droop().Value();
        list["fail_levelend"] = DroopLoop().Value();
        AddLevelGoalSlots(sample);
        AnimationKeys grow;
        grow.Scale("body", {{0, 0.6f, 0.6f}, {0.3f, 1.05f, 1.05f}, {0.4f, 1, 1}, {1.6f, 1, 1}});
        list["levelgoal1"] = LevelGoal(grow, 0, 1, 0.25f).Value();
        AnimationKeys shrink;
        shrink.Scale("body", {{0, 1, 1}, {0.4f, 0.8f, 0.8f}});
        list["levelgoal2"] = LevelGoal(shrink, 1, 0, 0.4f).Value();
        list["active_selectbooster"] = Sway().Value();
    }
    else if (name == "character_water")
    {
        list["end_level_fm"] = Cheer().Value();
        list["level_win"] = CheerLoop().Value();
        // The task intro's base elements leave from this rect, as small as it is against a spot;
        // on the root, so it keeps its size while the body pops in.
        json["slots"].append(Slot("rect_start_reaction", "root", "ls_blank"));
        json["skins"]["default"]["rect_start_reaction"]["ls_blank"] = RegionAttachment(150, 150);
        list["start_level_alchemy1"] = Enter(1.2f).Value();
        list["start_level_alchemy2"] = Leave(0.6f).Value();
    }
    if (name != "character_fire")
    {
        list["fbconnect"] = Sway().Value();
        list["invite_friends"] = Sway().Value();
    }
    if (name == "character_air")
    {
        AddTutorialBubble(json);
        AddTutorialAnimations(list);
    }
    return sample;
}

} // namespace

void AddEffectSkeletons(std::vector<Sample>& samples)
{
    Sample first = BombBirth();
    first.page = EffectsPage(first.regions);
    samples.push_back(std::move(first));
    samples.push_back(BombFly());
    samples.push_back(BombBoom());
    samples.push_back(BombExplosion());
    samples.push_back(ElementsBreak());
    samples.push_back(Energy());
    samples.push_back(StarBirth());
    samples.push_back(Diamond());
    samples.push_back(ShopDiamond());
    samples.push_back(WowEnter());
    samples.push_back(BoosterFx(3, ShuffleKeys));
    samples.push_back(BoosterFx(4, LightningKeys));
    samples.push_back(BoosterFx(5, SwapKeys));
    samples.push_back(BoosterFx(6, ColourBombKeys));
    samples.push_back(BoosterFx(7, WildcardKeys));
    samples.push_back(LocateBooster());
    for (size_t i = 0; i < std::size(kCharacters); ++i)
    {
        samples.push_back(Character(i));
    }
}

} // namespace Content
