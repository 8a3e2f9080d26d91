/*
 * Reads a list of level tests from a text document, keeps the position in that list, and gathers
 * each test's results as tab-separated lines for a file of its own. Loading gives every accepted
 * test its header line first, result lines are added behind it, and WriteResults puts the
 * collected lines into the user folder. The enabled flag is shared by the whole program, and a
 * document changes it only when it has the key.
 */
#include "game/play/AutoTest.h"

#include "Engine/Desc/DescNode.h"
#include "Engine/Files/FileNode.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Clock.h"
#include "game/board/BaseField.h"
#include "game/board/LevelDesc.h"
#include "game/board/QSField.h"
#include "game/values/DescFile.h"

#include <algorithm>
#include <cstdio>

std::vector<AutoTest> AutoTestList;
uint32_t AutoTestIndex = 0;
bool AutoTestForceStop = false;
std::vector<std::string> AutoTestFilesWritten;

namespace
{
bool Enabled = false;

std::string TwoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}
} // namespace

bool AutoTestsEnabled()
{
    return Enabled;
}

void SetAutoTestsEnabled(bool enabled)
{
    Enabled = enabled;
}

// Null once the index has passed the last test. The pointer refers into AutoTestList, so it must
// not be kept across a load, which can move the elements.
AutoTest* CurrentAutoTest()
{
    return AutoTestIndex < AutoTestList.size() ? &AutoTestList[AutoTestIndex] : nullptr;
}

void AutoTest::LoadAll(const std::string& fileName)
{
    LoadText(ReadPlainText(fileName));
}

void AutoTest::LoadText(const std::string& text)
{
    Engine::DescNode document(text);
    bool enabled = false;
    if (document.GetBool("Enabled", enabled))
    {
        Enabled = enabled;
    }
    // Tests are appended to those already in the list, and a block that Read refuses is left out
    // without stopping the others.
    ForEachBlock(document, "<AutoTest>",
                 [](const Engine::DescNode& block)
                 {
                     AutoTest test;
                     if (!test.Read(block))
                     {
                         return;
                     }
                     test.AddHeaderLine();
                     AutoTestList.push_back(std::move(test));
                 });
    AutoTestIndex = 0;
    AutoTestForceStop = false;
}

bool AutoTest::Read(const Engine::DescNode& block)
{
    std::vector<int32_t> level;
    block.GetIntList("Level", level);
    // Both values of the level id are required; values after the second are ignored.
    if (level.size() < 2)
    {
        return false;
    }
    Level = LevelId{level[0], level[1]};
    block.GetInt("Runs", Runs);
    block.GetInt("GoodHintsPctg", GoodHintsPctg);
    // A negative share would make the move choice divide by zero.
    GoodHintsPctg = std::clamp(GoodHintsPctg, 0, 100);
    block.GetBool("AddEndLevelBonus", AddEndLevelBonus);
    block.GetIntList("Boosters", Boosters);
    return true;
}

void AutoTest::AddHeaderLine()
{
    Lines.emplace_back(kHeaderLine);
}

void AutoTest::AddResultLine()
{
    // Without a chain board the shuffle count is written as 0, so the columns stay in place.
    const QSField* board = ChainBoard();
    Lines.push_back(FormatResultLine(Boosters, TheLevelDesc, board ? board->ShuffleCount : 0));
}

// Boosters 3 and 7 become "3_7_" and a tab, followed by nine numbers that each end in a tab. With
// no boosters the first column is empty but its tab remains. Time and progress are cut to whole
// numbers, so a progress of 0.456 is written as 45.
std::string AutoTest::FormatResultLine(const std::vector<int32_t>& boosters, const LevelDesc& level,
                                       int32_t shuffles)
{
    std::string line;
    for (const int32_t id : boosters)
    {
        line += std::to_string(id) + "_";
    }
    line += "\t";
    const int32_t fields[] = {level.MovesUsed(),
                              static_cast<int32_t>(level.ElapsedTime()),
                              level.Score,
                              shuffles,
                              static_cast<int32_t>(level.GetProgress() * 100.0f),
                              level.GoalReachedMoves,
                              level.StarMoves[0],
                              level.StarMoves[1],
                              level.StarMoves[2]};
    for (const int32_t value : fields)
    {
        line += std::to_string(value) + "\t";
    }
    return line;
}

std::string AutoTest::ResultFileName(const LevelId& level, const std::tm& local)
{
    std::string name = "autotest_";
    // Pads to three digits so that file names sort by level: 7 passes both tests and gives "007",
    // 42 passes only the second and gives "042".
    if (level.number < 10)
    {
        name += "0";
    }
    if (level.number < 100)
    {
        name += "0";
    }
    name += std::to_string(level.number);
    if (level.kind == LevelKind::Branch)
    {
        name += "branch";
    }
    // std::tm counts years from 1900 and months from 0, hence the additions here and in the loop
    // below.
    name += "_" + std::to_string(local.tm_year + 1900);
    for (const int part :
         {local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec})
    {
        name += "_" + TwoDigits(part);
    }
    return name + ".txt";
}

std::string AutoTest::ResultsText() const
{
    std::string text;
    for (const std::string& line : Lines)
    {
        text += line + "\r\n";
    }
    return text;
}

void AutoTest::WriteResults()
{
    std::string name = ResultFileName(Level, Engine::LocalTime(Engine::NowSeconds()));
    // Names are only precise to the second, so two tests of one level that end within the same
    // second would share a file and the later would replace the earlier.
    if (std::find(AutoTestFilesWritten.begin(), AutoTestFilesWritten.end(), name) !=
        AutoTestFilesWritten.end())
    {
        // The 4 is the length of ".txt": with index 3, a name ending in "_02.txt" becomes
        // "_02_3.txt".
        name.insert(name.size() - 4, "_" + std::to_string(AutoTestIndex));
    }
    AutoTestFilesWritten.push_back(name);
    // A result file that cannot be written is lost; the run goes on.
    static_cast<void>(
        Engine::FileSystem::UserRoot.CreateAndWriteString(name, ResultsText(), false));
}
