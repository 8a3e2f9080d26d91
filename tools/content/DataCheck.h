#pragma once
// Checks the built data folder against what the game looks up: every name the code looks up by a
// fixed name, what the shipped level packs make the map and the level loader look up, and the
// text of every tutorial step, the place and reward of each day of the daily bonus cycle, and the
// wheel's rewards. A missing one fails the build.

#include <filesystem>
#include <string>
#include <vector>

namespace Content
{

struct FixedName
{
    enum class Kind
    {
        // A data file of that name, in any folder.
        File,
        // A "<GUIControl>" named `item` in the layout file.
        Control,
        // The same, and the picture it names, when it names one, exists too.
        ControlWithPicture,
        // A skeleton `file` with the animation `item`, listed by an animation list.
        Animation,
        // The animation list `file` names the skeleton `item`.
        Listed,
        // A key `item` of the string table `file`.
        Text,
    };
    Kind kind;
    std::string file;
    std::string item;
};

class DataCheck
{
public:
    // The checked list of names the code looks up by a fixed name.
    static const std::vector<FixedName>& FixedNames();
    // The fixed names, the level packs, then the levels' pictures; false with a message on the
    // first miss.
    static bool Run(const std::filesystem::path& dataDir, std::string& error);
    static bool CheckFixedNames(const std::filesystem::path& dataDir, std::string& error);
    // Every main and branch entry of "levelpacks.desc" has its level file, every stage its
    // layout controls and every entry its icon; every stage after the first has its clouds.
    static bool CheckLevelPacks(const std::filesystem::path& dataDir, std::string& error);
    // Every level's background, every decoration file's gradient (with its "_h" twin) and
    // decals, and the field decal and gradient lists of "textures.preload" have their pictures.
    static bool CheckLevelPictures(const std::filesystem::path& dataDir, std::string& error);
    // Every picture, skeleton animation and skin the game looks up for a shipped level and its
    // expert variant: its goal icons, the chips, drops and diamonds that fall in, the tiles and
    // objects of its Field at every count they go down through, and the booster buttons.
    static bool CheckLevelLookups(const std::filesystem::path& dataDir, std::string& error);
    // Every step of every level's tutorial that shows a text has it in "tutorial.txt".
    static bool CheckTutorialTexts(const std::filesystem::path& dataDir, std::string& error);
    // Every day of the shipped daily bonus cycle grants something and has its place in the
    // dialog's layout ("rect_bonus" + day, and "_big" on a big day).
    static bool CheckDailyBonusCycle(const std::filesystem::path& dataDir, std::string& error);
    // The shipped wheel has one known reward type for each of its sectors.
    static bool CheckWheelRewards(const std::filesystem::path& dataDir, std::string& error);
    // Every offer of "offers.desc" has its picture control in the offer dialog's layout and its
    // name text.
    static bool CheckSpecialOffers(const std::filesystem::path& dataDir, std::string& error);
};

} // namespace Content
