/*
 * Checks the AnimNames builders, which turn board codes such as a chip colour, an obstacle or a
 * booster into skeleton, skin and animation names written to out parameters. The fixture gives the
 * global level description a known chip set and colour slots, because the chip and booster names
 * depend on them, and puts the old values back afterwards. The tests are tables of inputs and
 * expected names, and several prefill the outputs with junk to show that a builder overwrites or
 * clears them.
 */
#include "game/board/AnimNames.h"

#include "game/board/LevelDesc.h"
#include "game/scenes/GameTextures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// A level of four colours whose slots name the chips "3", "1", "5" and "2".
class AnimNamesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // TheLevelDesc is global, so the fields changed here are kept for TearDown; otherwise this
        // level would leak into other tests of the same program.
        savedSubset = TheLevelDesc.Subset;
        savedChipSet = TheLevelDesc.ChipSet;
        savedMode = TheLevelDesc.Mode;
        // The names are out of order on purpose for lookups: slot 0 is "3" and slot 3 is "2", so a
        // builder that used the slot number itself as the name would fail.
        TheLevelDesc.Subset = {"3", "1", "5", "2"};
        TheLevelDesc.ChipSet = "element";
        TheLevelDesc.Mode = 0;
        // Must follow the assignments above, as it takes the mode and the number of slots from
        // them.
        GameTextures::ResetColorPermutation(TheLevelDesc.Mode == LevelMode::Alchemy,
                                            TheLevelDesc.Subset.size());
    }
    void TearDown() override
    {
        TheLevelDesc.Subset = savedSubset;
        TheLevelDesc.ChipSet = savedChipSet;
        TheLevelDesc.Mode = savedMode;
        // Cleared rather than restored, so a later test that needs a permutation has to set up its
        // own.
        GameTextures::ChipColorPermutation.clear();
    }

    std::vector<std::string> savedSubset;
    std::string savedChipSet;
    int32_t savedMode = -1;
};

// The three outputs of a builder, gathered so that one comparison covers them all; a default
// Names, written {} in the table, means that every output must be empty.
struct Names
{
    std::string skeleton;
    std::string skin;
    std::string animation;
    bool operator==(const Names&) const = default;
};

// Lets GoogleTest print the three names when a comparison fails; it finds the operator because it
// sits in the same namespace as Names.
std::ostream& operator<<(std::ostream& out, const Names& n)
{
    return out << "{" << n.skeleton << ", " << n.skin << ", " << n.animation << "}";
}

TEST_F(AnimNamesTest, BuildersGiveTheirNamesAndClearWhatTheyDoNotSet)
{
    using Builder = std::function<void(std::string&, std::string&, std::string&)>;
    // Chip names join the chip set and the slot's name: colour 3 is slot "2", hence "element2",
    // while colour 7 lies past the four slots and falls back to "element3", the first. Colours
    // 100, 250 and 302 bypass the slots, and 200 yields no names at all. An index that a builder
    // does not know, such as obstacle 6 or element 11, must also leave every output empty.
    const struct
    {
        const char* what;
        // Wraps builders of differing parameters in one signature, so that each row fixes its own
        // arguments and the loop passes only the three outputs.
        Builder build;
        Names expected;
    } cases[] = {
        {"chip colour 0",
         [](auto& a, auto& b, auto& c) { AnimNames::Chip(0, false, 0, a, b, c); },
         {"element3", "default", "stand"}},
        {"chip colour 3 bonus",
         [](auto& a, auto& b, auto& c) { AnimNames::Chip(3, true, 6, a, b, c); },
         {"element2", "default", "break_bomb"}},
        {"joker bonus",
         [](auto& a, auto& b, auto& c) { AnimNames::Chip(100, true, 0, a, b, c); },
         {"elementa", "default", "stand_bomb"}},
        {"colour past the permutation",
         [](auto& a, auto& b, auto& c) { AnimNames::Chip(7, false, 15, a, b, c); },
         {"element3", "default", "idle7"}},
        {"diamond never has a bomb",
         [](auto& a, auto& b, auto& c) { AnimNames::Chip(250, true, 1, a, b, c); },
         {"diamond", "default", "hint"}},
        {"drop",
         [](auto& a, auto& b, auto& c) { AnimNames::Chip(302, false, 4, a, b, c); },
         {"drop2", "default", "up_and_down"}},
        {"hole", [](auto& a, auto& b, auto& c) { AnimNames::Chip(200, false, 0, a, b, c); }, {}},
        {"bombs",
         [](auto& a, auto& b, auto& c) { AnimNames::BombsFx(5, a, b, c); },
         {"bombs_fx", "", "idle5"}},
        {"tile",
         [](auto& a, auto& b, auto& c) { AnimNames::Tile(2, 1, a, b, c); },
         {"tiles", "tilef2", "break1"}},
        {"tile index 2", [](auto& a, auto& b, auto& c) { AnimNames::Tile(2, 2, a, b, c); }, {}},
        {"obstacle",
         [](auto& a, auto& b, auto& c) { AnimNames::Obstacle("daemon1", 3, 2, a, b, c); },
         {"obstacle_daemon1", "", "daemon13_idle1"}},
        {"obstacle index 6",
         [](auto& a, auto& b, auto& c) { AnimNames::Obstacle("plate", 1, 6, a, b, c); },
         {}},
        {"element",
         [](auto& a, auto& b, auto& c) { AnimNames::Element("fire", 10, a, b, c); },
         {"alchemy_elements", "ae_fire", "interscene"}},
        {"element index 11",
         [](auto& a, auto& b, auto& c) { AnimNames::Element("fire", 11, a, b, c); },
         {}},
        {"element break",
         [](auto& a, auto& b, auto& c)
         {
             // ElementBreak has a fourth output that Names does not hold; it starts as "x" so that
             // the check proves it is cleared.
             std::string d = "x";
             AnimNames::ElementBreak(1, a, b, c, d);
             EXPECT_EQ(d, "");
         },
         {"elements_break", "break_new1", "break_new2"}},
        {"diamond break",
         [](auto& a, auto& b, auto& c)
         {
             // The fourth output is needed only for the call here; its value is not checked.
             std::string d;
             AnimNames::ElementBreak(250, a, b, c, d);
         },
         {"diamond", "default", "break_effect"}},
        {"colour bomb booster",
         [](auto& a, auto& b, auto& c) { AnimNames::BoosterEffect(6, 2, a, b, c); },
         {"booster_fx6", "element5", "effect"}},
        {"booster",
         [](auto& a, auto& b, auto& c) { AnimNames::BoosterEffect(3, 2, a, b, c); },
         {"booster_fx3", "", "effect"}},
        {"booster 10",
         [](auto& a, auto& b, auto& c) { AnimNames::BoosterEffect(10, 2, a, b, c); },
         {}},
        {"locate",
         [](auto& a, auto& b, auto& c) { AnimNames::LocateBooster(9, a, b, c); },
         {"locate_booster", "booster9", "idle"}},
        {"locate 2", [](auto& a, auto& b, auto& c) { AnimNames::LocateBooster(2, a, b, c); }, {}},
        {"clouds closing",
         [](auto& a, auto& b, auto& c) { AnimNames::Clouds("stage4", true, a, b, c); },
         {"stage4_clouds", "", "deactivate"}},
    };
    for (const auto& c : cases)
    {
        // The "stale" values stand for names left from an earlier call: a builder that returns
        // without writing an output fails even where the expected name is empty.
        Names actual{"stale", "stale", "stale"};
        c.build(actual.skeleton, actual.skin, actual.animation);
        EXPECT_EQ(actual, c.expected) << c.what;
    }
}

TEST_F(AnimNamesTest, ExplosionSizeIsClampedToOneToSix)
{
    // Levels 9, 0 and -3 lie outside the range and take the nearest end, 6 or 1; 4 lies inside and
    // passes unchanged. The line and the smoke share the clamped size.
    const struct
    {
        int level;
        const char* line;
        const char* smoke;
    } cases[] = {{9, "explosion_line6", "explosion_smoke6"},
                 {0, "explosion_line1", "explosion_smoke1"},
                 {-3, "explosion_line1", "explosion_smoke1"},
                 {4, "explosion_line4", "explosion_smoke4"}};
    for (const auto& c : cases)
    {
        // The skin starts non-empty because the builder has to clear it.
        std::string skeleton, skin = "x", line, smoke;
        AnimNames::Explosion(c.level, skeleton, skin, line, smoke);
        EXPECT_EQ(skeleton, "bomb_explosion");
        EXPECT_EQ(skin, "");
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(smoke, c.smoke);
    }
}

TEST_F(AnimNamesTest, StageDecalsPlayTheActivationThenItsLoop)
{
    // An ordinary stage puts its number in the skeleton (2 gives "stage2_decals") and the decal's
    // name in front of each animation; an alchemy stage uses a shared skeleton and passes the
    // decal's name as the skin. The third row sets both flags: deactivating wins, and no loop
    // follows it.
    const struct
    {
        bool alchemy;
        bool activating;
        bool deactivating;
        const char* skeleton;
        const char* skin;
        std::vector<std::string> names;
    } cases[] = {
        {false, true, false, "stage2_decals", "", {"tree_activate", "tree_active"}},
        {false, false, false, "stage2_decals", "", {"tree_active"}},
        {false, true, true, "stage2_decals", "", {"tree_deactivate"}},
        {true, true, false, "alchemy_decals", "tree", {"activate", "active"}},
        {true, false, false, "alchemy_decals", "tree", {"active"}},
    };
    for (const auto& c : cases)
    {
        std::string skeleton, skin;
        // The list must be replaced, not appended to, so the old entry may not survive.
        std::vector<std::string> names{"stale"};
        AnimNames::StageDecals(2, "tree", c.alchemy, c.activating, c.deactivating, skeleton, skin,
                               names);
        EXPECT_EQ(skeleton, c.skeleton);
        EXPECT_EQ(skin, c.skin);
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(AnimNamesTest, DialogCharactersShareTheirAnimation)
{
    // The same pairs serve both calls, so the second has to overwrite the names left by the first.
    AnimNames::Pair skeletons, skins, names;
    AnimNames::FacebookConnectCharacters(skeletons, skins, names);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(skeletons, (AnimNames::Pair{"character_water", "character_air"}));
    EXPECT_EQ(names, (AnimNames::Pair{"fbconnect", "fbconnect"}));
    AnimNames::InviteFriendsCharacters(skeletons, skins, names);
    EXPECT_EQ(names, (AnimNames::Pair{"invite_friends", "invite_friends"}));
    EXPECT_EQ(skins, (AnimNames::Pair{"", ""}));
}

} // namespace
