/*
 * Reads level and decoration sources into a LevelDesc, prepares the refill colours, and places,
 * draws, edits and saves the decorations. A load first clears old progress and goal data, then
 * reads the level block and, on expert levels, the expert block over it. The decorations come
 * after that clearing, which also empties them. PostLoad has to follow a load: it fits colour
 * codes and task progress to the task lists and makes the shuffled list that NextRefillColour
 * hands out. Drawing and saving share GradientFileName, from which OrientGradient derives the
 * texture for the present screen.
 */
#include "game/board/LevelDesc.h"

#include "Engine/Core/StringUtils.h"
#include "Engine/Desc/DescWriter.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/MessageBox.h"
#include "Engine/Platform/Random.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TextureManager.h"
#include "game/values/CellSize.h"
#include "game/values/DescFile.h"
#include "game/values/GameplaySettings.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

// Constructed during static initialisation, so its constructor must not count on other global
// objects being ready.
LevelDesc TheLevelDesc;

namespace
{

// The length of the repeating refill list, so a colour's share is rounded to whole entries out of
// 49.
constexpr size_t kRefillCount = 49;
// The least number of rows PostLoad leaves in FieldRows; a taller field keeps its extra rows.
constexpr size_t kFieldRows = 7;

// A level's own picture through the texture manager, bound once so that it is loaded; none for
// a name without a picture.
Engine::Texture* FindTexture(const std::string& name)
{
    Engine::Texture* texture = Engine::TextureManager::GetTexture(name);
    if (texture != nullptr)
    {
        Engine::Graphics::BindTexture(texture);
    }
    return texture;
}

// Goal codes up to 6 are written 1-based in level files.
void LowerColourCodes(std::vector<int32_t>& codes)
{
    for (int32_t& code : codes)
    {
        // A 6 becomes 5 while a 7 stays 7, so no code is 6 afterwards. The smallest int is left
        // alone because lowering it would overflow.
        if (code <= 6 && code > std::numeric_limits<int32_t>::min())
        {
            --code;
        }
    }
}

// Only lengthens: {0} padded to three entries with 1 becomes {0, 1, 1}, and a longer list keeps
// its surplus.
void PadTo(std::vector<int32_t>& list, size_t length, int32_t value)
{
    if (list.size() < length)
    {
        list.resize(length, value);
    }
}

// Colour thresholds in percent, ascending: equal shares of the Subset without weights.
std::vector<float> RefillThresholds(const std::vector<int32_t>& weights, size_t subsetCount)
{
    std::vector<float> thresholds;
    if (weights.empty())
    {
        // An empty Subset counts as one colour, which avoids a division by zero and leaves the
        // single threshold 100.
        const size_t n = std::max<size_t>(subsetCount, 1);
        for (size_t d = 1; d < n; ++d)
        {
            thresholds.push_back(static_cast<float>(d) * 100.0f / static_cast<float>(n));
        }
        thresholds.push_back(100.0f);
        return thresholds;
    }
    int64_t sum = 0;
    for (const int32_t weight : weights)
    {
        sum += weight;
        thresholds.push_back(static_cast<float>(sum));
    }
    return thresholds;
}

// Sums in 64 bits, so large weights in a level file cannot overflow before the comparison with
// 100.
int64_t SumOf(const std::vector<int32_t>& values)
{
    return std::accumulate(values.begin(), values.end(), int64_t{0});
}

} // namespace

LevelDesc::LevelDesc()
{
    ResetProgress();
}

void LevelDesc::Load(const std::string& path, bool expert)
{
    // The order matters: LoadText clears the decorations and the gradient, so loading them first
    // would lose them.
    LoadText(path, ReadScrambledText(path), expert);
    LoadDecals(path);
}

void LevelDesc::LoadText(const std::string& path, const std::string& text, bool expert)
{
    ResetProgress();
    ClearGoalData();
    Listener().ResetTutorials();
    TutorialBlock.clear();
    Expert = expert;
    TasksToShow = 0;
    // Stays -1 when the text has no level block, so no mode's goals are taken from the level
    // played before.
    Mode = -1;

    Engine::DescNode document(text);
    std::string tag;
    Engine::DescNode block;
    if (document.NextBlock(tag, block) && tag == "<Level>")
    {
        ReadLevelBlock(block);
    }
    // The expert block has to be the next block after the first one; it is read over the values
    // already there.
    if (expert && document.NextBlock(tag, block) && tag == "<LevelExpert>")
    {
        ReadLevelBlock(block);
    }

    LevelPath = path;
    StatRecord.LevelName = path;
    StatRecord.StartBoosters.clear();
    // Comes after the record has its level name and empty booster list, so the statistics host
    // gets a prepared record.
    ConnectStatistics();
}

void LevelDesc::LoadAlchemy(const std::string& path)
{
    ClearGoalData();
    ResetProgress();
    Expert = false;
    Mode = 6;
    // Set after ClearGoalData, which zeroes the limit. A value above 0 makes IsMovesLevel() true.
    fullMoves_ = 2;
    LevelPath = path;
    StatRecord.LevelName = path;
    ConnectStatistics();
    // ClearGoalData must already have run, since LoadDecals appends to Decals without emptying it.
    LoadDecals(path);
    Engine::DescNode document(ReadScrambledText(path));
    Listener().ResetTutorials();
    TutorialBlock.clear();
    ReadTutorials(document);
    ReadBackground(document);
}

void LevelDesc::ReadLevelBlock(Engine::DescNode& block)
{
    block.GetStringList("Subset", Subset);
    block.GetIntList("Random", Random);
    block.GetIntList("ChipsToCut", ChipsToCut);
    block.GetIntList("ChainsToCut", ChainsToCut);
    // Lowered only when this block supplied a list. Otherwise an expert block without one would
    // lower the first block's codes a second time.
    if (block.GetIntList("ColorsToCut", ColorsToCut))
    {
        LowerColourCodes(ColorsToCut);
    }
    block.GetInt("TasksToShow", TasksToShow);
    block.GetIntList("DropsToFall", DropsToFall);
    block.GetInt("MaxDropsOnField", MaxDropsOnField);
    block.GetIntList("DiamondsToFall", DiamondsToFall);
    ReadScores(block);
    ReadModeAndLimits(block);
    std::string field;
    if (block.GetString("Field", field))
    {
        SplitFieldRows(field, FieldRows);
    }
    ReadTutorials(block);
    ReadBackground(block);
    int32_t lightningIndex = 0;
    if (block.GetInt("LightningBonusIdx", lightningIndex))
    {
        // The reset goes first, so that the level's own index is the value left standing.
        GameplaySettings::ResetRunIndices();
        GameplaySettings::LightningBonusIndex = lightningIndex;
    }
    block.GetBool("BonusesOnFieldEnabled", BonusesOnFieldEnabled);
    block.GetBool("ScoreEnabled", ScoreEnabled);
}

void LevelDesc::ReadScores(const Engine::DescNode& block)
{
    block.GetInt("CompleteScore", CompleteScore);
    block.GetInt("SilverScore", SilverScore);
    block.GetInt("GoldScore", GoldScore);
}

void LevelDesc::ReadModeAndLimits(const Engine::DescNode& block)
{
    block.GetInt("Mode", Mode);
    block.GetFloat("FullTime", fullTime_);
    block.GetInt("FullMoves", fullMoves_);
    block.GetBool("ScoreRequired", ScoreRequired);
    block.GetBool("ShuffleColors", ShuffleColors);
}

void LevelDesc::ReadTutorials(Engine::DescNode& block)
{
    // The last "<Tutorial>" block wins.
    ForEachBlock(block, "<Tutorial>",
                 [this](const Engine::DescNode& tutorial)
                 {
                     Listener().ParseTutorial(tutorial);
                     TutorialBlock = tutorial.Text;
                 });
}

void LevelDesc::ReadBackground(const Engine::DescNode& block)
{
    // A block without a background keeps the texture found earlier, so an expert block can rely on
    // the first block's picture.
    if (block.GetString("Background", BackgroundName))
    {
        BackgroundTexture = FindTexture(BackgroundName);
    }
}

void LevelDesc::ClearGoalData()
{
    Random.clear();
    DropsToFall.clear();
    DiamondsToFall.clear();
    CompleteScore = 0;
    SilverScore = 0;
    GoldScore = 0;
    fullTime_ = 0.0f;
    fullMoves_ = 0;
    MaxDropsOnField = 0;
    ScoreRequired = false;
    // The flags go back to on here, the others to off or zero, so a value from the previous level
    // does not carry over.
    ShuffleColors = true;
    BonusesOnFieldEnabled = true;
    ScoreEnabled = true;
    Decals.clear();
    BackgroundTexture = nullptr;
    GradientTexture = nullptr;
    BackgroundName.clear();
    GradientName.clear();
    GradientFileName.clear();
}

// Depends on the final task lists, so it runs after the last level block is read. It also restarts
// the chip counts.
void LevelDesc::PostLoad()
{
    if (Mode == LevelMode::Chips)
    {
        ChipTaskProgress.assign(ChipsToCut.size(), 0);
        // The filler 1 is already a lowered code, equal to a 2 in the level file.
        PadTo(ColorsToCut, ChipsToCut.size(), 1);
    }
    if (Mode == LevelMode::Chains)
    {
        PadTo(ColorsToCut, ChainsToCut.size(), 1);
    }
    if (Mode != LevelMode::Alchemy)
    {
        BuildRefillColours();
        // Missing rows are added as empty strings, so the first seven can be indexed even for a
        // short or absent field.
        if (FieldRows.size() < kFieldRows)
        {
            FieldRows.resize(kFieldRows);
        }
    }
}

// Lays the colours out in blocks by weight, then shuffles them. The counts per colour are
// therefore fixed and only their order is random.
void LevelDesc::BuildRefillColours()
{
    if (!Random.empty() && SumOf(Random) != 100)
    {
        Engine::ShowWarningMessageBox(u"Level load warning",
                                      u"Sum of randoms should be 100!\nRandom reset to all equal!");
        // With no weights left, RefillThresholds falls back to equal shares of the Subset.
        Random.clear();
    }
    const std::vector<float> thresholds = RefillThresholds(Random, Subset.size());

    // Colours in proportion to their weights, colour 0 first.
    RefillColours.assign(kRefillCount, 0);
    size_t colour = 0;
    for (size_t i = 0; i < kRefillCount; ++i)
    {
        // Weights 50, 30, 20 yield 25, 15 and 9 entries: index 24 is at 48.98 and still colour 0,
        // index 25 is at 51.02 and already colour 1.
        const float percent = static_cast<float>(i) * 100.0f / static_cast<float>(kRefillCount);
        // A loop rather than a single step, so a colour of weight 0 is skipped: thresholds 50, 50,
        // 100 go from colour 0 straight to 2. The last colour is kept as the upper limit whatever
        // its threshold.
        while (colour + 1 < thresholds.size() && percent >= thresholds[colour])
        {
            ++colour;
        }
        RefillColours[i] = static_cast<int32_t>(colour);
    }

    // Swaps each place, from the back, with a random one at or before it; the modulo by i + 1 lets
    // an entry stay where it is.
    for (size_t i = kRefillCount - 1; i > 0; --i)
    {
        const size_t j = static_cast<size_t>(Engine::GameRand()) % (i + 1);
        std::swap(RefillColours[i], RefillColours[j]);
    }
    // NextRefillColour steps before it reads, so with three colours and an index of 0 to 2 the
    // first colour handed out is entry 1, 2 or 3.
    RefillIndex = Engine::GameRand() % static_cast<int32_t>(thresholds.size());
}

int32_t LevelDesc::NextRefillColour()
{
    if (RefillColours.empty())
    {
        return 0;
    }
    const int32_t count = static_cast<int32_t>(RefillColours.size());
    // Adding count before the second modulo keeps a negative index in range: of 49 entries, -5
    // leads to 45, and 48 leads to 0.
    RefillIndex = ((RefillIndex + 1) % count + count) % count;
    return RefillColours[static_cast<size_t>(RefillIndex)];
}

void LevelDesc::SplitFieldRows(const std::string& text, std::vector<std::string>& rows)
{
    // One separator serves the whole text. When both kinds are present, only the line feeds split
    // it.
    const char separator = text.find('\n') != std::string::npos ? '\n' : '\r';
    rows.clear();
    size_t start = 0;
    while (true)
    {
        // A search without a hit gives npos, which the minimum turns into the end of the text, so
        // the last row needs no separator.
        const size_t end = std::min(text.find(separator, start), text.size());
        std::string row = text.substr(start, end - start);
        Engine::FlattenWhitespace(row);
        rows.push_back(std::move(row));
        // Tested after the row is stored, so empty text gives one empty row and a trailing
        // separator adds an empty row at the end.
        if (end >= text.size())
        {
            return;
        }
        start = end + 1;
    }
}

void LevelDesc::LoadDecals(const std::string& path)
{
    const std::string fileName = path + "_d";
    Engine::DescNode document(ReadScrambledText(fileName));
    std::string gradient;
    if (document.GetString(DecorationKeys::Gradient, gradient) && !gradient.empty())
    {
        // Must be set before OrientGradient, which takes the name from here.
        GradientFileName = gradient;
        OrientGradient();
    }
    size_t found = 0;
    for (const auto& [tag, text] : document.Blocks)
    {
        // Counting goes on past the limit so that the log can give the full number: of 1003
        // blocks, 1000 are added and 1003 reported.
        if (tag == DecorationKeys::Block && ++found <= kMaxDecals)
        {
            AddDecal(Engine::DescNode(text));
        }
    }
    if (found > kMaxDecals)
    {
        Engine::Log("%s: only the first %zu of its %zu decorations are shown\n", fileName.c_str(),
                    kMaxDecals, found);
    }
}

bool LevelDesc::SaveDecals(const std::string& name)
{
    Engine::DescWriter writer;
    // The file's own name (in landscape the texture is the "_h" twin, whose name would gain a
    // second "_h" when read back); a name that would read back as none is not written.
    if (!Engine::DescWriter::SafeValue(GradientFileName).empty())
    {
        writer.WriteString(DecorationKeys::Gradient, GradientFileName);
    }
    for (const Decal& decal : Decals)
    {
        Engine::DescWriter block;
        writer.BeginBlock(block, DecorationKeys::Block);
        decal.Write(block);
        writer.EndBlock(block);
    }

    Engine::FileNode& root = Engine::FileSystem::DataRoot;
    const auto isLevels = [](const std::unique_ptr<Engine::FileNode>& child)
    { return !child->IsFile && child->Key == "levels"; };
    auto folder = std::find_if(root.Children.begin(), root.Children.end(), isLevels);
    if (folder == root.Children.end())
    {
        Engine::CreateDirectoryPath(root.GetFullPath() + "/levels");
        root.AddChild("levels", false);
        // The earlier search ended without a match and the child list has changed since, so the
        // folder is looked up again.
        folder = std::find_if(root.Children.begin(), root.Children.end(), isLevels);
    }
    return folder != root.Children.end() &&
           (*folder)->CreateAndWriteString(name + "_d", writer.Text(), true);
}

void LevelDesc::AddDecal(const Engine::DescNode& block)
{
    Decals.emplace_back();
    Decals.back().Read(block);
}

void LevelDesc::OrientGradient()
{
    if (GradientFileName.empty())
    {
        return;
    }
    // Starts from the file's name each time, so repeated screen turns do not pile up suffixes:
    // "sky.png" becomes "sky_h.png" in landscape and "sky.png" again in portrait.
    std::string gradient = GradientFileName;
    if (IsLandscapeDrawable())
    {
        std::string stem;
        std::string extension;
        Engine::SplitFileName(gradient, stem, extension);
        gradient = stem + "_h." + extension;
    }
    GradientName = gradient;
    GradientTexture = FindTexture(gradient);
}

void LevelDesc::PlaceDecals(Engine::Point centre)
{
    for (Decal& decal : Decals)
    {
        decal.PlaceAround(centre);
    }
}

void LevelDesc::SetGradient(Engine::Texture* texture)
{
    GradientTexture = texture;
    GradientName = texture != nullptr ? texture->name : std::string();
    // Later calls of OrientGradient start from this name, so a chosen texture replaces the one
    // from the decoration file there too.
    GradientFileName = GradientName;
}

void LevelDesc::DrawDecals()
{
    if (Decals.empty())
    {
        return;
    }
    const Engine::Texture* first = Decals.front().Texture;
    // The first decal decides: when it is on no atlas, the whole list is drawn singly. Both ways
    // keep the list order, so later decals cover earlier ones.
    if (first == nullptr || first->atlas == nullptr)
    {
        for (const Decal& decal : Decals)
        {
            decal.Draw();
        }
        return;
    }
    // Runs of decals on one atlas page go in one batch, flushed when the page changes and at the
    // end; a decal off every atlas draws itself between the runs.
    std::vector<Engine::GlyphQuad> quads;
    const Engine::TextureAtlas* batched = nullptr;
    const auto flush = [&]()
    {
        if (!quads.empty() && batched != nullptr)
        {
            Engine::Graphics::BindTexture(batched->page);
            Engine::Graphics::DrawQuadBatch(quads, Engine::Point{1.0f, 1.0f});
        }
        // Emptied even when nothing was drawn, so a quad never reaches the batch of another page.
        quads.clear();
    };
    for (const Decal& decal : Decals)
    {
        const Engine::TextureAtlas* atlas =
            decal.Texture != nullptr ? decal.Texture->atlas : nullptr;
        if (atlas != batched)
        {
            // Has to run before batched changes, since it binds the page of the quads collected so
            // far. For decals on pages A, A, none, B it draws two quads, then the single decal,
            // then one quad.
            flush();
            batched = atlas;
        }
        if (atlas == nullptr)
        {
            decal.Draw();
            continue;
        }
        decal.Batch(quads);
    }
    flush();
}

void LevelDesc::DeleteDecal(size_t index)
{
    if (index < Decals.size())
    {
        // Later decals move down by one, so indices and references held to them no longer fit.
        Decals.erase(Decals.begin() + static_cast<std::ptrdiff_t>(index));
    }
}
