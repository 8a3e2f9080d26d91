#pragma once

#include "game/profile/GameSessionStatHost.h"
#include "game/profile/SessionStatHost.h"

#include <json/value.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The lifetime play counters, saved as the JSON file "statistics.txt" and merged into the held
// counters by maxima on load, so loading never lowers a counter.
class Statistics : public SessionStatHost, public GameSessionStatHost
{
public:
    static constexpr int MaxChain = 16;
    static constexpr int ScoreBuckets = 11;

    Statistics();

    void Load();
    void Save();
    // Every saved counter to 0.
    void Reset();

    // bonuses: the count of each bonus kind 0..6 in the chain.
    void RecordChain(int length, const std::array<int32_t, 7>& bonuses);
    void UpdateChainsInARow();
    // A level won with this score.
    void RecordLevelScore(int score);
    // The turns that scored at least this much, by thousands.
    int32_t TurnsScoreAtLeast(int score) const;

    void OnLevelStart() override;
    void OnLevelEnd(bool won) override;
    void OnAppStart() override;
    void SaveIfCounting() override;
    void OnNewSession() override;

    // false when the file is missing or does not parse; what does fit is merged.
    [[nodiscard]] bool ReadFile(const std::string& name);
    [[nodiscard]] bool ParseJson(const std::string& text);
    Json::Value ToJson() const;
    // The styled JSON text of "statistics.txt".
    std::string ToText() const;

    int32_t LevelsStarted = 0;
    std::array<int32_t, MaxChain + 1> Chains{};
    std::array<int32_t, MaxChain + 1> ChainsInARow{};
    // Chain lengths of the current level.
    std::vector<int32_t> ChainHistory;
    std::array<int32_t, 7> Bonuses{};
    std::array<int32_t, 7> BonusesInChain{};
    std::array<int32_t, ScoreBuckets> ScorePerTurn{};
    int32_t ScorePerLevel = 0;
    int32_t TotalScore = 0;
    std::array<int32_t, 5> Obstacles{};
    std::array<int32_t, 10> InGameActions{};
    std::array<int32_t, 10> InGameActionsPerLevel{};
    // Uses in the current level.
    std::array<int32_t, 10> LevelActions{};
    std::array<int32_t, 7> MoneyEarned{};
    std::array<int32_t, 7> MoneySpent{};
    std::array<int32_t, 13> Boosters{};
    std::array<int32_t, 5> BoostersPerLevel{};
    int32_t FBConnected = 0;
    int32_t OutscoredFriends = 0;
    std::array<int32_t, 3> SentRequests{};
    std::array<int32_t, 3> AcceptedRequests{};

private:
    void MergeJson(const Json::Value& root);
};

Statistics& TheStatistics();
