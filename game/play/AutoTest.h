#pragma once

#include "game/values/LevelId.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace Engine
{
class DescNode;
}

class LevelDesc;

// One balancing test: a level played a number of times by the automatic play field, with one
// result line per run written to a text file in the per-user folder.
class AutoTest
{
public:
    static constexpr const char* kHeaderLine =
        "Booster\tMoves\tTime\tScore\tShuffles\t% complete\tCompleteMoves\tOneStarMoves\t"
        "TwoStarsMoves\tThreeStarsMoves\t";

    LevelId Level;
    int32_t Runs = 0;
    int32_t GoodHintsPctg = 0;
    bool AddEndLevelBonus = false;
    std::vector<int32_t> Boosters;
    int32_t RunsDone = 0;
    std::vector<std::string> Lines;

    // Reads the file plain from the data folders; a per-user file shadows the data one.
    static void LoadAll(const std::string& fileName);
    // The same from the file's text; tests start here.
    static void LoadText(const std::string& text);
    // False when the block names no level (fewer than two numbers): the test is skipped.
    [[nodiscard]] bool Read(const Engine::DescNode& block);
    void AddHeaderLine();
    // The run just played on the current field and level.
    void AddResultLine();
    // Into the per-user folder, plain, every line ended by CR LF.
    void WriteResults();

    bool IsDone() const { return RunsDone >= Runs; }
    // "autotest_" + the padded level number (+ "branch") + "_" + the local date and time + ".txt".
    static std::string ResultFileName(const LevelId& level, const std::tm& local);
    static std::string FormatResultLine(const std::vector<int32_t>& boosters,
                                        const LevelDesc& level, int32_t shuffles);
    std::string ResultsText() const;
};

extern std::vector<AutoTest> AutoTestList;
extern uint32_t AutoTestIndex;
extern bool AutoTestForceStop;
// Names written by this program, so two files of one second do not overwrite each other.
extern std::vector<std::string> AutoTestFilesWritten;

// The "Enabled" key of the tests file: the program plays the tests instead of the player.
bool AutoTestsEnabled();
void SetAutoTestsEnabled(bool enabled);
// The test being played; null past the end of the list.
AutoTest* CurrentAutoTest();
