/*
 * Builds the skeleton samples of the game's animations and writes them out as skeleton JSON, atlas
 * text and PNG page. A builder function draws its pictures on a canvas, lists the regions cut from
 * it and fills in the bones, slots, skins and animations that use those regions by name. Samples
 * that depend on the layouts are built and checked before the rest, and one loop at the end writes
 * everything. A sample without a canvas writes only its JSON and relies on an atlas that another
 * sample brings.
 */
#include "SkeletonGenerator.h"

#include "AlchemySkeletons.h"
#include "ComicsSkeletons.h"
#include "ContentBuilder.h"
#include "DialogSkeletons.h"
#include "EffectSkeletons.h"
#include "HudSkeletons.h"
#include "MapSkeletons.h"
#include "SceneSkeletons.h"
#include "SkeletonParts.h"
#include "game/board/AnimNames.h"

#include <json/json.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace Content
{
namespace
{

// The animation names the board plays on a chip, in the board's order.
constexpr const auto& kChipAnimations = ChipStateAnimationNames;

// A spinner: a ring and a dot running round it.
Sample Loading()
{
    Sample sample{"loading", "loading", std::make_unique<Canvas>(128, 64), {}, {}};
    sample.page->Ring(32, 32, 26, 7, Rgb::Hex(0xF6D530), 1.0f);
    sample.page->Chip(96, 32, 12, Shape::Circle, Rgb::Hex(0xF39C21));
    // The dot's box runs from 72 to 120 across and from 8 to 56 down, so its centre is the 96, 32
    // the dot was drawn at.
    sample.regions = {{"loading_ring", 0, 0, 64, 64}, {"loading_dot", 72, 8, 48, 48}};

    Json::Value& json = sample.json = Skeleton("loading", 128, 128);
    // A bone is appended after its parent, and slots are appended in drawing order, the hindmost
    // first.
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("spinner", "root"));
    json["slots"].append(Slot("ring", "root", "loading_ring"));
    json["slots"].append(Slot("dot", "spinner", "loading_dot"));
    json["skins"]["default"]["ring"]["loading_ring"] = RegionAttachment(128, 128);
    // The 64 wide ring region is shown at 128, which doubles its radius of 26 to 52. Offset by the
    // same 52 from the spinner bone, the dot rides on the ring.
    json["skins"]["default"]["dot"]["loading_dot"] = RegionAttachment(48, 48, 0, 52);
    // The last keys look the same as the first, a full turn and full alpha, so the loop closes
    // without a jump.
    json["animations"]["idle"] = AnimationKeys()
                                     .Rotate("spinner", {{0, 0, 0}, {0.5f, -180, 0}, {1, -360, 0}})
                                     .Alpha("ring", {{0, 1, 0}, {0.5f, 0.6f, 0}, {1, 1, 0}})
                                     .Value();
    return sample;
}

// The chips of the six colours and the joker, each its own shape, on one page with the glow
// for hints and the rim for the bomb bonus.
struct ChipLook
{
    const char* name;
    Shape shape;
    unsigned colour;
};
// The position in this table is also the cell on the shared page, and the first entry is the one
// that brings the page. Seven entries fill cells 0 to 6; the glow and the rim occupy the eighth,
// so another chip needs a larger page or another place for them.
constexpr ChipLook kChipLooks[] = {
    {"element1", Shape::Circle, 0xE8413C},  {"element2", Shape::Diamond, 0xF39C21},
    {"element3", Shape::Square, 0xF6D530},  {"element4", Shape::Triangle, 0x4CC35A},
    {"element5", Shape::Hexagon, 0x3C8CE8}, {"element6", Shape::Star, 0xA35AD8},
    {"elementa", Shape::Circle, 0xFFF3C4},
};

std::unique_ptr<Canvas> ChipPage(std::vector<Region>& regions)
{
    auto page = std::make_unique<Canvas>(1024, 512);
    for (size_t i = 0; i < std::size(kChipLooks); ++i)
    {
        // Four cells of 256 to a row: entry 5, "element6", lands at x = 256, y = 256.
        const int x = static_cast<int>(i % 4) * 256;
        const int y = static_cast<int>(i / 4) * 256;
        const ChipLook& look = kChipLooks[i];
        // Compared as a string, because comparing the two pointers would compare addresses and not
        // text.
        if (std::string(look.name) == "elementa")
        {
            page->Joker(x + 128.0f, y + 128.0f, 100);
        }
        else
        {
            page->Chip(x + 128.0f, y + 128.0f, 100, look.shape, Rgb::Hex(look.colour));
        }
        regions.push_back({look.name, x, y, 256, 256});
    }
    // Both pictures share the eighth cell: the glow's box starts at 768 and is centred on 832, the
    // rim's starts at 896 and is centred on 960.
    page->SoftDisc(832, 320, 60, Rgb::Hex(0xFFFFFF), 0.9f);
    page->Ring(960, 320, 56, 8, Rgb::Hex(0xFFF3C4), 1.0f);
    regions.push_back({"element_glow", 768, 256, 128, 128});
    regions.push_back({"element_bomb", 896, 256, 128, 128});
    return page;
}

// The first chip carries the shared page; the others only name its atlas.
Sample ChipElement(size_t index)
{
    const char* name = kChipLooks[index].name;
    Sample sample{name, "elements", nullptr, {}, {}};
    if (index == 0)
    {
        // Fills the regions along with the page, so for the other chips both stay empty and the
        // writer makes only their JSON.
        sample.page = ChipPage(sample.regions);
    }

    Json::Value& json = sample.json = Skeleton(name, kCell, kCell);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("chip", "root"));
    // The glow lies behind the chip and the bomb rim in front of it. Both slots start without an
    // attachment and stay empty until an animation shows one.
    json["slots"].append(Slot("glow", "chip", nullptr, "additive"));
    json["slots"].append(Slot("chip", "chip", name));
    json["slots"].append(Slot("bomb", "chip", nullptr));
    Json::Value& skin = json["skins"]["default"];
    skin["glow"]["element_glow"] = RegionAttachment(kCell, kCell);
    skin["chip"][name] = RegionAttachment(kCell, kCell);
    skin["bomb"]["element_bomb"] = RegionAttachment(kCell * 0.9f, kCell * 0.9f);

    const auto chip = [](float time, float sx, float sy) -> AnimationKeys::Key {
        return {time, sx, sy};
    };
    // The indices below stand for positions in the board's list of names, so reordering that list
    // changes which move a name plays. The highest index filled is 15, which means the list needs
    // at least 16 names.
    std::vector<AnimationKeys> animations(std::size(kChipAnimations));
    animations[0].Scale("chip", {chip(0, 1, 1)});
    animations[1]
        .Scale("chip", {chip(0, 1, 1), chip(0.3f, 1.1f, 1.1f), chip(0.6f, 1, 1)})
        .Show("glow", 0, "element_glow")
        .Alpha("glow", {{0, 0, 0}, {0.3f, 0.8f, 0}, {0.6f, 0, 0}});
    // Ends enlarged at 1.15. The moves at 3 and 5 start from that same scale, so either can follow
    // without a jump in size.
    animations[2].Scale("chip", {chip(0, 1, 1), chip(0.15f, 1.15f, 1.15f)});
    animations[3].Scale("chip", {chip(0, 1.15f, 1.15f), chip(0.15f, 1, 1)});
    animations[4].Translate("chip", {{0, 0, 0}, {0.2f, 0, 24}, {0.4f, 0, 0}});
    animations[5].Scale("chip",
                        {chip(0, 1.15f, 1.15f), chip(0.1f, 0.95f, 0.95f), chip(0.2f, 1, 1)});
    // Ends fully transparent and has no key that brings the chip back; the next animation has to
    // restore its alpha.
    animations[6]
        .Scale("chip", {chip(0, 1, 1), chip(0.3f, 1.35f, 1.35f)})
        .Alpha("chip", {{0, 1, 0}, {0.3f, 0, 0}});
    animations[7]
        .Translate("chip", {{0, 0, 0}, {0.3f, 0, 48}, {0.6f, 0, 0}})
        .Rotate("chip", {{0, 0, 0}, {0.6f, -360, 0}});
    // Stays shrunk and half transparent after its last key instead of returning to the normal
    // look.
    animations[8]
        .Scale("chip", {chip(0, 1, 1), chip(0.6f, 0.85f, 0.85f)})
        .Alpha("chip", {{0, 1, 0}, {0.6f, 0.5f, 0}});
    // Seven small idle moves: wobbles, squashes and hops of different sizes.
    for (int i = 0; i < 7; ++i)
    {
        AnimationKeys& idle = animations[9 + static_cast<size_t>(i)];
        // The size cycles through 1, 1.25 and 1.5 while the kind of move alternates. For i = 1 the
        // chip squashes to 1.1 by 0.9, for i = 2 it rocks by 12 degrees to either side.
        const float size = 1.0f + 0.25f * static_cast<float>(i % 3);
        if (i % 2 == 0)
        {
            idle.Rotate("chip",
                        {{0, 0, 0}, {0.15f, 8 * size, 0}, {0.3f, -8 * size, 0}, {0.45f, 0, 0}});
        }
        else
        {
            idle.Scale("chip", {chip(0, 1, 1), chip(0.15f, 1 + 0.08f * size, 1 - 0.08f * size),
                                chip(0.3f, 1, 1)});
        }
    }
    Json::Value& list = json["animations"];
    for (size_t i = 0; i < animations.size(); ++i)
    {
        const std::string animation(kChipAnimations[i]);
        list[animation] = animations[i].Value();
        // A bonus chip plays the same move with its bomb rim shown.
        AnimationKeys bomb = animations[i];
        // Added to a copy, so the move stored under the plain name keeps the rim hidden.
        bomb.Show("bomb", 0, "element_bomb");
        list[animation + "_bomb"] = bomb.Value();
    }
    return sample;
}

// The tile layers under the chips: skin "tilef1" one layer, "tilef2" two.
Sample Tiles()
{
    Sample sample{"tiles", "tiles", std::make_unique<Canvas>(512, 256), {}, {}};
    sample.page->BoardTile(128, 128, 1, 1);
    sample.page->BoardTile(384, 128, 1, 2);
    sample.regions = {{"tile1", 0, 0, 256, 256}, {"tile2", 256, 0, 256, 256}};

    Json::Value& json = sample.json = Skeleton("tiles", kCell, kCell);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("tile", "root"));
    json["slots"].append(Slot("tile", "tile", "tile"));
    for (int layers = 1; layers <= 2; ++layers)
    {
        Json::Value attachment = RegionAttachment(kCell, kCell);
        // Both skins use the attachment name "tile", which is the name the slot asks for; only the
        // path differs. Choosing a skin therefore swaps the picture while the slot and the
        // animations stay the same.
        attachment["path"] = "tile" + std::to_string(layers);
        json["skins"]["tilef" + std::to_string(layers)]["tile"]["tile"] = attachment;
    }
    // Left empty on purpose: the tile comes from "tilef1" or "tilef2", so one of them has to be
    // selected for it to show.
    json["skins"]["default"] = Json::Value(Json::objectValue);
    json["animations"][std::string(TileAnimationNames[0])] =
        AnimationKeys().Scale("tile", {{0, 1, 1}}).Value();
    json["animations"][std::string(TileAnimationNames[1])] =
        AnimationKeys()
            .Scale("tile", {{0, 1, 1}, {0.3f, 1.2f, 1.2f}})
            .Alpha("tile", {{0, 1, 0}, {0.3f, 0, 0}})
            .Value();
    return sample;
}

// A drop of the drops levels, kind 1 or 2; the water drop (kind 1) also carries the arrow that
// marks a column's exit.
Sample Drop(int kind)
{
    const std::string name = "drop" + std::to_string(kind);
    const bool arrow = kind == 1;
    // The arrow needs a second 256 cell beside the drop, hence the double width for kind 1.
    Sample sample{name, name, std::make_unique<Canvas>(arrow ? 512 : 256, 256), {}, {}};
    sample.page->Drop(128, 128, 1, kind);
    sample.regions = {{"drop", 0, 0, 256, 256}};

    Json::Value& json = sample.json = Skeleton(name.c_str(), kCell, kCell);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("chip", "root"));
    json["slots"].append(Slot("chip", "chip", "drop"));
    json["skins"]["default"]["chip"]["drop"] = RegionAttachment(kCell, kCell);
    // This reference stays valid while bones, slots and skins are added below, because jsoncpp
    // keeps the members of an object in a map.
    Json::Value& list = json["animations"];
    AddPlainChipMoves(list);
    if (!arrow)
    {
        return sample;
    }
    sample.page->Chip(384, 150, 70, Shape::Triangle, Rgb::Hex(0xFFF3C4));
    sample.regions.push_back({"arrow_slot", 256, 0, 256, 256});
    // Skeleton coordinates run upwards, so the negative offset puts the arrow below the centre of
    // the cell by 0.6 of its size.
    json["bones"].append(Bone("arrow", "root", 0, -kCell * 0.6f));
    json["slots"].append(Slot("arrow", "arrow", nullptr));
    // Flipped so that the arrow points down, out of the board.
    Json::Value mark = RegionAttachment(kCell * 0.5f, kCell * 0.5f);
    // The flip is on the attachment and not on the bone, so the keys that move the bone keep their
    // direction.
    mark["scaleY"] = -1.0f;
    json["skins"]["default"]["arrow"]["arrow_slot"] = mark;
    // Hides the drop from the first moment, so that the skeleton shows nothing but the arrow while
    // this plays.
    list["arrow_slot_idle"] = AnimationKeys()
                                  .Show("chip", 0, nullptr)
                                  .Show("arrow", 0, "arrow_slot")
                                  .Translate("arrow", {{0, 0, 0}, {0.5f, 0, -16}, {1, 0, 0}})
                                  .Value();
    return sample;
}

// An obstacle whose picture shows its count 1 to 3: name + count + "_" + each obstacle move.
Sample ObstacleSample(const std::string& name, const std::function<void(Canvas&, float, int)>& draw)
{
    // One page holds the three counts side by side in cells of 256, centred on 128, 384 and 640.
    Sample sample{
        "obstacle_" + name, "obstacle_" + name, std::make_unique<Canvas>(768, 256), {}, {}};
    Json::Value& json = sample.json = Skeleton(sample.name.c_str(), kCell, kCell);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("body", "root"));
    // The slot has no picture of its own; each animation shows the region of its count at time 0,
    // so the count is chosen by the animation's name.
    json["slots"].append(Slot("body", "body", nullptr));
    Json::Value& list = json["animations"];
    for (int count = 1; count <= 3; ++count)
    {
        // The count follows the name directly: "daemon2" at count 3 gives the region "daemon23",
        // and its animations start with "daemon23_".
        const std::string region = name + std::to_string(count);
        draw(*sample.page, 128.0f + 256.0f * static_cast<float>(count - 1), count);
        sample.regions.push_back({region, 256 * (count - 1), 0, 256, 256});
        json["skins"]["default"]["body"][region] = RegionAttachment(kCell, kCell);
        for (size_t i = 0; i < ObstacleAnimationNames.size(); ++i)
        {
            AnimationKeys keys;
            keys.Show("body", 0, region.c_str());
            // The position in the list of obstacle moves decides the motion: 0 only shows the
            // picture, 1 swells and fades it away, and those from 2 on rock it.
            if (i == 1)
            {
                keys.Scale("body", {{0, 1, 1}, {0.3f, 1.3f, 1.3f}})
                    .Alpha("body", {{0, 1, 0}, {0.3f, 0, 0}});
            }
            else if (i >= 2)
            {
                // The lean grows with the position, 10 degrees for the move at 2 and 13 for the
                // one at 3, which keeps the moves distinct.
                const float lean = 4.0f + 3.0f * static_cast<float>(i);
                keys.Rotate("body", {{0, 0, 0}, {0.2f, lean, 0}, {0.4f, -lean, 0}, {0.6f, 0, 0}});
            }
            list[region + "_" + std::string(ObstacleAnimationNames[i])] = keys.Value();
        }
    }
    return sample;
}

// A stone plate over the chip that cracks as it is hit.
void DrawPlate(Canvas& page, float cx, int count)
{
    page.Plate(cx, 128, 1, count);
}

// A daemon: a frowning boulder, larger with each count.
std::function<void(Canvas&, float, int)> DrawDaemon(int daemon)
{
    // The daemon number is captured by value, since the returned function is called after this one
    // has ended.
    return [daemon](Canvas& page, float cx, int count) { page.Daemon(cx, 128, 1, daemon, count); };
}

// The bonus overlays on a chip, kind 1 to 6: row, column, both lines, plus, square, joker.
Sample BombsFx()
{
    Sample sample{"bombs_fx", "bombs_fx", std::make_unique<Canvas>(768, 128), {}, {}};
    const Rgb spark = Rgb::Hex(0xFFFFFF);
    const auto dots = [&](float cx, bool across, bool down)
    {
        // The middle is left free. The outermost dots reach 42 + 11 = 53 from the centre and so
        // stay within the 64 that each cell has to either side.
        for (float d : {-42.0f, -21.0f, 21.0f, 42.0f})
        {
            if (across)
            {
                sample.page->SoftDisc(cx + d, 64, 11, spark, 0.95f);
            }
            if (down)
            {
                sample.page->SoftDisc(cx, 64 + d, 11, spark, 0.95f);
            }
        }
    };
    // The centres are 128 apart, starting at 64, and must match the regions cut below: kind 3 is
    // drawn around 320 and its box runs from 256 to 384.
    dots(64, true, false);
    dots(192, false, true);
    dots(320, true, true);
    // The plus has the same dots as both lines and differs only by the ring added next.
    dots(448, true, true);
    sample.page->Ring(448, 64, 30, 6, spark, 0.9f);
    sample.page->Ring(576, 64, 46, 8, spark, 0.9f);
    sample.page->Ring(576, 64, 26, 6, spark, 0.7f);
    sample.page->Ring(704, 64, 44, 10, Rgb::Hex(0xFFF3C4), 1.0f);
    Json::Value& json = sample.json = Skeleton("bombs_fx", kCell, kCell);
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("fx", "root"));
    json["slots"].append(Slot("fx", "fx", nullptr, "additive"));
    for (int kind = 1; kind <= 6; ++kind)
    {
        const std::string region = "bomb" + std::to_string(kind);
        sample.regions.push_back({region, 128 * (kind - 1), 0, 128, 128});
        json["skins"]["default"]["fx"][region] = RegionAttachment(kCell * 0.8f, kCell * 0.8f);
        json["animations"]["idle" + std::to_string(kind)] =
            AnimationKeys()
                .Show("fx", 0, region.c_str())
                .Scale("fx", {{0, 1, 1}, {0.4f, 1.08f, 1.08f}, {0.8f, 1, 1}})
                .Value();
    }
    return sample;
}

void AddBoardSkeletons(std::vector<Sample>& samples)
{
    samples.push_back(Tiles());
    samples.push_back(Drop(1));
    samples.push_back(Drop(2));
    samples.push_back(BombsFx());
    samples.push_back(ObstacleSample("plate", DrawPlate));
    for (int daemon = 1; daemon <= 4; ++daemon)
    {
        // The drawing function carries the daemon's number, while the name keeps the files and
        // animations of the four apart.
        samples.push_back(ObstacleSample("daemon" + std::to_string(daemon), DrawDaemon(daemon)));
    }
}

// Needs a sample with a page, as the size is read from it; the caller has dealt with samples
// without one before this is reached. The region boxes are written in the page's pixels.
std::string AtlasText(const Sample& sample)
{
    std::string text = "\n" + sample.atlas + ".png\n";
    text += "size: " + std::to_string(sample.page->Width()) + "," +
            std::to_string(sample.page->Height()) + "\n";
    text += "format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const Region& region : sample.regions)
    {
        // Nothing is trimmed from a region, so the original size equals the packed one and the
        // offset is 0.
        const std::string size =
            std::to_string(region.width) + ", " + std::to_string(region.height);
        text += region.name + "\n  rotate: false\n  xy: " + std::to_string(region.x) + ", " +
                std::to_string(region.y) + "\n  size: " + size + "\n  orig: " + size +
                "\n  offset: 0, 0\n  index: -1\n";
    }
    return text;
}

std::string JsonText(const Json::Value& json)
{
    Json::StreamWriterBuilder writer;
    // An empty indentation puts the whole skeleton on a single line.
    writer["indentation"] = "";
    // Counts significant digits, not decimals: 123.456 is written as 123.5. It also keeps a float
    // such as 1.08f from being spelled out with its rounding noise.
    writer["precision"] = 4;
    return Json::writeString(writer, json) + "\n";
}

} // namespace

bool SkeletonGenerator::Generate(LayoutFiles& layouts, const std::filesystem::path& dataDir,
                                 std::string& error)
{
    const std::filesystem::path folder = dataDir / "animations";
    // The samples placed by the layouts first: a control a slot list names and its layouts lack
    // stops the build before the other pages are drawn and anything is written.
    std::vector<Sample> placed;
    AddSceneSkeletons(layouts, placed);
    AddHudSkeletons(layouts, placed);
    AddDialogSkeletons(layouts, placed);
    // Marks where the map's samples begin, so that the two parts of the list can be taken
    // separately further down.
    const size_t mapFrom = placed.size();
    AddMapSkeletons(layouts, placed);
    // Asked only after all four calls above, so that the controls each of them looked up are
    // covered.
    if (!layouts.Found(error))
    {
        return false;
    }
    std::vector<Sample> samples;
    samples.push_back(Loading());
    for (size_t i = 0; i < std::size(kChipLooks); ++i)
    {
        samples.push_back(ChipElement(i));
    }
    AddBoardSkeletons(samples);
    AddEffectSkeletons(samples);
    // Samples own their canvas and cannot be copied, so they are moved. A range may be taken only
    // once; what stays behind in the list is emptied.
    const auto take = [&](size_t from, size_t to)
    {
        const auto first = placed.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = placed.begin() + static_cast<std::ptrdiff_t>(to);
        samples.insert(samples.end(), std::make_move_iterator(first),
                       std::make_move_iterator(last));
    };
    take(0, mapFrom);
    AddComicsSkeletons(samples);
    take(mapFrom, placed.size());
    AddAlchemySkeletons(samples);
    for (const Sample& sample : samples)
    {
        // This is the case for all chips but the first, whose page they share.
        if (sample.page == nullptr)
        {
            if (!WriteFileBytes(folder / (sample.name + ".json"), JsonText(sample.json)))
            {
                error = (folder / (sample.name + ".json")).string() + ": cannot be written";
                return false;
            }
            continue;
        }
        std::string png;
        if (!EncodePng(sample.page->ToPicture(), true, png))
        {
            error = (folder / (sample.atlas + ".png")).string() + ": cannot be encoded";
            return false;
        }
        // For the first chip these are "element1.json", "elements.atlas" and "elements.png": the
        // JSON goes by the sample's name, the other two by the atlas.
        const std::pair<std::string, std::string> files[] = {
            {sample.name + ".json", JsonText(sample.json)},
            {sample.atlas + ".atlas", AtlasText(sample)},
            {sample.atlas + ".png", png}};
        for (const auto& [name, bytes] : files)
        {
            // A failure stops here and leaves the files written so far in the folder, possibly a
            // JSON without its page.
            if (!WriteFileBytes(folder / name, bytes))
            {
                error = (folder / name).string() + ": cannot be written";
                return false;
            }
        }
    }
    return true;
}

} // namespace Content
