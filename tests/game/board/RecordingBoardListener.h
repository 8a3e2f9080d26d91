#pragma once
// A listener that writes down what the board reports, in order, as "Name arguments" lines, and
// answers as the board alone (no tutorial step, no flights, no alchemy field).

#include "game/board/SilentBoardListener.h"

#include <string>
#include <vector>

namespace BoardTesting
{

class RecordingBoardListener final : public SilentBoardListener
{
public:
    std::vector<std::string> calls;

    // The recorded lines that start with the name.
    std::vector<std::string> Named(const std::string& name) const;

    void ChainMatched(int32_t length, int32_t marked, int32_t bonuses) override;
    void TurnScored(int32_t points) override;
    void ChipsDestroyed(int32_t chips) override;
    void TilesDestroyed(int32_t tiles) override;
    void BonusesCreated(int32_t kinds) override;
    void RecordChain(int32_t length, const std::array<int32_t, 7>& bonuses) override;
    void RecordLevelScore(int32_t score) override;
    void LevelEnd(bool won) override;
    void RemovalLeft(int32_t movesUsed) override;
    void StartFieldText(const std::u16string& text, Engine::Point point, int32_t colour) override;
    void StartScoreFly(int32_t points, int32_t countFlag, Engine::Rect cell) override;
    void StartChipFly(int32_t chipType, BonusKind bonusKind, Engine::Rect cell, int32_t goalItem,
                      bool chain, int32_t goalIndex) override;
    void StartTileBreak(Engine::Point point, int32_t tileKind) override;
    void StartChipBreak(Engine::Point centre, int32_t type) override;
    void StartObstacleHit(Engine::Point point, const std::string& obstacle, int32_t hit) override;
    void StartBombBirth(Engine::Point point, float ms) override;
    void StartLine(Engine::Point a, Engine::Point b) override;
    void StartStarBirth(int32_t stars) override;

private:
    void Add(const std::string& name, const std::vector<std::string>& arguments);
};

} // namespace BoardTesting
