/*
 * Builds one skeleton sample per comics page and appends them to the caller's list in story order.
 * Page makes the part the pages share: the bones, slots and default skin of the chosen characters,
 * plus a spark. Each page function then sets the "story" animation, whose keys address those bones
 * by name, so a key may only name an actor that was passed to Page, or the spark.
 */
#include "ComicsSkeletons.h"

namespace Content
{
namespace
{

// The level characters' atlas, which holds one region per character and a spark.
constexpr const char* kAtlas = "characters";
constexpr float kCharacterSize = 520.0f;

// The bone name serves as the slot name too; the region is the picture's name in the atlas.
struct Actor
{
    const char* bone;
    const char* region;
};
constexpr Actor kFire{"fire", "character_fire"};
constexpr Actor kWater{"water", "character_water"};
constexpr Actor kAir{"air", "character_air"};

Sample Page(const char* name, std::initializer_list<Actor> actors)
{
    Sample sample{name, kAtlas, nullptr, {}, {}};
    // The reference points into the sample itself, so everything appended below lands in the
    // returned value.
    Json::Value& json = sample.json = Skeleton(name, 1600, 1600);
    json["bones"].append(Bone("root", nullptr));
    for (const Actor& actor : actors)
    {
        json["bones"].append(Bone(actor.bone, "root"));
        json["slots"].append(Slot(actor.bone, actor.bone, actor.region));
        // The skin is keyed by slot and then by attachment, so both names must match the slot made
        // on the line before.
        json["skins"]["default"][actor.bone][actor.region] =
            RegionAttachment(kCharacterSize, kCharacterSize);
    }
    json["bones"].append(Bone("spark", "root"));
    json["slots"].append(Slot("spark", "spark", "character_spark", "additive"));
    json["skins"]["default"]["spark"]["character_spark"] = RegionAttachment(220, 220);
    return sample;
}

// Morning on the meadow: the fire hops in from the left and looks round; a spark lands by it.
Sample PageOne()
{
    Sample sample = Page("comics_page1", {kFire});
    // Translate keys hold a time, then x and y. The fire moves right in hops, x from -1000 to
    // -100, while y swings between -250 and a higher point. The spark stays at scale 0 until 1.6,
    // the moment its fall begins, so its wait at the start point is not seen.
    sample.json["animations"]["story"] =
        AnimationKeys()
            .Translate("fire", {{0, -1000, -250},
                                {0.35f, -700, 50},
                                {0.7f, -450, -250},
                                {1.05f, -250, 0},
                                {1.4f, -100, -250},
                                {3.0f, -100, -250}})
            .Rotate("fire", {{1.6f, 0}, {1.9f, 10}, {2.2f, -10}, {2.5f, 0}})
            .Translate("spark", {{0, 500, 700}, {1.6f, 500, 700}, {2.4f, 250, -150}})
            .Scale("spark", {{0, 0, 0}, {1.6f, 0, 0}, {1.8f, 1, 1}, {3.0f, 1.2f, 1.2f}})
            .Value();
    return sample;
}

// By the pond: the water rises to meet the fire, and the two bounce in greeting.
Sample PageTwo()
{
    Sample sample = Page("comics_page2", {kFire, kWater});
    // The water is up at 0.9 and waits until 1.2, when the fire's first bounce starts. From there
    // both use the same times and heights, peaking at 1.5 and 2.1, so a change to one bounce must
    // be made in both lists to keep them in step.
    sample.json["animations"]["story"] = AnimationKeys()
                                             .Translate("fire", {{0, -350, -250},
                                                                 {1.2f, -350, -250},
                                                                 {1.5f, -350, -100},
                                                                 {1.8f, -350, -250},
                                                                 {2.1f, -350, -100},
                                                                 {2.4f, -350, -250}})
                                             .Translate("water", {{0, 350, -900},
                                                                  {0.9f, 350, -250},
                                                                  {1.2f, 350, -250},
                                                                  {1.5f, 350, -100},
                                                                  {1.8f, 350, -250},
                                                                  {2.1f, 350, -100},
                                                                  {2.4f, 350, -250}})
                                             .Translate("spark", {{0, 0, 900}})
                                             .Value();
    return sample;
}

// At dusk the air spins down from the sky and all three dance round a spark.
Sample PageThree()
{
    Sample sample = Page("comics_page3", {kFire, kWater, kAir});
    // The fire and the water end at time 2 where they began. The air falls from 1100 to 150 during
    // its full turn and then holds 360, as a return to 0 would spin it back. The spark appears
    // only after the air has landed at 1: it grows to 1.4 at 1.3 and settles at 1.
    sample.json["animations"]["story"] =
        AnimationKeys()
            .Translate("fire", {{0, -480, -250},
                                {0.5f, -480, -150},
                                {1, -480, -250},
                                {1.5f, -480, -150},
                                {2, -480, -250}})
            .Translate("water", {{0, 480, -250},
                                 {0.5f, 480, -150},
                                 {1, 480, -250},
                                 {1.5f, 480, -150},
                                 {2, 480, -250}})
            .Translate("air", {{0, 0, 1100}, {1, 0, 150}, {2, 0, 150}})
            .Rotate("air", {{0, 0}, {0.5f, 180}, {1, 360}, {2, 360}})
            .Translate("spark", {{0, 0, 450}})
            .Scale("spark", {{0, 0, 0}, {1, 0, 0}, {1.3f, 1.4f, 1.4f}, {2, 1, 1}})
            .Value();
    return sample;
}

} // namespace

void AddComicsSkeletons(std::vector<Sample>& samples)
{
    samples.push_back(PageOne());
    samples.push_back(PageTwo());
    samples.push_back(PageThree());
}

} // namespace Content
