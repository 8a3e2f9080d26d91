#include "game/profile/Statistics.h"

#include "Engine/Core/Saturating.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Platform/Clock.h"
#include "Engine/Services/JsonToText.h"
#include "game/profile/SaveCheck.h"
#include "game/profile/SaveLimits.h"
#include "game/values/DescFile.h"

#include <json/writer.h>

#include <algorithm>
#include <span>

namespace
{

const char* const kFileName = "statistics.txt";
// Read by the session host.
const char* const kSessionKey = GameSessionStatHost::SessionKey;

// A saved counter: its key, its entries and the indices a loaded file may raise.
template <typename Int> struct Counter
{
    const char* key;
    std::span<Int> entries;
    int first;
    int last;
    bool scalar;
};

template <typename Int> Counter<Int> Scalar(const char* key, Int& value)
{
    return Counter<Int>{key, std::span<Int>(&value, 1), 0, 0, true};
}

// Range is the counter's array, const or not.
template <typename Int, typename Range>
Counter<Int> Array(const char* key, Range& values, int first, int last)
{
    return Counter<Int>{key, std::span<Int>(values.data(), values.size()), first, last, false};
}

// The saved counters in merge order. Self is Statistics or const Statistics.
template <typename Int, typename Self> std::array<Counter<Int>, 18> Counters(Self& self)
{
    return {{
        Array<Int>("Chains", self.Chains, 0, 16),
        Array<Int>("ChainsInARow", self.ChainsInARow, 0, 16),
        Array<Int>("Bonuses", self.Bonuses, 1, 6),
        Array<Int>("BonusesInChain", self.BonusesInChain, 0, 6),
        Array<Int>("ScorePerTurn", self.ScorePerTurn, 0, 10),
        Scalar<Int>("ScorePerLevel", self.ScorePerLevel),
        Scalar<Int>("TotalScore", self.TotalScore),
        Array<Int>("Obstacles", self.Obstacles, 0, 4),
        Array<Int>("InGameActions", self.InGameActions, 3, 9),
        Array<Int>("InGameActionsPerLevel", self.InGameActionsPerLevel, 3, 9),
        Array<Int>("MoneyEarned", self.MoneyEarned, 0, 6),
        Array<Int>("MoneySpent", self.MoneySpent, 0, 6),
        Array<Int>("Boosters", self.Boosters, 0, 12),
        Array<Int>("BoostersPerLevel", self.BoostersPerLevel, 0, 4),
        Scalar<Int>("FBConnected", self.FBConnected),
        Scalar<Int>("OutscoredFriends", self.OutscoredFriends),
        Array<Int>("SentRequests", self.SentRequests, 1, 2),
        Array<Int>("AcceptedRequests", self.AcceptedRequests, 1, 2),
    }};
}

// Anything but an integer that fits counts as 0.
int32_t IntegerOrZero(const Json::Value& value)
{
    return value.isInt() ? value.asInt() : 0;
}

void MergeArray(const Counter<int32_t>& counter, const Json::Value& saved)
{
    if (!saved.isArray() && !saved.isObject())
    {
        return;
    }
    // Iterators serve arrays and objects alike, members by position.
    int index = 0;
    for (Json::Value::const_iterator it = saved.begin(); it != saved.end() && index <= counter.last;
         ++it, ++index)
    {
        if (index >= counter.first)
        {
            int32_t& entry = counter.entries[static_cast<size_t>(index)];
            entry = std::max(entry, IntegerOrZero(*it));
        }
    }
}

void MergeCounter(const Counter<int32_t>& counter, const Json::Value& saved)
{
    if (saved.isNull() || ((saved.isArray() || saved.isObject()) && saved.empty()))
    {
        return;
    }
    if (counter.scalar)
    {
        counter.entries[0] = std::max(counter.entries[0], IntegerOrZero(saved));
        return;
    }
    MergeArray(counter, saved);
}

// An integer as the writer writes it: "1e0" and "1.0" read as 1 but are not.
bool IsWrittenInteger(const Json::Value& value)
{
    return (value.type() == Json::intValue || value.type() == Json::uintValue) && value.isInt();
}

// Why the integer `value` written under `key` lies below 0, or "".
std::string BelowZero(const char* key, const Json::Value& value)
{
    return SaveLimits::OutOfRange("\"" + std::string(key) + "\"", value.asInt(), 0,
                                  SaveLimits::MaxCount);
}

// Why an entry the merge takes lies below 0, or "": the merge keeps the counter's own value over
// it, a fallback.
std::string MergedBelowZero(const Counter<int32_t>& counter, const Json::Value& saved)
{
    if (counter.scalar)
    {
        return BelowZero(counter.key, saved);
    }
    for (int index = counter.first; index <= counter.last; ++index)
    {
        if (std::string why = BelowZero(counter.key, saved[index]); !why.empty())
        {
            return why;
        }
    }
    return std::string();
}

// Why a text is not the whole file the writer makes, or "" when it is: JSON whose counters are
// each an integer or a list of as many integers as it has entries, beside the session number,
// none that is read below 0. A member that is absent leaves its counter, as for a file from before
// it; one the writer never writes is damage.
std::string JsonProblem(const std::string& text)
{
    Json::Value root;
    if (!Engine::ParseJson(text, root) || !root.isObject())
    {
        return "no JSON object";
    }
    std::vector<std::string> known = {kSessionKey};
    Statistics shape;
    for (const Counter<int32_t>& counter : Counters<int32_t>(shape))
    {
        known.emplace_back(counter.key);
        if (!root.isMember(counter.key))
        {
            continue;
        }
        const Json::Value& saved = Engine::JsonMember(root, counter.key);
        const bool fits = counter.scalar
                              ? IsWrittenInteger(saved)
                              : saved.isArray() && saved.size() == counter.entries.size() &&
                                    std::all_of(saved.begin(), saved.end(), IsWrittenInteger);
        if (!fits)
        {
            return "\"" + std::string(counter.key) + "\" not as written";
        }
        if (std::string why = MergedBelowZero(counter, saved); !why.empty())
        {
            return why;
        }
    }
    if (root.isMember(kSessionKey))
    {
        const Json::Value& session = Engine::JsonMember(root, kSessionKey);
        if (!IsWrittenInteger(session))
        {
            return "\"" + std::string(kSessionKey) + "\" not as written";
        }
        if (std::string why = BelowZero(kSessionKey, session); !why.empty())
        {
            return why;
        }
    }
    for (const std::string& member : root.getMemberNames())
    {
        if (std::find(known.begin(), known.end(), member) == known.end())
        {
            return "a member \"" + member + "\" it does not know";
        }
    }
    return std::string();
}

} // namespace

Statistics& TheStatistics()
{
    static Statistics statistics;
    return statistics;
}

Statistics::Statistics()
{
    SessionStartTime = Engine::NowSeconds();
    Reset();
}

void Statistics::Load()
{
    // A missing or damaged file keeps the counters as they are.
    static_cast<void>(ReadFile(kFileName));
}

void Statistics::Save()
{
    // A failed save keeps the old file.
    static_cast<void>(Engine::FileSystem::UserRoot.CreateAndWriteString(kFileName, ToText(), true));
}

void Statistics::Reset()
{
    for (const Counter<int32_t>& counter : Counters<int32_t>(*this))
    {
        std::fill(counter.entries.begin(), counter.entries.end(), 0);
    }
}

void Statistics::RecordChain(int length, const std::array<int32_t, 7>& bonuses)
{
    const int index = std::clamp(length, 0, MaxChain);
    Engine::SaturatingIncrement(Chains[static_cast<size_t>(index)]);
    ChainHistory.push_back(index);
    UpdateChainsInARow();

    for (size_t kind = 1; kind <= 6; ++kind)
    {
        Engine::SaturatingRaise(Bonuses[kind], bonuses[kind]);
    }
    const int32_t lines =
        Engine::SaturatingAdd(Engine::SaturatingAdd(bonuses[1], bonuses[2]), bonuses[3]);
    BonusesInChain[1] = std::max(BonusesInChain[1], lines);
    BonusesInChain[6] = std::max(BonusesInChain[6], bonuses[6]);
    BonusesInChain[0] = std::max(BonusesInChain[0], Engine::SaturatingAdd(lines, bonuses[6]));
}

void Statistics::UpdateChainsInARow()
{
    for (int32_t length = 0; length <= MaxChain; ++length)
    {
        int32_t run = 0;
        int32_t& best = ChainsInARow[static_cast<size_t>(length)];
        for (int32_t chain : ChainHistory)
        {
            run = chain >= length ? Engine::SaturatingAdd(run, 1) : 0;
            best = std::max(best, run);
        }
    }
}

void Statistics::RecordLevelScore(int score)
{
    ScorePerLevel = std::max(ScorePerLevel, static_cast<int32_t>(score));
    OnLevelEnd(true);
}

int32_t Statistics::TurnsScoreAtLeast(int score) const
{
    const int first = std::max(0, score / 1000);
    int32_t turns = 0;
    for (int bucket = first; bucket < ScoreBuckets; ++bucket)
    {
        turns = Engine::SaturatingAdd(turns, ScorePerTurn[static_cast<size_t>(bucket)]);
    }
    return turns;
}

void Statistics::OnLevelStart()
{
    SessionStatHost::OnLevelStart();
    ChainHistory.clear();
    LevelActions.fill(0);
}

void Statistics::OnLevelEnd(bool won)
{
    SessionStatHost::OnLevelEnd(won);
    for (size_t i = 0; i < LevelActions.size(); ++i)
    {
        InGameActionsPerLevel[i] = std::max(InGameActionsPerLevel[i], LevelActions[i]);
    }
}

void Statistics::OnAppStart()
{
    GameSessionStatHost::OnAppStart();
    SaveIfCounting();
}

void Statistics::SaveIfCounting()
{
    if (CurrentGameSession > 0)
    {
        Save();
    }
}

void Statistics::OnNewSession()
{
    GameSessionStatHost::OnNewSession();
    Save();
}

bool Statistics::ReadFile(const std::string& name)
{
    const std::string text = ReadScrambledText(name);
    SaveCheck::CheckText(name, text, JsonProblem);
    return ParseJson(text);
}

bool Statistics::ParseJson(const std::string& text)
{
    Json::Value root;
    if (!Engine::ParseJson(text, root) || !(root.isObject() || root.isNull()))
    {
        return false;
    }
    MergeJson(root);
    return true;
}

void Statistics::MergeJson(const Json::Value& root)
{
    ReadSession(root);
    for (const Counter<int32_t>& counter : Counters<int32_t>(*this))
    {
        MergeCounter(counter, Engine::JsonMember(root, counter.key));
    }
}

Json::Value Statistics::ToJson() const
{
    Json::Value root(Json::objectValue);
    for (const Counter<const int32_t>& counter : Counters<const int32_t>(*this))
    {
        if (counter.scalar)
        {
            root[counter.key] = counter.entries[0];
            continue;
        }
        Json::Value& entries = root[counter.key] = Json::Value(Json::arrayValue);
        for (int32_t entry : counter.entries)
        {
            entries.append(entry);
        }
    }
    root[kSessionKey] = CurrentGameSession;
    return root;
}

std::string Statistics::ToText() const
{
    // The styled writer is deprecated in jsoncpp but its layout is the file's format.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::StyledWriter writer;
    return writer.write(ToJson());
#pragma GCC diagnostic pop
}
