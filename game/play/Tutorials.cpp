/*
 * Turns a tutorial definition into a list of step objects and walks an index along it. Parse
 * clears the previous run and builds the steps, Start picks the first index to show, and NextStep
 * moves it on until it passes the end, where the running level joins the completed list.
 * Everything works on one shared state, so Start has to follow Parse: parsing resets the index and
 * the running level. The completed list outlives Reset, travels through WriteCompleted and
 * ReadCompleted, and decides in Start whether first-launch steps are skipped.
 */
#include "game/play/Tutorials.h"

#include "Engine/Core/NumberText.h"
#include "Engine/Render/Graphics.h"
#include "game/play/Tutorial.h"
#include "game/play/tutorials/AddActionTutorial.h"
#include "game/play/tutorials/AddDiamondsTutorial.h"
#include "game/play/tutorials/AlchemyLogTutorial.h"
#include "game/play/tutorials/AlchemyTutorial.h"
#include "game/play/tutorials/ApplyActionTutorial.h"
#include "game/play/tutorials/MovesTimeTutorial.h"
#include "game/play/tutorials/TextTutorial.h"
#include "game/play/tutorials/TileChainTutorial.h"
#include "game/play/tutorials/TileForActionTutorial.h"
#include "game/play/tutorials/TouchActionTutorial.h"
#include "game/scenes/GameAnimations.h"
#include "game/values/CellSize.h"
#include "game/values/DescFile.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>
#include <utility>

Tutorials::CharacterPlayer Tutorials::PlayCharacter =
    [](bool activate, bool deactivate, bool withText, const std::string& animation)
{ GameAnimations::PlayTutorialCharacter(activate, deactivate, withText, animation); };
bool Tutorials::LevelFailTutorialRunning = false;
bool Tutorials::StartBoosterTutorialPending = false;

namespace
{

// The saved block's list of completed levels, two numbers each.
constexpr const char* kCompleteKey = "Complete";

struct TutorialState
{
    std::vector<std::unique_ptr<Tutorial>> steps;
    // The first pair for portrait screens, the second for the others; none without offsets.
    std::vector<Engine::Point> centreOffsets;
    // Reset leaves this alone, so the last centre stays until the next SetCenter, InitStatics
    // aside.
    Engine::Point centre;
    bool fadeField = true;
    // -1 until Start picks a step; ShowText compares it with the current index to recognise the
    // opening step.
    int32_t firstShown = -1;
    // -1 before a run; equal to the number of steps once the last one is finished.
    int32_t current = -1;
    LevelId runningLevel;
    std::vector<LevelId> completed;
    // The switch, step counter and pending index of the board's view of the manager: set by
    // Reset, read by nothing.
    bool enabled = true;
    int32_t stepCounter = 0;
    int32_t pendingIndex = -1;
};

TutorialState& State()
{
    // Built on first use, so a caller running during static initialisation still finds it
    // constructed.
    static TutorialState state;
    return state;
}

bool Contains(const std::string& word, const char* part)
{
    // A match anywhere in the word counts, not just the whole word.
    return word.find(part) != std::string::npos;
}

// Keeps a replayed level or a tutorial shown again from growing the saved list with duplicates.
void AddOnce(const LevelId& level)
{
    if (!Tutorials::IsCompleted(level))
    {
        State().completed.push_back(level);
    }
}

template <typename Step> std::unique_ptr<Tutorial> Make(const std::vector<std::string>& words)
{
    // The branch not taken is discarded at compile time, so step classes without a constructor
    // from words still compile here.
    if constexpr (std::is_constructible_v<Step, const std::vector<std::string>&>)
    {
        return std::make_unique<Step>(words);
    }
    else
    {
        return std::make_unique<Step>();
    }
}

struct StepKind
{
    const char* word;
    std::unique_ptr<Tutorial> (*make)(const std::vector<std::string>& words);
};

// Words are compared whole, so "alchemy" does not catch "alchemylog" and the order of the rows
// does not matter.
constexpr StepKind kStepKinds[] = {
    {"text", Make<TextTutorial>},
    {"movestime", Make<MovesTimeTutorial>},
    {"tilechain", Make<TileChainTutorial>},
    {"touchaction", Make<TouchActionTutorial>},
    {"addaction", Make<AddActionTutorial>},
    {"applyaction", Make<ApplyActionTutorial>},
    {"tileforaction", Make<TileForActionTutorial>},
    {"adddiamonds", Make<AddDiamondsTutorial>},
    {"alchemy", Make<AlchemyTutorial>},
    {"alchemylog", Make<AlchemyLogTutorial>},
};

} // namespace

void Tutorials::InitStatics()
{
    // Replacing the whole state also destroys the steps and empties the completed list, which
    // Reset would keep.
    State() = TutorialState();
    LevelFailTutorialRunning = false;
    StartBoosterTutorialPending = false;
}

void Tutorials::Reset()
{
    TutorialState& state = State();
    state.centreOffsets.clear();
    state.fadeField = true;
    Clear();
    state.firstShown = -1;
    state.current = -1;
    state.enabled = true;
    state.stepCounter = 0;
    state.pendingIndex = -1;
    LevelFailTutorialRunning = false;
    StartBoosterTutorialPending = false;
    state.runningLevel = LevelId{};
}

void Tutorials::Clear()
{
    State().steps.clear();
}

void Tutorials::Parse(const Engine::DescNode& definition)
{
    Reset();
    // Numbering starts at 1 and stops at the first gap: with Tutorial1, Tutorial2 and Tutorial4,
    // two entries are read. An unknown type word adds no step but does not end the loop, so later
    // steps then sit at lower indices than their numbers suggest.
    for (int n = 1;; ++n)
    {
        std::vector<std::string> words;
        if (!definition.GetStringList("Tutorial" + std::to_string(n), words) || words.empty())
        {
            break;
        }
        CreateStep(std::move(words));
    }
    std::vector<float> offsets;
    if (definition.GetFloatList("CenterOffset", offsets) && offsets.size() >= 2)
    {
        // Only exactly four numbers give the landscape screens a pair of their own.
        const Engine::Point first{offsets[0], offsets[1]};
        // Any other length from two up uses the first pair for both orientations; with three
        // numbers the third is ignored.
        const Engine::Point second =
            offsets.size() == 4 ? Engine::Point{offsets[2], offsets[3]} : first;
        State().centreOffsets = {first, second};
    }
    definition.GetBool("FadeField", State().fadeField);
}

void Tutorials::CreateStep(std::vector<std::string> words)
{
    if (std::unique_ptr<Tutorial> step = MakeStep(std::move(words)))
    {
        State().steps.push_back(std::move(step));
    }
}

// Strips the flags from the end, then looks up the first word. {"text", "notext", "firstlaunch"}
// loses both flags and leaves {"text"}; with the two flags swapped, "firstlaunch" would stay
// behind as an ordinary word and its flag would stay false.
std::unique_ptr<Tutorial> Tutorials::MakeStep(std::vector<std::string> words)
{
    // The flags are read in this order, so "notext" must come before "firstlaunch".
    bool firstLaunchOnly = false;
    bool showText = true;
    if (!words.empty() && Contains(words.back(), "firstlaunch"))
    {
        words.pop_back();
        firstLaunchOnly = true;
    }
    if (!words.empty() && Contains(words.back(), "notext"))
    {
        words.pop_back();
        showText = false;
    }
    // Reached when the entry held nothing but flags.
    if (words.empty())
    {
        return nullptr;
    }
    for (const StepKind& kind : kStepKinds)
    {
        if (words.front() == kind.word)
        {
            // The words no longer hold the recognised flags, so the step's constructor cannot take
            // one for an argument.
            std::unique_ptr<Tutorial> step = kind.make(words);
            step->firstLaunchOnly = firstLaunchOnly;
            step->showText = showText;
            return step;
        }
    }
    return nullptr;
}

// For {"tilechain", "2", "3", "2", "4", "bonuscells", "5", "1"} the cells become (2,3) and (2,4)
// and the bonus cells (5,1). Both output lists are emptied first, so nothing of their old content
// survives.
void Tutorials::ParseCells(const std::vector<std::string>& words, std::vector<BoardPoint>& cells,
                           std::vector<BoardPoint>& bonusCells)
{
    cells.clear();
    bonusCells.clear();
    std::vector<BoardPoint>* list = &cells;
    // Word 0 is the step's type.
    size_t at = 1;
    while (at < words.size())
    {
        if (words[at] == "bonuscells")
        {
            list = &bonusCells;
            ++at;
            continue;
        }
        if (at + 1 >= words.size() || words[at + 1] == "bonuscells")
        {
            // A row without its column.
            ++at;
            continue;
        }
        list->push_back(BoardPoint{WordAsInt(words, at), WordAsInt(words, at + 1)});
        at += 2;
    }
}

int32_t Tutorials::WordAsInt(const std::vector<std::string>& words, size_t index)
{
    return index < words.size() ? Engine::ParseInt32(words[index]) : 0;
}

bool Tutorials::IsListed(const std::vector<BoardPoint>& cells, BoardPoint cell)
{
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

void Tutorials::LoadFromFile(const std::string& fileName)
{
    Parse(Engine::DescNode(ReadScrambledText(fileName)));
}

void Tutorials::Start(const LevelId& level)
{
    TutorialState& state = State();
    const bool seenBefore = IsCompleted(level);
    size_t first = 0;
    // Only the leading run is skipped. On a completed level whose steps are first-launch,
    // first-launch, normal, first-launch, the run begins at index 2 and the last step is still
    // shown when reached.
    while (seenBefore && first < state.steps.size() && state.steps[first]->firstLaunchOnly)
    {
        ++first;
    }
    // Covers both an empty list and a completed level with nothing but first-launch steps; Reset
    // drops the steps so that no run appears to be active.
    if (first >= state.steps.size())
    {
        Reset();
        return;
    }
    state.firstShown = static_cast<int32_t>(first);
    state.current = static_cast<int32_t>(first);
    state.runningLevel = level;
    // Called last, so the step finds the indices and the running level already set.
    state.steps[first]->OnStart();
}

bool Tutorials::HasCurrentStep()
{
    const TutorialState& state = State();
    // The lower bound rejects a run not yet started, the upper one a run that has passed its last
    // step.
    return !state.steps.empty() && state.current >= 0 &&
           static_cast<size_t>(state.current) < state.steps.size();
}

void Tutorials::NextStep()
{
    TutorialState& state = State();
    if (HasCurrentStep())
    {
        // May reach the number of steps: with two steps, index 1 becomes 2, CurrentStep gives none
        // and the level is recorded below.
        ++state.current;
        if (Tutorial* step = CurrentStep())
        {
            step->OnStart();
        }
    }
    // Checked again after the advance, and also when there was no step to leave. A further call
    // past the end is harmless because AddOnce ignores a level already listed.
    if (!HasCurrentStep() && state.runningLevel.number != -1)
    {
        AddOnce(state.runningLevel);
    }
}

void Tutorials::NextStepIfActionStep()
{
    const Tutorial* step = CurrentStep();
    // The exact kinds: a kind derived from either would not advance here.
    if (step != nullptr && (typeid(*step) == typeid(TouchActionTutorial) ||
                            typeid(*step) == typeid(ApplyActionTutorial)))
    {
        NextStep();
    }
}

bool Tutorials::CurrentLocksAlchemyLog()
{
    const Tutorial* step = CurrentStep();
    // A caller that must tell "locked by the step" from "no tutorial" has to ask HasCurrentStep as
    // well.
    return step == nullptr || step->LocksAlchemyLogButton();
}

bool Tutorials::CurrentLocksApply()
{
    const Tutorial* step = CurrentStep();
    return step == nullptr || step->LocksApplyButton();
}

int32_t Tutorials::FindAlchemyStepIndex(int32_t element)
{
    if (!HasCurrentStep())
    {
        return -1;
    }
    // The current step merely gates the search, which runs over the whole list from the front; an
    // earlier step with the same element wins even if it is already done.
    for (const std::unique_ptr<Tutorial>& step : State().steps)
    {
        if (step->GetElement() == element)
        {
            return step->GetElementIndex();
        }
    }
    return -1;
}

void Tutorials::ShowText(const std::string& key)
{
    const TutorialState& state = State();
    if (state.steps.empty())
    {
        return;
    }
    // Both indices are -1 before Start, so a call with steps loaded but no run begun also counts
    // as opening.
    const bool opening = state.current == state.firstShown;
    // With a single step, the call at index 0 opens and the one after NextStep, at index 1,
    // closes; the latter has no step and so plays without text.
    const bool closing = !opening && !HasCurrentStep();
    const Tutorial* step = CurrentStep();
    const bool withText = step != nullptr && step->showText;
    PlayCharacter(opening, closing, withText, key);
}

void Tutorials::SetCenter(Engine::Point point)
{
    TutorialState& state = State();
    state.centre = point;
    if (state.centreOffsets.size() < 2)
    {
        return;
    }
    // A square screen takes the second pair.
    const bool portrait = Engine::Graphics::ScreenHeight > Engine::Graphics::ScreenWidth;
    const Engine::Point& offset = state.centreOffsets[portrait ? 0 : 1];
    // With cells of 64, the point (100, 200) and the offset (0.5, -1) give (132, 136).
    state.centre = {point.x + CellSize * offset.x, point.y + CellSize * offset.y};
}

bool Tutorials::IsCompleted(const LevelId& level)
{
    const std::vector<LevelId>& completed = State().completed;
    return std::find(completed.begin(), completed.end(), level) != completed.end();
}

void Tutorials::WriteCompleted(Engine::DescWriter& writer, std::string_view tag)
{
    // Flattened in pairs: the levels {3, 0} and {1, 101} are written as 3, 0, 1, 101, the order
    // ReadCompleted expects.
    std::vector<int32_t> numbers;
    for (const LevelId& level : State().completed)
    {
        numbers.push_back(level.number);
        numbers.push_back(level.kind);
    }
    Engine::DescWriter child;
    writer.BeginBlock(child, tag);
    child.WriteIntList(kCompleteKey, numbers);
    writer.EndBlock(child);
}

void Tutorials::ReadCompleted(const Engine::DescNode& block)
{
    std::vector<LevelId>& completed = State().completed;
    completed.clear();
    std::vector<int32_t> numbers;
    block.GetIntList(kCompleteKey, numbers);
    // Testing i + 1 drops an unpaired last number and avoids subtracting from an unsigned size of
    // 0.
    for (size_t i = 0; i + 1 < numbers.size(); i += 2)
    {
        completed.push_back(LevelId{numbers[i], numbers[i + 1]});
    }
}

std::string Tutorials::LevelFailTextKey()
{
    // The index counts from 0 and the keys from 1, so the first step gives "levelfail_tutorial1".
    return "levelfail_tutorial" + std::to_string(State().current + 1);
}

void Tutorials::ShowLevelFailTutorial()
{
    ShowText(LevelFailTextKey());
    // Recorded as soon as it is shown, whereas a level's tutorial is recorded on passing its last
    // step.
    AddOnce(LevelFailTutorialId);
}

std::string Tutorials::StartBoosterTextKey()
{
    return "startbooster_tutorial" + std::to_string(State().current + 1);
}

void Tutorials::ShowStartBoosterTutorial()
{
    ShowText(StartBoosterTextKey());
    // The same early recording under the start-booster id.
    AddOnce(StartBoosterTutorialId);
}

void Tutorials::Shutdown()
{
    Reset();
    TutorialState& state = State();
    // Swapping with an empty vector releases the storage, which clear() may keep.
    std::vector<std::unique_ptr<Tutorial>>().swap(state.steps);
    std::vector<Engine::Point>().swap(state.centreOffsets);
    std::vector<LevelId>().swap(state.completed);
}

Tutorial* Tutorials::CurrentStep()
{
    // The state keeps ownership: the pointer dies with the step on Clear, Reset, Parse or a Start
    // that finds nothing to show.
    return HasCurrentStep() ? State().steps[static_cast<size_t>(State().current)].get() : nullptr;
}

int32_t Tutorials::CurrentStepIndex()
{
    // Not a valid index into Steps() before a run or after its end; HasCurrentStep tells.
    return State().current;
}

int32_t Tutorials::FirstShownStep()
{
    return State().firstShown;
}

bool Tutorials::FadeField()
{
    return State().fadeField;
}

Engine::Point Tutorials::GetCenter()
{
    return State().centre;
}

const std::vector<std::unique_ptr<Tutorial>>& Tutorials::Steps()
{
    // A view of the live list, so a later Parse or Reset changes what the caller sees.
    return State().steps;
}

const std::vector<Engine::Point>& Tutorials::CenterOffsets()
{
    return State().centreOffsets;
}

const LevelId& Tutorials::RunningLevel()
{
    return State().runningLevel;
}

const std::vector<LevelId>& Tutorials::Completed()
{
    return State().completed;
}
