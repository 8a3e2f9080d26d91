// The shipped levels' stars against the sample tuning: each star asks for more points than the
// one before, and a player who spends every move on chains of three does not reach the first
// star on points.

#include "support/Fixtures.h"

#include "Engine/Desc/DescNode.h"
#include "game/board/LevelDesc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

// Reads the tuning once, then loads each level file as the normal variant and, where the file has
// one, the expert variant, checking both against the same chain value.
TEST(LevelStars, EveryShippedLevelsStarsAskForMoreThanChainsOfThree)
{
    const Engine::DescNode tuning(Engine::Testing::ReadSourceFile("content/gameplay.desc"));
    std::vector<int32_t> perCell;
    float expertFactor = 1.0f;
    ASSERT_TRUE(tuning.GetIntList("ScorePerTile", perCell));
    // Stops the test here, since the sum below indexes the first three entries.
    ASSERT_GE(perCell.size(), 3u);
    ASSERT_TRUE(tuning.GetFloat("ExpertModeScoreMultiplier", expertFactor));
    const int32_t chainOfThree = perCell[0] + perCell[1] + perCell[2];

    int checked = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QS_CONTENT_DIR) + "/levels"))
    {
        const std::string name = entry.path().filename().string();
        // The exact extension also drops the ".lvl_d" decoration files lying beside the levels.
        if (entry.path().extension() != ".lvl" || !name.starts_with("level"))
        {
            continue;
        }
        const std::string source = Engine::Testing::ReadWholeFile(entry.path());
        const bool hasExpert = source.find("<LevelExpert>") != std::string::npos;
        for (const bool expert : {false, true})
        {
            if (expert && !hasExpert)
            {
                continue;
            }
            SCOPED_TRACE(name + (expert ? " (expert)" : ""));
            LevelDesc level;
            level.LoadText(name, source, expert);
            EXPECT_LT(level.CompleteScore, level.SilverScore);
            EXPECT_LT(level.SilverScore, level.GoldScore);
            // With no moves to spend there is no total to compare, so only the order of the stars
            // is checked.
            if (level.FullMoves() > 0)
            {
                // For example, 20 moves at 60 points a chain and an expert factor of 1.5 give
                // 1800, which must stay below CompleteScore.
                const float wasted = static_cast<float>(level.FullMoves() * chainOfThree) *
                                     (expert ? expertFactor : 1.0f);
                EXPECT_LT(wasted, static_cast<float>(level.CompleteScore));
            }
            ++checked;
        }
    }
    // Counts variants, not files, and keeps an empty folder from passing.
    EXPECT_GE(checked, 12);
}

} // namespace
