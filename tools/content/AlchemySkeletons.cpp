/*
 * Builds the skeleton of the alchemy elements in code: a painted page of pictures and the JSON
 * whose bones, slots, skins and animations use them. Elements paints the page and records a region
 * for each picture, and ElementsSkeleton wraps the JSON around it. The two halves meet only
 * through strings, so a region name, slot or bone changed in one place must change wherever it is
 * used. The table kElements drives both, giving each element but none a picture and a skin.
 */
#include "AlchemySkeletons.h"

#include "game/board/AnimNames.h"

#include <cmath>
#include <memory>
#include <string>

namespace Content
{

namespace
{

constexpr const char* kName = "alchemy_elements";
// AlchemyCheck looks for these very names in the atlas, for example
// Alchemy_Field/elements/ae_fire, so the prefix has to agree with the one it builds.
constexpr const char* kRegionPrefix = "Alchemy_Field/elements/ae_";
constexpr int kCellPixels = 256;
// Sets the page's width, 4 * 256 = 1024 pixels; the height follows from the number of pictures.
constexpr int kColumns = 4;
// A piece is authored one board cell wide.
constexpr float kPiece = kCell;

// What sets an element apart besides its shape and colour.
enum class Mark
{
    // Also the sign of an entry without a picture: Elements and AddSlots skip it, so an element
    // that is to be seen needs another mark.
    None,
    Flame,
    Drop,
    Grains,
    Swirl,
    Puffs,
    Spots,
    Core,
    Specks,
    Cloud,
    Rain,
    Facets,
    Shine,
};

struct ElementLook
{
    // Goes into both the region name and the skin name, and AlchemyElementNames hands it out.
    const char* name;
    Shape shape;
    unsigned colour;
    Mark mark;
};

// Kept equal to content/elements.desc. The base elements are the four plain palette colours, each
// in a shape of its own; the compounds mix their ingredients' colours.
constexpr ElementLook kElements[] = {
    {"none", Shape::Circle, 0x000000, Mark::None},
    {"fire", Shape::Triangle, 0xE8413C, Mark::Flame},
    {"water", Shape::Circle, 0x3C8CE8, Mark::Drop},
    {"earth", Shape::Square, 0x4CC35A, Mark::Grains},
    {"air", Shape::Diamond, 0xF6D530, Mark::Swirl},
    {"steam", Shape::Hexagon, 0xA9D6F2, Mark::Puffs},
    {"mud", Shape::Circle, 0x8A5A33, Mark::Spots},
    {"lava", Shape::Hexagon, 0xF39C21, Mark::Core},
    {"dust", Shape::Diamond, 0xD9C08A, Mark::Specks},
    {"cloud", Shape::Circle, 0xDDF3FF, Mark::Cloud},
    {"rain", Shape::Star, 0x5FA8F0, Mark::Rain},
    {"stone", Shape::Square, 0x9A8F84, Mark::Facets},
    {"glass", Shape::Diamond, 0xBFEFFF, Mark::Shine},
};

// Paints over a chip that is already on the page, around the centre of its cell. Offsets and sizes
// have to stay small against the half cell of 128 pixels, since paint past the edge would land in
// a neighbour's picture.
void DrawMark(Canvas& page, float cx, float cy, Mark mark)
{
    const Rgb white = Rgb::Hex(0xFFFFFF);
    switch (mark)
    {
    case Mark::None:
        break;
    case Mark::Flame:
        page.Chip(cx, cy + 18, 48, Shape::Triangle, Rgb::Hex(0xF39C21));
        page.SoftDisc(cx, cy + 34, 22, Rgb::Hex(0xFFF3C4), 0.9f);
        break;
    case Mark::Drop:
        page.SoftDisc(cx - 26, cy - 26, 20, white, 0.7f);
        page.Ring(cx, cy, 60, 6, Rgb::Hex(0xDDF3FF), 0.5f);
        break;
    case Mark::Grains:
        for (const float dx : {-34.0f, 34.0f})
        {
            page.Chip(cx + dx, cy + 30, 16, Shape::Square, Rgb::Hex(0x2F7A3A));
        }
        page.Chip(cx, cy - 20, 16, Shape::Square, Rgb::Hex(0x2F7A3A));
        break;
    case Mark::Swirl:
        page.Ring(cx, cy, 44, 7, white, 0.8f);
        page.Ring(cx, cy, 22, 6, white, 0.6f);
        break;
    case Mark::Puffs:
        page.SoftDisc(cx - 30, cy - 18, 34, white, 0.9f);
        page.SoftDisc(cx + 26, cy - 30, 30, white, 0.85f);
        page.SoftDisc(cx, cy + 20, 30, white, 0.7f);
        break;
    case Mark::Spots:
        page.Disc(cx - 34, cy + 20, 14, Rgb::Hex(0x5A3A20), 0.9f);
        page.Disc(cx + 28, cy - 14, 18, Rgb::Hex(0x5A3A20), 0.9f);
        page.Disc(cx + 8, cy + 40, 10, Rgb::Hex(0x5A3A20), 0.9f);
        break;
    case Mark::Core:
        // The wide red disc comes first and the small pale one on top; in the other order the red
        // would cover it.
        page.SoftDisc(cx, cy, 46, Rgb::Hex(0xE8413C), 1.0f);
        page.SoftDisc(cx, cy, 22, Rgb::Hex(0xFFF3C4), 0.9f);
        break;
    case Mark::Specks:
        for (int i = 0; i < 6; ++i)
        {
            // Six specks 1.047 radians, or 60 degrees, apart close the circle, and the 0.3 turns
            // them all by about 17 degrees off the axis.
            const float a = static_cast<float>(i) * 1.047f + 0.3f;
            page.Disc(cx + std::cos(a) * 36.0f, cy + std::sin(a) * 36.0f, 7, Rgb::Hex(0x8C7448));
        }
        break;
    case Mark::Cloud:
        page.SoftDisc(cx - 34, cy + 6, 40, white, 1.0f);
        page.SoftDisc(cx + 30, cy, 44, white, 1.0f);
        page.SoftDisc(cx, cy - 26, 42, white, 1.0f);
        break;
    case Mark::Rain:
        page.SoftDisc(cx, cy - 24, 40, Rgb::Hex(0xDDF3FF), 1.0f);
        for (const float dx : {-30.0f, 0.0f, 30.0f})
        {
            page.Chip(cx + dx, cy + 38, 11, Shape::Circle, Rgb::Hex(0x3C8CE8));
        }
        break;
    case Mark::Facets:
        page.Chip(cx - 20, cy - 16, 26, Shape::Hexagon, Rgb::Hex(0xB8AEA3));
        page.Chip(cx + 26, cy + 22, 20, Shape::Hexagon, Rgb::Hex(0x7D736A));
        break;
    case Mark::Shine:
        page.Ring(cx, cy, 50, 5, white, 0.9f);
        page.SoftDisc(cx - 22, cy - 30, 18, white, 0.9f);
        break;
    }
}

// The page's size is fixed before anything is painted, so the number of cells worked out here has
// to match the number of nextCell calls below. A new effect picture needs the 4 raised with it.
Sample Elements()
{
    const int count = static_cast<int>(std::size(kElements));
    // The elements, then one cell each for the glow, the ring, the spark and the empty box.
    const int cells = count - 1 + 4;
    // Rounds up. The 13 entries give 13 - 1 + 4 = 16 cells and (16 + 3) / 4 = 4 rows, a page of
    // 1024 by 1024 pixels; one more element makes 17 cells and a fifth row.
    const int rows = (cells + kColumns - 1) / kColumns;
    Sample sample{
        kName, kName, std::make_unique<Canvas>(kColumns * kCellPixels, rows * kCellPixels), {}, {}};
    Canvas& page = *sample.page;
    int cell = 0;
    // Takes the next cell from left to right and top to bottom, records the region at its corner
    // and returns the region's centre. Cell 5 starts at x = 5 % 4 * 256 = 256 and y = 5 / 4 * 256
    // = 256, so a full-size picture is centred on 384, 384. A smaller region still uses up a whole
    // cell.
    const auto nextCell = [&](const std::string& region, int size)
    {
        const int x = (cell % kColumns) * kCellPixels;
        const int y = (cell / kColumns) * kCellPixels;
        ++cell;
        sample.regions.push_back({region, x, y, size, size});
        return std::pair<float, float>(x + size / 2.0f, y + size / 2.0f);
    };
    for (const ElementLook& look : kElements)
    {
        if (look.mark == Mark::None)
        {
            continue;
        }
        const auto [cx, cy] = nextCell(std::string(kRegionPrefix) + look.name, kCellPixels);
        // The chip goes first because the mark is painted on top of it.
        page.Chip(cx, cy, 96, look.shape, Rgb::Hex(look.colour));
        DrawMark(page, cx, cy, look.mark);
    }
    {
        const auto [cx, cy] = nextCell("Alchemy_Field/fx/glow", kCellPixels);
        page.SoftDisc(cx, cy, 120, Rgb::Hex(0xFFF3C4), 0.9f);
        page.SoftDisc(cx, cy, 60, Rgb::Hex(0xFFFFFF), 0.8f);
    }
    {
        const auto [cx, cy] = nextCell("Alchemy_Field/fx/ring", kCellPixels);
        page.Ring(cx, cy, 104, 14, Rgb::Hex(0xF6D530), 0.9f);
        page.Ring(cx, cy, 84, 6, Rgb::Hex(0xFFFFFF), 0.7f);
    }
    {
        const auto [cx, cy] = nextCell("Alchemy_Field/fx/spark", kCellPixels);
        for (int i = 0; i < 8; ++i)
        {
            // Eight stars 45 degrees apart: the even ones sit 92 pixels out along the axes, the
            // odd ones 64 pixels out on the diagonals.
            const float a = static_cast<float>(i) * 0.785f;
            const float r = i % 2 == 0 ? 92.0f : 64.0f;
            page.Chip(cx + std::cos(a) * r, cy + std::sin(a) * r, 14, Shape::Star,
                      Rgb::Hex(0xFFF3C4));
        }
    }
    // Nothing is painted here, and the centre is not needed: the region only gives the box slots a
    // picture to refer to.
    nextCell("Alchemy_Field/fx/box", 8);
    return sample;
}

// The popups and the field place texts in these boxes; they show nothing. The popup's name sits
// close above its piece, so that the band above it stays free for the tutorial's bubble; the
// caption below holds two lines, what the popup says and that a tap closes it.
struct Box
{
    const char* slot;
    float width;
    float height;
    // Measured from the root with up as positive, the opposite of the page's pixels, which count
    // downward.
    float y;
};
// Counted in cells, with each box centred on its y: the piece ends at 0.5, the name covers 0.85 to
// 1.45 and the caption -2.05 to -1.15, so none of them overlap.
constexpr Box kBoxes[] = {
    {"rect_element_static", kPiece, kPiece, 0.0f},
    {"rect_fullscreen_name", kPiece * 3.5f, kPiece * 0.6f, kPiece * 1.15f},
    {"rect_cover_text", kPiece * 4.0f, kPiece * 0.9f, -kPiece * 1.6f},
};

void AddSlots(Json::Value& json)
{
    // The default skin holds what all elements share, the effects and the boxes. The element's
    // picture is not in it, so the ae_elements slot stays empty until one of the ae_ skins is set.
    Json::Value& skin = json["skins"]["default"];
    const auto effect = [&](const char* slot, const char* region, float size)
    {
        Json::Value value = Slot(slot, "fx", region, "additive");
        // Hidden until an animation shows it.
        value["color"] = "ffffff00";
        json["slots"].append(value);
        skin[slot][region] = RegionAttachment(size, size);
        // Without a path, the attachment's short name, such as glow, would be looked up in the
        // atlas, where the region has the longer name that Elements gave it.
        skin[slot][region]["path"] = std::string("Alchemy_Field/fx/") + slot;
    };
    // Slots are drawn in the order they are added, so the glow lies behind the element's picture,
    // and the ring and the spark lie in front of it.
    effect("glow", "glow", kPiece * 1.5f);
    json["slots"].append(Slot("ae_elements", "element", "picture"));
    effect("ring", "ring", kPiece * 1.3f);
    effect("spark", "spark", kPiece * 1.5f);
    for (const Box& box : kBoxes)
    {
        // Bound to root, which no animation here moves, so the boxes keep their place and size
        // while the element and fx bones swell and turn.
        json["slots"].append(Slot(box.slot, "root", "box"));
        Json::Value attachment = RegionAttachment(box.width, box.height, 0.0f, box.y);
        // One 8 pixel region serves every box; the attachment's own width and height stretch it.
        attachment["path"] = "Alchemy_Field/fx/box";
        skin[box.slot]["box"] = attachment;
    }
    for (const ElementLook& look : kElements)
    {
        if (look.mark == Mark::None)
        {
            continue;
        }
        Json::Value picture = RegionAttachment(kPiece, kPiece);
        picture["path"] = std::string(kRegionPrefix) + look.name;
        // Each skin fills the same slot under the same attachment name, picture. Changing the skin
        // therefore changes the element, while slots and animations stay as they are.
        json["skins"][std::string("ae_") + look.name]["ae_elements"]["picture"] = picture;
    }
}

using Keys = AnimationKeys;

// The element states, by their place in ElementAnimationNames.
void AddStates(Json::Value& list)
{
    // A scale key holds the time in seconds and the x and y scale. The last key equals the first,
    // so the state can loop without a jump. Alpha and rotation keys use only their second number,
    // so their third is 0 throughout.
    list["idle"] = Keys().Scale("element", {{0, 1, 1}, {0.8f, 1.04f, 1.04f}, {1.6f, 1, 1}}).Value();
    list["select"] = Keys()
                         .Scale("element", {{0, 1, 1}, {0.3f, 1.1f, 1.1f}, {0.6f, 1, 1}})
                         .Alpha("glow", {{0, 0.5f, 0}, {0.3f, 0.85f, 0}, {0.6f, 0.5f, 0}})
                         .Value();
    list["scale_up"] = Keys()
                           .Scale("element", {{0, 1, 1}, {0.15f, 1.25f, 1.25f}})
                           .Alpha("glow", {{0, 0, 0}, {0.15f, 0.6f, 0}})
                           .Value();
    // Begins at scale 1.25 and glow 0.6, where scale_up ends, so it can follow without a jump.
    list["scale_down"] = Keys()
                             .Scale("element", {{0, 1.25f, 1.25f}, {0.2f, 1, 1}})
                             .Alpha("glow", {{0, 0.6f, 0}, {0.2f, 0, 0}})
                             .Value();
    // Swings 12 degrees to each side, then 8, and ends at 0, so the piece stands straight for the
    // next state.
    list["noreaction"] = Keys()
                             .Rotate("element", {{0, 0, 0},
                                                 {0.08f, 12, 0},
                                                 {0.16f, -12, 0},
                                                 {0.24f, 8, 0},
                                                 {0.32f, -8, 0},
                                                 {0.4f, 0, 0}})
                             .Value();
    // Overshoots to 1.7 and settles at 1.5. Its last keys, element 1.5, fx 1.6 and glow 1, are the
    // first ones of congratulation_active; a change in one needs the same change in the other.
    list["congratulation_activate"] =
        Keys()
            .Scale("element", {{0, 0.2f, 0.2f}, {0.35f, 1.7f, 1.7f}, {0.5f, 1.5f, 1.5f}})
            .Scale("fx", {{0, 0.5f, 0.5f}, {0.5f, 1.6f, 1.6f}})
            .Alpha("glow", {{0, 0, 0}, {0.5f, 1, 0}})
            .Alpha("ring", {{0, 0, 0}, {0.25f, 0.9f, 0}, {0.5f, 0, 0}})
            .Value();
    list["congratulation_active"] =
        Keys()
            .Scale("element", {{0, 1.5f, 1.5f},
                               {0.6f, 1.56f, 1.56f},
                               {1.2f, 1.5f, 1.5f},
                               {1.8f, 1.56f, 1.56f},
                               {2.4f, 1.5f, 1.5f}})
            .Scale("fx", {{0, 1.6f, 1.6f}})
            .Rotate("fx",
                    {{0, 0, 0}, {0.6f, -90, 0}, {1.2f, -180, 0}, {1.8f, -270, 0}, {2.4f, -360, 0}})
            .Alpha("glow", {{0, 1, 0}})
            .Value();
    // Takes over at the active state's scale of 1.5. The picture's slot is faded as well, since
    // shrinking alone would leave a piece of scale 0.2 on the screen.
    list["congratulation_deactivate"] =
        Keys()
            .Scale("element", {{0, 1.5f, 1.5f}, {0.35f, 0.2f, 0.2f}})
            .Alpha("ae_elements", {{0, 1, 0}, {0.35f, 0, 0}})
            .Alpha("glow", {{0, 1, 0}, {0.35f, 0, 0}})
            .Value();
    list["complete"] = Keys()
                           .Scale("element", {{0, 1, 1}, {0.5f, 1.12f, 1.12f}, {1, 1, 1}})
                           .Alpha("glow", {{0, 0.4f, 0}, {0.5f, 0.9f, 0}, {1, 0.4f, 0}})
                           .Value();
    // The carried flight loops for as long as the piece flies: it swells, bobs and glows and
    // comes back to where it began.
    list["interscene"] = Keys()
                             .Scale("element", {{0, 1, 1}, {0.6f, 1.2f, 1.2f}, {1.2f, 1, 1}})
                             .Translate("element", {{0, 0, 0}, {0.6f, 0, 30}, {1.2f, 0, 0}})
                             .Alpha("glow", {{0, 0.8f, 0}, {0.6f, 0.3f, 0}, {1.2f, 0.8f, 0}})
                             .Value();
}

// A burst of the effect slots from the scale `from` to `to` over the seconds.
Keys Burst(float seconds, float from, float to, bool withRing)
{
    // The spark is at full strength after a fifth of the time, at 0.1 s of a 0.5 s burst, and all
    // the slots have faded out by the end. The seconds must be above 0, or the keys would fall on
    // the same moment.
    Keys keys;
    keys.Scale("fx", {{0, from, from}, {seconds, to, to}})
        .Rotate("fx", {{0, 0, 0}, {seconds, 45, 0}})
        .Alpha("spark", {{0, 0, 0}, {seconds * 0.2f, 1, 0}, {seconds, 0, 0}})
        .Alpha("glow", {{0, 0.8f, 0}, {seconds, 0, 0}});
    // Without these keys the ring keeps the clear colour that AddSlots gave its slot and stays
    // hidden.
    if (withRing)
    {
        keys.Alpha("ring", {{0, 0.9f, 0}, {seconds, 0, 0}});
    }
    return keys;
}

void AddEffects(Json::Value& list)
{
    list["interscene_fade"] = Keys()
                                  .Scale("element", {{0, 1, 1}, {1, 0.6f, 0.6f}})
                                  .Alpha("ae_elements", {{0, 1, 0}, {1, 0, 0}})
                                  .Alpha("glow", {{0, 0.6f, 0}, {1, 0, 0}})
                                  .Value();
    // A final variant lasts longer and spreads wider than its plain one: here 0.7 s to scale 2.0
    // against 0.5 s to 1.4.
    list["reaction_start"] = Burst(0.5f, 0.3f, 1.4f, true).Value();
    list["reaction_start_final"] = Burst(0.7f, 0.3f, 2.0f, true).Value();
    list["element_create"] = Burst(0.5f, 0.5f, 1.5f, false).Value();
    list["element_create_final"] = Burst(0.8f, 0.5f, 2.2f, true).Value();
    // Ends at fx 1.8, glow 1 and ring 0.6. The active loop starts and ends with these values and
    // complete_effect_deactivate begins with them, so the three join without a jump.
    list["complete_effect_activate"] = Keys()
                                           .Scale("fx", {{0, 0.2f, 0.2f}, {0.6f, 1.8f, 1.8f}})
                                           .Alpha("glow", {{0, 0, 0}, {0.6f, 1, 0}})
                                           .Alpha("ring", {{0, 0, 0}, {0.6f, 0.6f, 0}})
                                           .Value();
    // A whole turn, so the loop goes on without a jump.
    list["complete_effect_active"] =
        Keys()
            .Scale("fx", {{0, 1.8f, 1.8f},
                          {0.6f, 2.0f, 2.0f},
                          {1.2f, 1.8f, 1.8f},
                          {1.8f, 2.0f, 2.0f},
                          {2.4f, 1.8f, 1.8f}})
            .Rotate("fx",
                    {{0, 0, 0}, {0.6f, -90, 0}, {1.2f, -180, 0}, {1.8f, -270, 0}, {2.4f, -360, 0}})
            .Alpha("glow", {{0, 1, 0}})
            .Alpha("ring", {{0, 0.6f, 0}})
            .Value();
    list["complete_effect_deactivate"] = Keys()
                                             .Scale("fx", {{0, 1.8f, 1.8f}, {0.5f, 2.6f, 2.6f}})
                                             .Alpha("glow", {{0, 1, 0}, {0.5f, 0, 0}})
                                             .Alpha("ring", {{0, 0.6f, 0}, {0.5f, 0, 0}})
                                             .Value();
    list["mapfx"] = Burst(0.7f, 0.4f, 2.0f, true).Value();
}

Sample ElementsSkeleton()
{
    Sample sample = Elements();
    // A reference into the sample, so what the lines below add is part of the sample that is
    // returned.
    Json::Value& json = sample.json = Skeleton(kName, kPiece * 2.0f, kPiece * 2.0f);
    // A bone has to follow its parent in the list, so root comes first. The piece and the effects
    // have a bone each, so a burst can grow and turn while the piece stays still.
    json["bones"].append(Bone("root", nullptr));
    json["bones"].append(Bone("element", "root"));
    json["bones"].append(Bone("fx", "root"));
    AddSlots(json);
    AddStates(json["animations"]);
    AddEffects(json["animations"]);
    return sample;
}

} // namespace

const std::vector<std::string>& AlchemyElementNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order is that of kElements with none in front, which makes a name's place its
    // element id.
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> list;
        for (const ElementLook& look : kElements)
        {
            list.emplace_back(look.name);
        }
        return list;
    }();
    return names;
}

void AddAlchemySkeletons(std::vector<Sample>& samples)
{
    // Adds to the end and leaves the samples already in the list alone. The sample is moved in,
    // since it owns its page through a unique_ptr and cannot be copied.
    samples.push_back(ElementsSkeleton());
}

} // namespace Content
