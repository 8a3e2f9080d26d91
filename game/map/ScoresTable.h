#pragma once

#include "game/profile/Player.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// One player's best score on one level. The level is named by its file name ("level001.lvl").
struct ScoreRecord
{
    std::string PlayerId;
    std::string Level;
    int32_t Best = 0;
};

// The best score of every player on every level, saved scrambled as "scores.txt" in the per-user
// folder. Records are kept sorted by level key followed directly by player Id, byte by byte, one
// per (player, level). The callers save after an improvement; nothing is written at exit.
class ScoresTable
{
public:
    static constexpr const char* FileName = "scores.txt";

    // A player (none for a threshold) with a score.
    using Entry = std::pair<const Player*, int32_t>;

    static void Load();
    [[nodiscard]] static bool Save();
    // A missing file or a missing "Scores" key leaves the table as it is.
    static void Read(const std::string& fileName);
    [[nodiscard]] static bool Write(const std::string& fileName);

    // True when the score raised the player's best; a first score of 0 is kept but is no
    // improvement. A player or level holding a separator, a brace, white space or a control
    // character is refused: its record would not read back. Does not save.
    static bool SetBest(const std::string& playerId, const std::string& level, int32_t score);
    // 0 when there is no record.
    static int32_t Get(const std::string& playerId, const std::string& level);
    // The installed players with a record on the level, by Id; the user alone with 0 when none.
    static void FriendsOnLevel(const std::string& level, std::vector<Entry>& out);
    // Moves the offline player's records to the user, saving when a best improved.
    static bool AdoptAnonymousScores();
    // The friend or threshold that the user should beat next on the level.
    static Entry ScoreToBeat(const std::string& level, int32_t complete, int32_t silver,
                             int32_t gold);
    // The first record whose level key + player Id is not less than `key`.
    static std::vector<ScoreRecord>::iterator LowerBound(const std::string& key);
    // Where the record of exactly this player and level is, or would go.
    static std::vector<ScoreRecord>::iterator Position(const std::string& playerId,
                                                       const std::string& level);
    // Higher score first.
    static bool ScoreGreater(const Entry& a, const Entry& b);

    static std::vector<ScoreRecord> Records;
};
