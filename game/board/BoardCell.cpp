/*
 * Turns a level's cell token into the state of one board square and keeps its visual in step with
 * that state. Parse resets the cell, then reads type, object, timer and bonuses in that order,
 * since an object can overrule the type and the timer needs the object. SetType rebuilds the
 * visual at once; fields written directly show after RefreshVisual. Update drives two kinds of
 * movement, a path that follows u and a fall-in that counts down by dt, and one delayed animation.
 * The cell owns its object and gives it away only in MoveObstacleTo.
 */
#include "game/board/BoardCell.h"

#include "Engine/Core/NumberText.h"
#include "Engine/Platform/Random.h"
#include "game/board/BoardEvents.h"
#include "game/board/BonusMask.h"
#include "game/board/CellVisual.h"
#include "game/board/DescObstacle.h"
#include "game/board/LevelDesc.h"
#include "game/board/TileObject.h"
#include "game/scenes/GameSounds.h"
#include "game/values/CellSize.h"
#include "game/values/GameplaySettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

namespace
{

constexpr int32_t kLandAnimation = 4;
constexpr int32_t kSelectAnimation = 2;
constexpr int32_t kUnselectAnimation = 5;
constexpr int32_t kBreakAnimation = 6;
constexpr int32_t kFirstIdleAnimation = 9;
constexpr int32_t kFirstObstacleIdle = 2;

bool Has(std::string_view token, char letter)
{
    return token.find(letter) != std::string_view::npos;
}

// The decimal number right after the first `letter`, as atoi reads it; `missing` without one.
int32_t NumberAfter(std::string_view token, char letter, int32_t missing)
{
    const size_t at = token.find(letter);
    return at == std::string_view::npos ? missing : Engine::ParseInt32(token.substr(at + 1));
}

// The objects that the letters e to i name, in that order.
constexpr std::pair<char, const char*> kObjectLetters[] = {
    {'e', "plate"}, {'f', "daemon1"}, {'g', "daemon2"}, {'h', "daemon3"}, {'i', "daemon4"}};

// The preset bonus letters and their kinds.
constexpr std::pair<char, int32_t> kBonusLetters[] = {
    {'j', 1}, {'k', 2}, {'l', 3}, {'p', 4}, {'q', 5}};

// Types 1 to 4 take the chip's place, so their cell becomes kEmpty. Moves picks out 2 to 4 of
// these, the ones that get a countdown.
bool FillsCell(const DescObstacle* desc)
{
    return desc != nullptr && desc->Type >= 1 && desc->Type <= 4;
}

bool Moves(const DescObstacle* desc)
{
    return desc != nullptr && desc->Type >= 2 && desc->Type <= 4;
}

int32_t ClampToInt(double value)
{
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    // Only NaN differs from itself. The clamp would let it through, and casting it to an integer
    // is undefined.
    if (!(value == value))
    {
        return 0;
    }
    return static_cast<int32_t>(std::clamp(value, kMin, kMax));
}

// Shared by all cells, so the rule against repeats holds across the board; -1 matches no sound.
int32_t LastLandingSound = -1;

} // namespace

BoardCell::BoardCell() : visual(std::make_unique<CellVisual>())
{
    visual->Init();
}

// Defined here because the header only forward-declares TileObject and CellVisual, and unique_ptr
// needs the full types to delete them.
BoardCell::~BoardCell()
{
    DeleteObject();
}

void BoardCell::Reset()
{
    SetType(kHole);
    bonusMask = 0;
    DeleteObject();
    mark = CellMark::None;
    prevInChain = nullptr;
    nextInChain = nullptr;
    removalDelay = kNotScheduled;
    combinedBonusMask = 0;
    secondKind = false;
    // Comes after SetType, which would otherwise rebuild the visual that was just released.
    visual->Release();
}

bool BoardCell::IsSelectable() const
{
    return object == nullptr && type != kEmpty && type != kDiamond && type < kDrop;
}

void BoardCell::ClearChainLinks()
{
    mark = CellMark::None;
    prevInChain = nullptr;
    nextInChain = nullptr;
    removalDelay = kNotScheduled;
    combinedBonusMask = 0;
}

// A chained cell stops showing its own bonus, while a combined mask is shown in any case and wins
// over the cell's own.
BonusKind BoardCell::GetBonusKind() const
{
    if ((bonusMask != 0 && !IsChained()) || combinedBonusMask != 0)
    {
        return BonusMask::LowestKind(combinedBonusMask != 0 ? combinedBonusMask : bonusMask);
    }
    return BonusKind::None;
}

void BoardCell::Parse(std::string_view token)
{
    Reset();
    // Reset keeps the layers; a hole or blocker token must not inherit them.
    tileLayers = 0;
    if (Has(token, '-'))
    {
        return;
    }
    if (Has(token, '+'))
    {
        SetType(kBlocker);
        return;
    }
    ReadType(token);
    tileLayers = Has(token, 'x') ? 2 : Has(token, 'y') ? 1 : 0;
    ReadObject(token);
    ReadObjectTimer(token);
    ReadBonuses(token);
}

// Letters win over digits, in the order tested here. A token with none of these letters and no
// digit keeps the kHole that Reset has set.
void BoardCell::ReadType(std::string_view token)
{
    if (Has(token, 'a'))
    {
        SetType(kJoker);
    }
    else if (Has(token, 'b'))
    {
        SetType(kEmpty);
    }
    else if (Has(token, 'd'))
    {
        SetType(kDrop + TheLevelDesc.TakeNextDrop());
    }
    else if (Has(token, 'n'))
    {
        SetType(kDiamond);
    }
    else if (const size_t digit = token.find_first_of("0123456789"); digit != token.npos)
    {
        // Colours are written from 1 and stored from 0: "3x" gives type 2, while "0" asks the
        // level for a refill colour. Only the first number counts, so "5e2" is type 4 and its 2
        // goes to the object.
        const int32_t n = Engine::ParseInt32(token.substr(digit));
        SetType(n > 0 ? n - 1 : TheLevelDesc.NextRefillColour());
    }
}

void BoardCell::ReadObject(std::string_view token)
{
    for (const auto& [letter, name] : kObjectLetters)
    {
        if (Has(token, letter))
        {
            SetObstacle(name, 1);
            if (object != nullptr)
            {
                // At least one hit, even when the number is missing or 0: "e" gives 1, "e3" gives
                // 3. The object is null here if its name has no description.
                object->HitsLeft = std::max(1, NumberAfter(token, letter, 0));
            }
            return;
        }
    }
}

void BoardCell::ReadObjectTimer(std::string_view token)
{
    if (object == nullptr || !Moves(object->Desc))
    {
        return;
    }
    const int32_t moves = NumberAfter(token, 'm', -1);
    const int32_t seconds = NumberAfter(token, 't', -1);
    // A number after 'r' is part of the grammar and means nothing here.
    const bool timed = seconds != -1;
    // Seconds win over moves, and the period is at least one second or one move: "t5" gives 5000,
    // "m3" gives 3, and neither gives 1, all before the multiplier. Working in double keeps large
    // numbers from overflowing before ClampToInt.
    const double period =
        timed ? std::max(1000.0, seconds * 1000.0) : std::max(1.0, static_cast<double>(moves));
    object->Timed = timed;
    object->Period = ClampToInt(period * GameplaySettings::ScoreMultiplier);
    object->Countdown = static_cast<float>(object->Period);
}

void BoardCell::ReadBonuses(std::string_view token)
{
    for (const auto& [letter, kind] : kBonusLetters)
    {
        if (Has(token, letter))
        {
            // Each kind is the bit of its own number, so "jl" sets bits 1 and 3, a mask of 10.
            bonusMask |= 1u << kind;
        }
    }
}

void BoardCell::SetObstacle(const std::string& name, int32_t count)
{
    // Goes before the lookup, so an unknown name still clears the old object.
    DeleteObject();
    const DescObstacle* desc = DescObstacle::Find(name);
    if (desc == nullptr)
    {
        return;
    }
    object = std::make_unique<TileObject>(desc, count, this);
    if (FillsCell(desc))
    {
        SetType(kEmpty);
        bonusMask = 0;
    }
}

void BoardCell::MoveObstacleTo(BoardCell& destination)
{
    // Without this check the delete below would destroy the very object that is to be moved. A
    // source without an object simply empties the destination.
    if (&destination == this)
    {
        return;
    }
    destination.DeleteObject();
    destination.object = std::move(object);
    if (destination.object != nullptr && FillsCell(destination.object->Desc))
    {
        destination.SetType(kEmpty);
        destination.bonusMask = 0;
    }
    destination.RefreshObstacleVisual();
}

void BoardCell::OnHitObstacle()
{
    if (object == nullptr)
    {
        return;
    }
    object->OnHit();
    RefreshObstacleVisual();
    if (object->HitsLeft <= 0)
    {
        DeleteObject();
    }
}

// With a start of 0.2 and an end of 0.6, a time of 0.3 gives 0.1 / 0.4 = 0.25. An empty span has
// nothing to divide by and jumps from 0 to 1 at the end time.
float FallInPath::PathFraction(float timeFraction) const
{
    const float span = endTime - startTime;
    if (span <= 0.0f)
    {
        return timeFraction >= endTime ? 1.0f : 0.0f;
    }
    return std::clamp((timeFraction - startTime) / span, 0.0f, 1.0f);
}

void BoardCell::Update(float dt, float u)
{
    UpdateMovement(u);
    if (!fallIn.points.empty())
    {
        fallInRemaining = std::max(0.0f, fallInRemaining - dt);
        // With 500 left of 1000, done is 0.5, so a chip whose endTime is 0.5 or less lands now. A
        // total of 0 counts as done.
        const float done = fallInTotal > 0.0f ? 1.0f - fallInRemaining / fallInTotal : 1.0f;
        if (fallIn.endTime <= done)
        {
            Land();
        }
    }
    if (animationDelay >= 0.0f)
    {
        animationDelay -= dt;
        // A negative delay means nothing is waiting, so crossing below 0 plays the animation once.
        if (animationDelay < 0.0f)
        {
            PlayAnimation(delayedAnimation);
        }
    }
}

void BoardCell::UpdateMovement(float u)
{
    // The path is asked at 1 - u, so u falls from 1 to 0 during a move.
    if (movePath.Points.empty() || movePath.Progress(1.0f - u) < 1.0f)
    {
        return;
    }
    // Empty points are what IsMoving reads as standing still, and they keep the landing from
    // playing again on the next update.
    movePath.Points.clear();
    diagonalFlag = false;
    PlayAnimation(kLandAnimation);
    PlayLandingSound();
}

// The points are cleared on landing, so a second call returns at once. Unlike the end of a path
// move, a fall-in makes a sound only if landingSoundPending was set.
void BoardCell::Land()
{
    if (fallIn.points.empty())
    {
        return;
    }
    fallIn.points.clear();
    fallIn.controls.clear();
    RefreshVisual();
    PlayAnimation(kLandAnimation);
    if (landingSoundPending)
    {
        PlayLandingSound();
    }
    landingSoundPending = false;
}

void BoardCell::PlayLandingSound()
{
    int32_t i = Engine::GameRand() % 3;
    if (i == LastLandingSound)
    {
        // A repeat moves on to the next sound: after 2, drawing 2 again plays 0.
        i = (i + 1) % 3;
    }
    LastLandingSound = i;
    GameSounds::PlayUiSound(GameSounds::EffectSound::ChipAdd1 + i);
}

void BoardCell::RefreshVisual()
{
    visual->scale = scale;
    const BonusKind kind = GetBonusKind();
    // Rebuilds only on a change. SetType has already passed its type to the visual, so a
    // difference in type here comes from a direct write to the field.
    if (visual->type != type || visual->bonusKind != kind || !visual->ShowsCurrentLook())
    {
        visual->type = type;
        visual->bonusKind = kind;
        visual->Rebuild();
    }
    if (visual->tileLayers != tileLayers)
    {
        visual->tileLayers = tileLayers;
        visual->RebuildTileLayer();
    }
    RefreshObstacleVisual();
}

void BoardCell::PlayAnimation(int32_t animation)
{
    const BonusKind kind = GetBonusKind();
    // Chaining a cell can change its shown bonus without a RefreshVisual, so the kind is brought
    // up to date before the animation starts.
    if (visual->bonusKind != kind)
    {
        visual->bonusKind = kind;
        visual->Rebuild();
    }
    visual->scale = scale;
    visual->PlayAnimation(0.0f, animation, false);
}

void BoardCell::PlayMatchAnimation()
{
    if (IsHole())
    {
        return;
    }
    PlayAnimation(kSelectAnimation);
    // The chain's former end drops its selection as the new cell takes it, so the select animation
    // passes along the chain.
    if (prevInChain != nullptr)
    {
        prevInChain->PlayAnimation(kUnselectAnimation);
    }
}

void BoardCell::PlayIdleAnimation()
{
    if (object != nullptr)
    {
        visual->PlayObstacleAnimation(0.0f, kFirstObstacleIdle + Engine::GameRand() % 4, false);
        return;
    }
    const std::vector<int32_t>& sums = GameplaySettings::ChipIdleAnimationWeights;
    int32_t idle = 0;
    if (!sums.empty() && sums.back() > 0)
    {
        // The list is used as running sums: with {50, 80, 100} a pick of 60 finds 80 at index 1,
        // which plays animation 10. An empty list or a last sum of 0 plays animation 9.
        const int32_t pick = Engine::GameRand() % sums.back();
        const auto at =
            std::find_if(sums.begin(), sums.end(), [&](int32_t sum) { return sum > pick; });
        idle = at != sums.end() ? static_cast<int32_t>(at - sums.begin()) : 0;
    }
    PlayAnimation(kFirstIdleAnimation + idle);
}

// Call it while type still holds the destroyed chip, since both effects depend on it.
void BoardCell::PlayDestroy()
{
    PlayAnimation(kBreakAnimation);
    BoardEvents::StartChipBreak(centre, type);
    if (type == kDiamond)
    {
        const float half = CellSize / 2.0f;
        BoardEvents::StartFieldDiamondFly(
            Engine::Rect{centre.x - half, centre.y - half, centre.x + half, centre.y + half});
    }
}

void BoardCell::SetType(int32_t newType)
{
    type = newType;
    visual->type = newType;
    visual->Rebuild();
}

void BoardCell::DeleteObject()
{
    object.reset();
}

void BoardCell::RefreshObstacleVisual()
{
    const std::string name = object != nullptr && object->Desc != nullptr ? object->Desc->Name : "";
    const int32_t count = object != nullptr ? object->HitsLeft : 0;
    // No object counts as an empty name and 0 hits, so a deleted object leads to a rebuild on the
    // next refresh.
    if (visual->obstacleName != name || visual->obstacleCount != count)
    {
        visual->obstacleName = name;
        visual->obstacleCount = count;
        visual->RebuildObstacle();
    }
}
