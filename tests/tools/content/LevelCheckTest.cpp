/*
 * Hands small level sources, built as strings, to the level checker and compares its verdict and
 * its message with what each rule calls for. The file name passed along matters as much as the
 * text: it selects the rules for a chain level, an alchemy level or the continue dialog, and it
 * forms the prefix of the tutorial text keys. Rejected sources are mostly valid apart from one
 * fault, and a fragment of the message shows that the intended rule caught it. The set of text
 * keys is optional, and leaving it out drops the check that tutorial texts exist. The last test
 * runs the same checker over the shipped levels.
 */
#include "LevelCheck.h"

#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{

// Wraps the keys and the field in one Level block. Both strings are joined as they are, so each
// must end in a newline or its last line runs into what follows. The default field is a single row
// of seven cells, the widest row allowed.
std::string Level(const std::string& keys, const std::string& field = "0 0 0 0 0 0 0\n")
{
    return "<Level>\n{\n" + keys + "Field={\n" + field + "}\n}\n";
}

// A valid Subset for the cases that test something else, so that they cannot be rejected for this
// key.
const std::string kSubset = "Subset={ 1, 2, 3, 4 }\n";

TEST(LevelCheck, RejectsLevelsThatBreakTheRules)
{
    struct Case
    {
        std::string source;
        const char* why;
    };
    // The two Random cases fail on different rules: 30 + 30 + 30 is 90 and misses the total, while
    // 40 + 20 + 20 + 20 is 100 and fails only because 40 is above 35. The field with eight cells
    // in a row is one over the limit of seven. The expert case puts its bad block after a valid
    // level, so the message has to say which block it means.
    const std::vector<Case> cases = {
        {Level("Subset={ 1, 2, 3 }\nMode=0\n"), "Subset"},
        {Level("Subset={ 1, 2, 3, 7 }\nMode=0\n"), "Subset names"},
        {Level(kSubset + "Mode=0\nRandom={ 30, 30, 30 }\n"), "add up to 100"},
        {Level(kSubset + "Mode=0\nRandom={ 40, 20, 20, 20 }\n"), "outside 0 to 35"},
        {Level(kSubset + "Mode=4\nChainsToCut={ 5 }\n"), "TasksToShow"},
        {Level(kSubset + "Mode=7\n"), "Mode"},
        {"<Level>\n{\n" + kSubset + "Mode=0\n}\n", "Field"},
        {Level(kSubset + "Mode=0\n", "0 0 zz 0\n"), "unknown cell token"},
        {Level(kSubset + "Mode=0\n", "0 0 0 0 0 0 0 0\n"), "more than 7"},
        {Level(kSubset + "Mode=0\n") + "<LevelExpert>\n{\nRandom={ 50 }\n}\n", "expert"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(Content::CheckLevelSource("level001.lvl", c.source, error)) << c.why;
        // Rejection alone would also pass if another rule had fired; the fragment ties it to the
        // expected one.
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::string error;
    // The same kind of text would fail as a level, having no Field and an unknown Mode, but a name
    // without the .lvl extension is not checked as one.
    EXPECT_TRUE(Content::CheckLevelSource("notes.desc", "Mode=9\n", error));
    // The first row has exactly seven tokens, one of them three characters long, and the second
    // only two after a leading space: a row may be short, but not long.
    EXPECT_TRUE(Content::CheckLevelSource(
        "level002.lvl", Level(kSubset + "Mode=2\nTasksToShow=1\n", "- + a b d n 3jx\n f 2e\n"),
        error))
        << error;
}

TEST(LevelCheck, AlchemyLevelsHoldOnlyTheirBackgroundAndTutorial)
{
    struct Case
    {
        std::string source;
        bool passes;
    };
    // An empty source is a valid alchemy level. In the last case the allowed Background does not
    // make up for the chain level's key beside it.
    const std::vector<Case> cases = {
        {"", true},
        {"Background=back1.jpg\n<Tutorial>\n{\n   Step=1\n}\n", true},
        {Level(kSubset + "Mode=0\n"), false},
        {"Background=back1.jpg\nFullMoves=20\n", false},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_EQ(Content::CheckLevelSource("alchemy004.lvl", c.source, error), c.passes)
            << c.source << error;
        // The message must be there exactly when the check fails, so a pass may not leave any text
        // behind.
        EXPECT_EQ(error.empty(), c.passes) << error;
    }
}

TEST(LevelCheck, RejectsTutorialsTheGameCouldNotPlay)
{
    // Steps name cells as row, then column, both counted from 0. Cells 1, 1 and 1, 2 are both "2"
    // and make a valid chain; 2, 1 is "3", another colour; 1, 3 is "2a", which does not count as a
    // fixed chip; and 1, 7 lies past the last column.
    const std::string field = "0 0 0 0 0 0 0\n0 2 2 2a 0 0 0\n0 3 0 0 0 0 0\n";
    const auto tutorial = [&](const std::string& steps)
    { return Level(kSubset + "Mode=0\n<Tutorial>\n{\n" + steps + "}\n", field); };
    // Keys are the file's stem, "_tutorial" and the step number. With only 1 and 2 present, a
    // third text step is the first to lack its text.
    const std::set<std::string> texts = {"level001_tutorial1", "level001_tutorial2"};
    struct Case
    {
        std::string source;
        const char* why;
    };
    const std::vector<Case> cases = {
        {tutorial("Tutorial1=Text\n"), "not a known tutorial step: Text"},
        {tutorial("Tutorial1=text\nTutorial2={ tilechian, 1, 1 }\n"), "Tutorial2 is not a known"},
        // The chain's cells must hold fixed chips of one colour: "0" is a random one.
        {tutorial("Tutorial1={ tilechain, 1, 0, 1, 1, 1, 2 }\n"), "cell 1, 0 is not a fixed chip"},
        {tutorial("Tutorial1={ tilechain, 1, 1, 1, 2, 2, 1 }\n"), "not of the chain's colour"},
        {tutorial("Tutorial1={ tilechain, 1, 1, 1, 2, 1, 3 }\n"), "1, 3 is not a fixed chip"},
        {tutorial("Tutorial1={ tilechain, 1, 1, 1, 2, 1, 7 }\n"), "off the board"},
        {tutorial("Tutorial1={ tileforaction, -1, 2 }\n"), "off the board"},
        {tutorial("Tutorial1=text\nTutorial2=text\nTutorial3=text\n"),
         "no text level001_tutorial3"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(Content::CheckLevelSource("level001.lvl", c.source, error, &texts)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::string error;
    // firstlaunch may follow the chain's cells, and notext frees step 3 from needing
    // level001_tutorial3. The action at 6, 6 is accepted although this field writes only three
    // rows.
    EXPECT_TRUE(Content::CheckLevelSource(
        "level001.lvl",
        tutorial("Tutorial1={ tilechain, 1, 1, 1, 2, firstlaunch }\nTutorial2={ applyaction, 6, 6 "
                 "}\nTutorial3={ movestime, notext }\n"),
        error, &texts))
        << error;
    // Without the texts only the steps are checked.
    EXPECT_TRUE(Content::CheckLevelSource(
        "level001.lvl", tutorial("Tutorial1=text\nTutorial2=text\nTutorial3=text\n"), error))
        << error;
    // The continue dialog's tutorial is a definition of its own, with its own keys.
    const std::set<std::string> failTexts = {"levelfail_tutorial1"};
    // The steps stand bare here, with no Level or Tutorial block round them, and the text key
    // drops the file name's leading underscore.
    EXPECT_TRUE(Content::CheckLevelSource("_levelfail.lvl", "Tutorial1=text\n", error, &failTexts))
        << error;
    EXPECT_FALSE(Content::CheckLevelSource("_levelfail.lvl", "Tutorial1=text\nTutorial2=text\n",
                                           error, &failTexts));
    EXPECT_NE(error.find("levelfail_tutorial2"), std::string::npos) << error;
}

TEST(LevelCheck, AlchemyTutorialsHoldOnlyStepsTheFieldMovesOnFrom)
{
    const auto tutorial = [](const std::string& steps)
    { return "<Tutorial>\n{\n" + steps + "}\n"; };
    // Step k shown during task t is keyed 10 x t + k.
    const std::set<std::string> texts = {"alchemy004_tutorial11", "alchemy004_tutorial12",
                                         "alchemy004_tutorial23"};
    struct Case
    {
        std::string source;
        const char* why;
    };
    // Step 3 has a text only under task 2, 10 x 2 + 3 = 23, and that is enough for it. Step 4 has
    // none, and the message names the key it would have in task 1, 14. touchaction is refused here
    // with 5 but accepted below with 9, so its number decides, not the word alone.
    const std::vector<Case> cases = {
        {tutorial("Tutorial1={ alchemy, fire, 3 }\nTutorial2={ alchemi, water, 5 }\n"),
         "Tutorial2 is not a known tutorial step: alchemi"},
        {tutorial("Tutorial1={ tilechain, 1, 1, 1, 2 }\n"),
         "cannot end on the alchemy field: tilechain"},
        {tutorial("Tutorial1={ addaction, 8, 1 }\n"), "cannot end on the alchemy field: addaction"},
        {tutorial("Tutorial1={ touchaction, 5 }\n"),
         "cannot end on the alchemy field: touchaction"},
        {tutorial("Tutorial1={ alchemy, fire }\n"), "Tutorial1 names no spot"},
        // Numbered as on a chain board, the texts are never found.
        {tutorial("Tutorial1=text\nTutorial2=text\nTutorial3=text\nTutorial4=alchemylog\n"),
         "Tutorial4 has no text alchemy004_tutorial14"},
        // A tap that picks the step's element also closes a text that follows it.
        {tutorial("Tutorial1={ alchemy, fire, 3 }\nTutorial2={ alchemy, water, 5 }\n"
                  "Tutorial3=text\nTutorial4=alchemylog\n"),
         "Tutorial3 closes on the touch that ends Tutorial2: its text would never show"},
        {tutorial("Tutorial1={ alchemy, fire, 3 }\nTutorial2={ movestime, notext }\n"),
         "Tutorial2 closes on the touch that ends Tutorial1"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE(Content::CheckLevelSource("alchemy004.lvl", c.source, error, &texts)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::string error;
    // The touchaction between the element step and the text makes this order valid: step 3 no
    // longer follows directly on the tap that picks an element.
    EXPECT_TRUE(Content::CheckLevelSource(
        "alchemy004.lvl",
        tutorial("Tutorial1={ alchemy, fire, 3 }\nTutorial2={ touchaction, 9 }\nTutorial3=text\n"
                 "Tutorial4={ movestime, notext }\nTutorial5={ alchemylog, notext }\n"
                 "FadeField=0\n"),
        error, &texts))
        << error;
    // The log's button and a text close no step on the touch's way down: a text may follow them.
    EXPECT_TRUE(Content::CheckLevelSource(
        "alchemy004.lvl",
        tutorial("Tutorial1={ alchemy, fire, 3 }\nTutorial2={ alchemylog, notext }\n"
                 "Tutorial3=text\nTutorial4={ text, notext }\n"),
        error, &texts))
        << error;
    // The element names are the data check's: here only the words are known.
    EXPECT_TRUE(Content::CheckLevelSource("alchemy004.lvl",
                                          tutorial("Tutorial1={ alchemy, x, 1 }\n"), error))
        << error;
    // A chain board cannot give the alchemy field's steps.
    for (const char* step : {"{ alchemy, fire, 1 }", "alchemylog"})
    {
        // The level round the step is valid and no texts are passed, so only the step's kind can
        // be at fault.
        const std::string level =
            Level(kSubset + "Mode=0\n<Tutorial>\n{\nTutorial1=" + step + "\n}\n");
        EXPECT_FALSE(Content::CheckLevelSource("level001.lvl", level, error)) << step;
        EXPECT_NE(error.find("belongs on an alchemy level"), std::string::npos) << error;
    }
}

TEST(LevelCheck, TextKeysAreTheKeysWithATextOfAStringTable)
{
    // The comment line and the key with an empty value give nothing, the braced value runs over
    // two lines without its second line becoming a key, and the spaces round c are trimmed.
    const std::set<std::string> keys =
        Content::TextKeys("// a comment\na=one\nempty=\nb={two\nlines}\n c = three\n");
    EXPECT_EQ(keys, (std::set<std::string>{"a", "b", "c"}));
}

TEST(LevelCheck, EveryShippedLevelPasses)
{
    const std::set<std::string> texts = Content::TextKeys(
        Engine::Testing::ReadWholeFile(std::string(QS_CONTENT_DIR) + "/tutorial.txt"));
    // An empty key set would report texts as missing in level after level, so the test stops here
    // instead.
    ASSERT_FALSE(texts.empty());
    int levels = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(QS_CONTENT_DIR) + "/levels"))
    {
        // Other files must not add to the count checked at the end.
        if (entry.path().extension() != ".lvl")
        {
            continue;
        }
        const std::string source = Engine::Testing::ReadWholeFile(entry.path());
        std::string error;
        // Only the bare file name is passed, without its folders, since the checker takes the
        // rules and the text keys from it.
        EXPECT_TRUE(
            Content::CheckLevelSource(entry.path().filename().string(), source, error, &texts))
            << entry.path() << ": " << error;
        ++levels;
    }
    // Without a lower bound, a folder with no levels in it would pass, as the loop would have
    // checked nothing.
    EXPECT_GE(levels, 12);
}

} // namespace
