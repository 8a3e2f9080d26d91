/*
 * Checks a level's source text and stops at the first rule it breaks, with the reason in error.
 * CheckLevelSource sorts files by name: alchemy levels and the level-fail tutorial have checks of
 * their own, and other levels are loaded twice through the game's reader, plain and expert. Field,
 * weights and chip kinds are checked on the loaded level, while tutorials are read from the source
 * again and matched with that level's field rows. CheckTutorial is shared by all three kinds of
 * file, and TutorialPlace tells it which rules hold.
 */
#include "LevelCheck.h"

#include "Engine/Core/NumberText.h"
#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescBlocks.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Strings/StringTable.h"
#include "game/board/BoardCell.h"
#include "game/board/LevelDesc.h"
#include "game/play/Tutorial.h"
#include "game/play/Tutorials.h"
#include "game/play/tutorials/AlchemyLogTutorial.h"
#include "game/play/tutorials/AlchemyTutorial.h"
#include "game/play/tutorials/MovesTimeTutorial.h"
#include "game/play/tutorials/TextTutorial.h"
#include "game/play/tutorials/TileChainTutorial.h"
#include "game/play/tutorials/TouchActionTutorial.h"
#include "game/values/LevelId.h"

#include <memory>
#include <numeric>
#include <sstream>
#include <utility>
#include <vector>

namespace Content
{

namespace
{

// In percent. As the weights must also add up to 100, at least three of them are above zero: two
// reach only 70.
constexpr int32_t kMaxColourShare = 35;

// Returns false so that a check can set its reason and leave in one statement.
bool Fail(std::string& error, const std::string& why)
{
    error = why;
    return false;
}

bool CheckSubset(const LevelDesc& level, std::string& error)
{
    if (level.Subset.size() < 4 || level.Subset.size() > 6)
    {
        return Fail(error, "Subset must name 4 to 6 chip kinds");
    }
    for (const std::string& name : level.Subset)
    {
        // The length is tested first, so name[0] is read only from a name of exactly one
        // character.
        if (name.size() != 1 || name[0] < '1' || name[0] > '6')
        {
            return Fail(error, "Subset names are \"1\" to \"6\", not \"" + name + "\"");
        }
    }
    return true;
}

bool CheckWeights(const LevelDesc& level, std::string& error)
{
    // A level without weights passes, as it names no shares to check.
    if (level.Random.empty())
    {
        return true;
    }
    // Summed in 64 bits so that large weights cannot overflow the total and land on 100 by
    // accident.
    if (std::accumulate(level.Random.begin(), level.Random.end(), int64_t{0}) != 100)
    {
        return Fail(error, "Random must add up to 100");
    }
    for (const int32_t weight : level.Random)
    {
        if (weight < 0 || weight > kMaxColourShare)
        {
            // The range in this text is written by hand and must follow kMaxColourShare.
            return Fail(error, "a Random weight lies outside 0 to 35");
        }
    }
    return true;
}

// Splits at any run of spaces or tabs, so columns may be padded freely; an empty row gives no
// tokens.
std::vector<std::string> Tokens(const std::string& row)
{
    std::vector<std::string> tokens;
    std::istringstream in(row);
    for (std::string token; in >> token;)
    {
        tokens.push_back(token);
    }
    return tokens;
}

// Every token must give a cell the level means: only '-' gives a hole. An object token may
// leave a hole here, because the obstacle descriptions are not loaded by the builder.
bool CheckField(const LevelDesc& level, std::string& error)
{
    if (level.FieldRows.empty() || level.FieldRows.size() > 7)
    {
        return Fail(error, "Field must have 1 to 7 rows");
    }
    BoardCell cell;
    for (const std::string& row : level.FieldRows)
    {
        const std::vector<std::string> tokens = Tokens(row);
        // Only the upper limit is checked: a row may be shorter than 7 cells.
        if (tokens.size() > 7)
        {
            return Fail(error, "a Field row has more than 7 cells: " + row);
        }
        for (const std::string& token : tokens)
        {
            cell.Parse(token);
            // A hole from a token with neither '-' nor one of the letters e to i means that the
            // reader did not understand the token.
            if (cell.type == BoardCell::kHole && token.find_first_of("-efghi") == std::string::npos)
            {
                return Fail(error, "unknown cell token \"" + token + "\"");
            }
        }
    }
    return true;
}

// The fixed chip colour of a cell token (its first digit run, from 1), or -1 when the token
// holds something else or a random chip ("0").
int32_t FixedChipColour(const std::string& token)
{
    // One of these characters anywhere rules the token out, even beside a digit: "a3" gives -1.
    if (token.find_first_of("abdn+-efghi") != std::string::npos)
    {
        return -1;
    }
    const size_t digit = token.find_first_of("0123456789");
    if (digit == std::string::npos)
    {
        return -1;
    }
    const int32_t number = Engine::ParseInt32(token.substr(digit));
    // Colours count from 0 here: "3" gives 2, and "0", the random chip, gives -1.
    return number > 0 ? number - 1 : -1;
}

// A cell outside the rows gives an empty token. FixedChipColour turns that into -1, so a chain
// cell beyond the field is reported as not being a fixed chip.
std::string CellToken(const std::vector<std::string>& rows, BoardPoint cell)
{
    if (cell.row < 0 || static_cast<size_t>(cell.row) >= rows.size())
    {
        return {};
    }
    const std::vector<std::string> tokens = Tokens(rows[static_cast<size_t>(cell.row)]);
    return cell.column >= 0 && static_cast<size_t>(cell.column) < tokens.size()
               ? tokens[static_cast<size_t>(cell.column)]
               : std::string();
}

// Each cell is compared with the one before it, and the first sets the colour. Cells holding "2",
// "2" and "3" have the colours 1, 1 and 2, so the third one fails.
bool CheckChainCells(const TileChainTutorial& step, const std::vector<std::string>& rows,
                     const std::string& where, std::string& error)
{
    int32_t colour = -1;
    for (const BoardPoint cell : step.chainCells)
    {
        const std::string at =
            where + " cell " + std::to_string(cell.row) + ", " + std::to_string(cell.column);
        const int32_t own = FixedChipColour(CellToken(rows, cell));
        if (own < 0)
        {
            return Fail(error, at + " is not a fixed chip");
        }
        if (colour >= 0 && own != colour)
        {
            return Fail(error, at + " is not of the chain's colour");
        }
        colour = own;
    }
    return true;
}

// Where a tutorial runs decides which steps can end there and how their texts are keyed.
enum class TutorialPlace
{
    // Texts are keyed by the step number alone, and alchemy steps are refused.
    ChainBoard,
    // Only steps that pass EndsOnAlchemyField are allowed, and their texts are keyed by task and
    // step.
    AlchemyField,
    // Neither list of allowed steps applies here; texts are keyed by the step number alone.
    LevelFail,
};

// These two are compared with TouchActionTutorial::action and must match the game's own action
// numbers.
constexpr int32_t kAlchemyNextReaction = 8;
constexpr int32_t kAlchemyRestart = 9;
// The alchemy field holds at most four tasks.
constexpr int kAlchemyTasks = 4;

bool IsAlchemyStep(const Tutorial& step)
{
    // The pointer form of dynamic_cast gives null for another kind of step instead of throwing.
    return dynamic_cast<const AlchemyTutorial*>(&step) != nullptr ||
           dynamic_cast<const AlchemyLogTutorial*>(&step) != nullptr;
}

// The alchemy field moves on only after a text or moves touch, a picked or dropped element, the
// log's button, or an alchemy action applied; any other step would hold it forever.
bool EndsOnAlchemyField(const Tutorial& step)
{
    if (const auto* touch = dynamic_cast<const TouchActionTutorial*>(&step))
    {
        // The action alone decides for a touch step, so the tests below do not see it.
        return touch->action == kAlchemyNextReaction || touch->action == kAlchemyRestart;
    }
    return IsAlchemyStep(step) || dynamic_cast<const TextTutorial*>(&step) != nullptr ||
           dynamic_cast<const MovesTimeTutorial*>(&step) != nullptr;
}

// Applies the rules that depend on where the tutorial runs. The word is the step's kind as written
// in the file and serves the message only.
bool CheckStepPlace(const Tutorial& step, TutorialPlace place, const std::string& key,
                    const std::string& word, std::string& error)
{
    if (place == TutorialPlace::AlchemyField && !EndsOnAlchemyField(step))
    {
        return Fail(error, key + " cannot end on the alchemy field: " + word);
    }
    if (place == TutorialPlace::ChainBoard && IsAlchemyStep(step))
    {
        return Fail(error, key + " belongs on an alchemy level: " + word);
    }
    const auto* alchemy = dynamic_cast<const AlchemyTutorial*>(&step);
    // Checked in every place, as an alchemy step can also turn up in the level-fail tutorial.
    if (alchemy != nullptr && alchemy->index < 0)
    {
        return Fail(error, key + " names no spot from 1");
    }
    return true;
}

// The alchemy field ends an element step when the element is picked, on the touch's way down,
// and then asks the same touch whether it closes the step now current: a text right after it
// would close unseen.
bool EndsOnTouchDown(const Tutorial& step, TutorialPlace place)
{
    return place == TutorialPlace::AlchemyField &&
           dynamic_cast<const AlchemyTutorial*>(&step) != nullptr;
}

// The text of step n: n itself, or on the alchemy field n + 10 x the task (from 1) during which
// the step shows, whichever task that is.
bool HasStepText(const std::set<std::string>& texts, const std::string& prefix, int n,
                 TutorialPlace place, std::string& wanted)
{
    if (place != TutorialPlace::AlchemyField)
    {
        wanted = prefix + std::to_string(n);
        return texts.count(wanted) != 0;
    }
    // Set before the search so that a failure names the key for the first task. Step 3 asks for 13
    // in the message but is content with any of 13, 23, 33 and 43.
    wanted = prefix + std::to_string(10 + n);
    for (int task = 1; task <= kAlchemyTasks; ++task)
    {
        if (texts.count(prefix + std::to_string(10 * task + n)) != 0)
        {
            return true;
        }
    }
    return false;
}

// One "<Tutorial>" definition, with the level's Field rows when it is a chain board level's.
bool CheckTutorial(const Engine::DescNode& definition, const std::string& textPrefix,
                   TutorialPlace place, const std::vector<std::string>* rows,
                   const std::set<std::string>* texts, std::string& error)
{
    // The step before the current one, kept because one rule concerns two steps in a row.
    std::unique_ptr<Tutorial> previous;
    for (int n = 1;; ++n)
    {
        const std::string key = "Tutorial" + std::to_string(n);
        std::vector<std::string> words;
        // The first missing or empty key ends the tutorial: after Tutorial1 and Tutorial2, a
        // Tutorial4 is not looked at. A definition without steps passes.
        if (!definition.GetStringList(key, words) || words.empty())
        {
            return true;
        }
        std::unique_ptr<Tutorial> step = Tutorials::MakeStep(words);
        // MakeStep gives null for a first word it does not know, so this test must come before the
        // step is used.
        if (step == nullptr)
        {
            return Fail(error, key + " is not a known tutorial step: " + words.front());
        }
        if (!CheckStepPlace(*step, place, key, words.front(), error))
        {
            return false;
        }
        if (previous != nullptr && EndsOnTouchDown(*previous, place) && step->ClosesOnTouch())
        {
            return Fail(error, key + " closes on the touch that ends Tutorial" +
                                   std::to_string(n - 1) + ": its text would never show");
        }
        std::vector<BoardPoint> cells;
        std::vector<BoardPoint> ignored;
        // ParseCells runs for every step, but its cells count only for the three kinds below,
        // whose words name cells. The second list is not needed here.
        Tutorials::ParseCells(words, cells, ignored);
        const bool namesCells = words.front() == "tilechain" || words.front() == "applyaction" ||
                                words.front() == "tileforaction";
        for (const BoardPoint cell : namesCells ? cells : std::vector<BoardPoint>{})
        {
            if (!cell.IsOnBoard())
            {
                return Fail(error, key + " names a cell off the board");
            }
        }
        // Rows are passed for chain boards only; without them the colours of a chain cannot be
        // compared and this test is skipped.
        if (const auto* chain = dynamic_cast<const TileChainTutorial*>(step.get());
            chain != nullptr && rows != nullptr && !CheckChainCells(*chain, *rows, key, error))
        {
            return false;
        }
        std::string textKey;
        // Without a set of texts this test is skipped. HasStepText fills textKey with the key that
        // the message names.
        if (texts != nullptr && step->showText &&
            !HasStepText(*texts, textPrefix, n, place, textKey))
        {
            return Fail(error, key + " has no text " + textKey);
        }
        // Comes last, because the move leaves step empty.
        previous = std::move(step);
    }
}

// The rows are those of the variant just loaded, so a chain step is held to the plain field in one
// pass and to the expert field in the other.
bool CheckLevelTutorials(const std::string& stem, const std::string& source,
                         const std::vector<std::string>& rows, const std::set<std::string>* texts,
                         std::string& error)
{
    bool ok = true;
    Engine::DescNode document(source);
    ForEachBlock(document, "<Level>",
                 [&](const Engine::DescNode& level)
                 {
                     ForEachBlock(level, "<Tutorial>",
                                  [&](const Engine::DescNode& tutorial)
                                  {
                                      // The callback returns nothing and so cannot end the walk.
                                      // Testing ok first skips the remaining tutorials after a
                                      // failure and keeps the first error.
                                      ok = ok && CheckTutorial(tutorial, stem + "_tutorial",
                                                               TutorialPlace::ChainBoard, &rows,
                                                               texts, error);
                                  });
                 });
    return ok;
}

bool CheckLevel(const LevelDesc& level, std::string& error)
{
    if (level.Mode < 0 || level.Mode > 5)
    {
        return Fail(error, "Mode must be 0 to 5");
    }
    // Only these two modes use the limit here; in the others TasksToShow may hold anything.
    if ((level.Mode == 2 || level.Mode == 4) && level.TasksToShow < 1)
    {
        return Fail(error, "TasksToShow must be at least 1 in modes 2 and 4");
    }
    // The checks run from left to right and stop at the first failure, so error holds a single
    // reason.
    return CheckSubset(level, error) && CheckWeights(level, error) && CheckField(level, error);
}

// The game reads only "Background" and "<Tutorial>" of an alchemy level; its tasks are in
// "alchemylevels.desc", which the data check holds it to, as it holds the tutorial's elements to
// "elements.desc".
bool CheckAlchemyLevel(const std::string& stem, const std::string& source,
                       const std::set<std::string>* texts, std::string& error)
{
    const Engine::DescNode document(source);
    // Blocks and single values are kept apart in a DescNode, so each needs its own loop to find
    // names that do not belong.
    for (const auto& [tag, text] : document.Blocks)
    {
        if (tag != "<Tutorial>")
        {
            return Fail(error, "an alchemy level holds only Background and <Tutorial>, not " + tag);
        }
    }
    for (const auto& [key, value] : document.Pairs)
    {
        if (key != "Background")
        {
            return Fail(error, "an alchemy level holds only Background and <Tutorial>, not " + key);
        }
    }
    bool ok = true;
    ForEachBlock(document, "<Tutorial>",
                 [&](const Engine::DescNode& tutorial)
                 {
                     // No rows are passed, since an alchemy level has no Field to compare a chain
                     // with.
                     ok = ok && CheckTutorial(tutorial, stem + "_tutorial",
                                              TutorialPlace::AlchemyField, nullptr, texts, error);
                 });
    return ok;
}

} // namespace

std::set<std::string> TextKeys(const std::string& source)
{
    std::set<std::string> keys;
    Engine::StringTable::ParseText(Engine::Utf8ToWide(source),
                                   [&](std::string_view key, std::u16string_view text)
                                   {
                                       // A key with an empty text is left out, so a tutorial step
                                       // that relies on it is reported as having no text.
                                       if (!text.empty())
                                       {
                                           keys.emplace(key);
                                       }
                                   });
    return keys;
}

bool CheckLevelSource(std::string_view fileName, const std::string& source, std::string& error,
                      const std::set<std::string>* tutorialTexts)
{
    // The extension is compared without its dot. Other files pass unread.
    if (Engine::GetFileExtension(fileName) != "lvl")
    {
        return true;
    }
    std::string stem;
    std::string extension;
    Engine::SplitFileName(fileName, stem, extension);
    // The two special kinds are sorted out before the level check, which would refuse them for
    // having no Subset.
    if (LevelId::FromName(std::string(fileName)).kind == LevelKind::Alchemy)
    {
        return CheckAlchemyLevel(stem, source, tutorialTexts, error);
    }
    if (fileName == Tutorials::LevelFailTutorialSuffix)
    {
        return CheckTutorial(Engine::DescNode(source), "levelfail_tutorial",
                             TutorialPlace::LevelFail, nullptr, tutorialTexts, error);
    }
    // The reader keeps some keys from the level before, so each check starts afresh.
    for (const bool expert : {false, true})
    {
        // The level is loaded into the game's shared object, which holds the last variant read
        // when this function returns. Two levels therefore cannot be checked at the same time.
        TheLevelDesc = LevelDesc();
        TheLevelDesc.LoadText(std::string(fileName), source, expert);
        // The tutorials come second because they need the FieldRows that CheckLevel has just
        // approved.
        if (!CheckLevel(TheLevelDesc, error) ||
            !CheckLevelTutorials(stem, source, TheLevelDesc.FieldRows, tutorialTexts, error))
        {
            // Both variants can fail with the same words, so the prefix tells which one is meant.
            if (expert)
            {
                error = "expert variant: " + error;
            }
            return false;
        }
    }
    return true;
}

} // namespace Content
