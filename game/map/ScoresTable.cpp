#include "game/map/ScoresTable.h"

#include "Engine/Core/NumberText.h"
#include "Engine/Desc/DescNode.h"
#include "Engine/Desc/DescValueForm.h"
#include "Engine/Desc/DescWriter.h"
#include "Engine/Files/FileSystem.h"
#include "game/profile/Players.h"
#include "game/profile/SaveCheck.h"
#include "game/profile/SaveLimits.h"
#include "game/values/DescFile.h"

#include <algorithm>

std::vector<ScoreRecord> ScoresTable::Records;

namespace
{

constexpr const char* kScoresKey = "Scores";

// The leading decimal digits; 0 when there are none.
int32_t ParseScore(const std::string& text)
{
    return !text.empty() && text[0] >= '0' && text[0] <= '9' ? Engine::ParseInt32(text) : 0;
}

// A record is read back as tokens split at "," and " " and trimmed of white space, inside a
// list that ends at the first "}": text holding any of these would not come back the same.
bool IsRecordText(const std::string& text)
{
    return std::none_of(text.begin(), text.end(),
                        [](char c)
                        {
                            const auto unit = static_cast<unsigned char>(c);
                            return c == ',' || c == ' ' || c == '{' || c == '}' || unit < 0x20 ||
                                   unit == 0x7F;
                        });
}

// The sort key: the level followed directly by the player, compared byte by byte.
std::string SortKey(const ScoreRecord& record)
{
    return record.Level + record.PlayerId;
}

// Two records whose level and player run together into the same text ("ab" + "c" and
// "a" + "bc") are told apart by their level, so each record has one place.
bool RecordBefore(const ScoreRecord& record, const std::string& key, const std::string& level)
{
    const std::string own = SortKey(record);
    return own != key ? own < key : record.Level < level;
}

} // namespace

void ScoresTable::Load()
{
    Read(FileName);
}

bool ScoresTable::Save()
{
    return Write(FileName);
}

void ScoresTable::Read(const std::string& fileName)
{
    SaveCheck check(fileName);
    const Engine::DescNode document = check.Document();
    std::vector<std::string> items;
    if (!document.GetStringList(kScoresKey, items))
    {
        return;
    }
    // Level key, player Id and score in threes; a short last group is dropped.
    if (items.size() % 3 != 0)
    {
        document.FellBack("\"" + std::string(kScoresKey) + "\" holds " +
                          std::to_string(items.size()) + " items, not records of three");
    }
    for (size_t at = 0; at + 3 <= items.size(); at += 3)
    {
        const std::string& score = items[at + 2];
        const auto what = [&] { return "the score of \"" + items[at] + "\""; };
        if (!Engine::DescValueForm::IsInteger<int32_t, char>(score))
        {
            document.FellBack(what() + " is not an integer");
        }
        else if (const int32_t written = Engine::ParseInt32(score);
                 !SaveLimits::InRange(written, 0, SaveLimits::MaxCount))
        {
            // A negative score reads as 0.
            document.FellBack(SaveLimits::OutOfRange(what(), written, 0, SaveLimits::MaxCount));
        }
        SetBest(items[at + 1], items[at], ParseScore(score));
    }
}

bool ScoresTable::Write(const std::string& fileName)
{
    std::vector<std::string> items;
    for (const ScoreRecord& record : Records)
    {
        items.push_back("\n" + record.Level + "," + record.PlayerId + "," +
                        Engine::FormatDecimal(record.Best));
    }
    Engine::DescWriter writer;
    writer.WriteList(kScoresKey, Engine::DescWriter::FormatStringList(items));
    return Engine::FileSystem::UserRoot.CreateAndWriteString(fileName, writer.Text(), true);
}

std::vector<ScoreRecord>::iterator ScoresTable::LowerBound(const std::string& key)
{
    return std::lower_bound(Records.begin(), Records.end(), key,
                            [](const ScoreRecord& record, const std::string& text)
                            { return SortKey(record) < text; });
}

std::vector<ScoreRecord>::iterator ScoresTable::Position(const std::string& playerId,
                                                         const std::string& level)
{
    const std::string key = level + playerId;
    return std::lower_bound(Records.begin(), Records.end(), key,
                            [&level](const ScoreRecord& record, const std::string& text)
                            { return RecordBefore(record, text, level); });
}

bool ScoresTable::SetBest(const std::string& playerId, const std::string& level, int32_t score)
{
    if (!IsRecordText(playerId) || !IsRecordText(level))
    {
        return false;
    }
    const auto at = Position(playerId, level);
    if (at != Records.end() && at->PlayerId == playerId && at->Level == level)
    {
        const bool improved = score > at->Best;
        at->Best = std::max(at->Best, score);
        return improved;
    }
    Records.insert(at, ScoreRecord{playerId, level, score});
    return score > 0;
}

int32_t ScoresTable::Get(const std::string& playerId, const std::string& level)
{
    const auto at = Position(playerId, level);
    return at != Records.end() && at->PlayerId == playerId && at->Level == level ? at->Best : 0;
}

void ScoresTable::FriendsOnLevel(const std::string& level, std::vector<Entry>& out)
{
    out.clear();
    // Every record of the level starts with its text; records of other levels may stand between.
    for (auto at = LowerBound(level); at != Records.end() && SortKey(*at).starts_with(level); ++at)
    {
        if (at->Level != level)
        {
            continue;
        }
        if (const Player* player = Players::Find(at->PlayerId))
        {
            out.emplace_back(player, at->Best);
        }
    }
    if (out.empty())
    {
        out.emplace_back(Players::Find(Players::UserId()), 0);
    }
}

bool ScoresTable::AdoptAnonymousScores()
{
    const std::string user = Players::UserId();
    if (user == Player::OfflineId)
    {
        return false;
    }
    std::vector<ScoreRecord> taken;
    for (auto at = Records.rbegin(); at != Records.rend(); ++at)
    {
        if (at->PlayerId == Player::OfflineId)
        {
            taken.push_back(*at);
        }
    }
    std::erase_if(Records,
                  [](const ScoreRecord& record) { return record.PlayerId == Player::OfflineId; });
    bool improved = false;
    for (const ScoreRecord& record : taken)
    {
        improved = improved || Get(user, record.Level) < record.Best;
        SetBest(user, record.Level, record.Best);
    }
    if (!taken.empty() && improved)
    {
        // A failed save keeps the old file; the table in memory is written again next time.
        static_cast<void>(Save());
    }
    return improved;
}

ScoresTable::Entry ScoresTable::ScoreToBeat(const std::string& level, int32_t complete,
                                            int32_t silver, int32_t gold)
{
    std::vector<Entry> list;
    FriendsOnLevel(level, list);
    if (list.size() == 1 && list.front().second == 0)
    {
        list.clear();
    }
    list.emplace_back(nullptr, gold);
    list.emplace_back(nullptr, silver);
    list.emplace_back(nullptr, complete);
    std::stable_sort(list.begin(), list.end(), ScoreGreater);

    const int32_t best = Get(Players::UserId(), level);
    if (best == 0)
    {
        return list.back();
    }
    if (best >= list.front().second)
    {
        return list.front();
    }
    // The lowest score still above the best: the next one to beat.
    const auto above = std::find_if(list.rbegin(), list.rend(),
                                    [&](const Entry& entry) { return entry.second > best; });
    return above != list.rend() ? *above : list.back();
}

bool ScoresTable::ScoreGreater(const Entry& a, const Entry& b)
{
    return a.second > b.second;
}
