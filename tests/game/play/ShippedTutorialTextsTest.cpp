// Every tutorial text of the shipped levels read together with the step that shows it: each
// gesture a text names is one its step takes, by the step's answers to the fields and the game
// scene, and every text names the gesture that ends its step. On the alchemy field a step that
// blocks it takes only a pick of its own element and a drop onto it, and only the piece the step
// before picked up is held for a drop. The alchemy field's own play of its tutorial's gestures is
// in AlchemyFieldTest.

#include "Engine/Desc/DescBlocks.h"
#include "Engine/Desc/DescNode.h"
#include "game/play/AlchemyData.h"
#include "game/play/Tutorial.h"
#include "game/play/Tutorials.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The texts of a string file ("tutorial.txt") by key, a line break read as a blank.
std::map<std::string, std::string> ReadTexts(const char* file = "content/tutorial.txt")
{
    std::map<std::string, std::string> texts;
    std::istringstream lines(Engine::Testing::ReadSourceFile(file));
    for (std::string line; std::getline(lines, line);)
    {
        const size_t eq = line.find('=');
        if (eq != std::string::npos && line.rfind("//", 0) != 0)
        {
            texts[line.substr(0, eq)] =
                std::regex_replace(line.substr(eq + 1), std::regex("\\\\n"), " ");
        }
    }
    return texts;
}

// The element table as the start-up reads it, so that alchemy steps know their elements.
void LoadElements()
{
    std::string text = Engine::Testing::ReadSourceFile("content/elements.desc");
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    std::vector<std::string> names;
    Engine::DescNode(text).GetStringList("Elements", names);
    for (size_t i = 0; i < names.size(); ++i)
    {
        AlchemyData::AddElement(static_cast<int32_t>(i), names[i]);
    }
}

int32_t ActionNamed(const std::string& word)
{
    static const std::map<std::string, int32_t> actions = {
        {"shuffle", 3}, {"lightning", 4}, {"swap", 5}, {"bomb", 6}, {"wildcard", 7}};
    const auto found = actions.find(word);
    return found != actions.end() ? found->second : -1;
}

int32_t CountNamed(const std::string& word)
{
    static const std::map<std::string, int32_t> counts = {
        {"two", 2}, {"three", 3}, {"four", 4}, {"five", 5}};
    const auto found = counts.find(word);
    return found != counts.end() ? found->second : -1;
}

bool SomeCellOpen(const Tutorial& step)
{
    for (int32_t r = 0; r < 7; ++r)
    {
        for (int32_t c = 0; c < 7; ++c)
        {
            if (!step.IsCellLocked(BoardPoint{r, c}))
            {
                return true;
            }
        }
    }
    return false;
}

// The element names of the table, as a regular expression's alternatives.
std::string ElementWords()
{
    std::string words;
    for (int32_t id = 1; !AlchemyData::GetElementName(id).empty(); ++id)
    {
        words += (words.empty() ? "" : "|") + AlchemyData::GetElementName(id);
    }
    return words;
}

// A step's text as the player reads it: the step and the one before it.
struct Shown
{
    const Tutorial& step;
    const Tutorial* previous;
    const std::string& text;
};

bool NamesElement(const Tutorial& step, const std::string& name)
{
    return step.IsAlchemyStep() && AlchemyData::GetElementName(step.GetElement()) == name;
}

// A gesture a text may ask for and whether a step takes it; the match's first group, when the
// phrase has one, names what the gesture is made on.
struct Gesture
{
    std::string phrase;
    std::function<bool(const Shown&, const std::string&)> takes;
};

std::vector<Gesture> Gestures()
{
    const std::string element = "(" + ElementWords() + ")\\b";
    return {
        // A touch anywhere: the step closes on it (an add-action step closes on the board's).
        {"Tap (?:the board|to \\w+)", [](const Shown& s, const std::string&)
         { return !s.step.BlocksField() && (s.step.ClosesOnTouch() || s.step.IsAddActionStep()); }},
        {"Drag across the (\\w+) glowing chips",
         [](const Shown& s, const std::string& n)
         {
             return s.step.BlocksField() && s.step.GetChainLength() == CountNamed(n) &&
                    SomeCellOpen(s.step);
         }},
        // Any chain: the board moves every step on once a chain has fallen.
        {"[Ll]ink that chip in a chain",
         [](const Shown& s, const std::string&) { return !s.step.BlocksField(); }},
        // A step that waits for the next chain and lets every chain through.
        {"[Mm]ake a chain to (?:go|play) on",
         [](const Shown& s, const std::string&) {
             return !s.step.BlocksField() && !s.step.ClosesOnTouch() &&
                    s.step.GetChainLength() == 0;
         }},
        {"Tap the (\\w+) button",
         [](const Shown& s, const std::string& n) {
             return s.step.IsStepAction(ActionNamed(n)) &&
                    !s.step.LocksActionButton(ActionNamed(n));
         }},
        {"[Tt]ap the glowing chip", [](const Shown& s, const std::string&)
         { return s.step.IsTileForActionStep() && SomeCellOpen(s.step); }},
        {"Tap the tick", [](const Shown& s, const std::string&)
         { return s.step.IsApplyActionStep() && !s.step.LocksApplyButton(); }},
        // The field picks only the step's own element, and the pick moves the step on.
        {"(?:[Pp]ick up|[Tt]ap) the " + element,
         [](const Shown& s, const std::string& n) { return NamesElement(s.step, n); }},
        // A drop onto the step's element moves it on, but only the piece that the alchemy step
        // before had picked is held when this text shows: once let go it is not picked again, so
        // the text also asks for the pick that remains.
        {"(?:[Dd]rag|[Dd]rop) it onto? the " + element,
         [element](const Shown& s, const std::string& n)
         {
             return NamesElement(s.step, n) && s.previous != nullptr &&
                    s.previous->IsAlchemyStep() &&
                    std::regex_search(s.text, std::regex("(?:[Pp]ick up|[Tt]ap) the " + n + "\\b"));
         }},
        {"Tap the book",
         [](const Shown& s, const std::string&) { return !s.step.LocksAlchemyLogButton(); }},
    };
}

// The key of step `index`'s text: a level's steps count from 1, an alchemy level's from 11 in its
// first task, where the shipped alchemy tutorials run.
std::string TextKey(const std::string& level, size_t index)
{
    const bool alchemy = level.rfind("alchemy", 0) == 0;
    return level + "_tutorial" + std::to_string(index + (alchemy ? 11 : 1));
}

class ShippedTutorialTextsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AlchemyData::Clear();
        LoadElements();
    }
    void TearDown() override
    {
        Tutorials::InitStatics();
        AlchemyData::Clear();
    }
};

TEST_F(ShippedTutorialTextsTest, EveryTextAsksForAGestureItsStepTakes)
{
    const std::map<std::string, std::string> texts = ReadTexts();
    const std::vector<Gesture> gestures = Gestures();
    const std::filesystem::path folder = std::filesystem::path(QS_SOURCE_DIR) / "content/levels";
    int tutorials = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string file = entry.path().filename().string();
        // The continue dialog's tutorial ("_levelfail.lvl") belongs to the dialog, not to a level.
        if (entry.path().extension() != ".lvl" || file.front() == '_')
        {
            continue;
        }
        const std::string level = entry.path().stem().string();
        const Engine::DescNode desc(Engine::Testing::ReadSourceFile("content/levels/" + file));
        Tutorials::InitStatics();
        Engine::ForEachBlock(desc, "<Level>",
                             [](const Engine::DescNode& block)
                             {
                                 Engine::ForEachBlock(block, "<Tutorial>",
                                                      [](const Engine::DescNode& tutorial)
                                                      { Tutorials::Parse(tutorial); });
                             });
        Engine::ForEachBlock(desc, "<Tutorial>",
                             [](const Engine::DescNode& tutorial) { Tutorials::Parse(tutorial); });
        const auto& steps = Tutorials::Steps();
        tutorials += steps.empty() ? 0 : 1;
        for (size_t i = 0; i < steps.size(); ++i)
        {
            const Tutorial& step = *steps[i];
            const std::string key = TextKey(level, i);
            SCOPED_TRACE(key);
            const auto text = texts.find(key);
            if (!step.showText)
            {
                continue;
            }
            ASSERT_NE(text, texts.end());
            const Shown shown{step, i > 0 ? steps[i - 1].get() : nullptr, text->second};
            int named = 0;
            for (const Gesture& gesture : gestures)
            {
                std::smatch match;
                if (std::regex_search(text->second, match, std::regex(gesture.phrase)))
                {
                    ++named;
                    EXPECT_TRUE(gesture.takes(shown, match.size() > 1 ? match[1].str() : ""))
                        << "\"" << text->second << "\" asks for \"" << match[0]
                        << "\", which its step does not take";
                }
            }
            // The player learns from the text what ends the step.
            EXPECT_GT(named, 0) << "\"" << text->second << "\" names no gesture";
        }
    }
    EXPECT_GE(tutorials, 4) << "levels 1, 4 and 5 and the first alchemy level teach";
}

// The alchemy field's new-element and task-complete popups wait for a touch, which closes them:
// their captions say a tap goes on, or the player waits for them to leave.
TEST_F(ShippedTutorialTextsTest, TheAlchemyPopupsSayATapGoesOn)
{
    const std::map<std::string, std::string> texts = ReadTexts("content/alchemy.txt");
    for (const char* key : {"alchemy_new_element", "alchemy_task_complete"})
    {
        SCOPED_TRACE(key);
        const auto text = texts.find(key);
        ASSERT_NE(text, texts.end());
        EXPECT_TRUE(std::regex_search(text->second, std::regex("[Tt]ap to go on")))
            << "\"" << text->second << "\" names no gesture";
    }
}

} // namespace
