/*
 * Plain value records that carry one analytics event to the matching Broadcast function of the
 * Analytics namespace, which takes the record by value. Strings, levels and session records are
 * held as members rather than by pointer, so a sender may change its own state once the event is
 * filled. Numeric fields start at zero and flags at false.
 */
#pragma once

#include "game/profile/SessionRecord.h"
#include "game/values/LevelId.h"
#include "game/values/SceneId.h"

#include <string>

// Events already packed into one record, fields in the order of the listener's arguments.

struct SessionFinishedEvent
{
    LevelId Level;
    int Session = 0;
    int Seconds = 0;
    int Lives = 0;
    int LevelsStarted = 0;
    int SceneId = SceneId::None;
};

struct LevelEndEvent
{
    LevelId Level;
    int Tries = 0;
    bool PaidBefore = false;
};

struct BoosterUsedEvent
{
    SessionRecord Record;
    int Item = 0;
    bool PaidBefore = false;
};

struct BuyMovesEvent
{
    SessionRecord Record;
    bool WhileRunning = false;
    bool PaidBefore = false;
};

struct PurchaseStartedEvent
{
    std::string ProductId;
    int Kind = 0;
    float Price = 0.0f;
    LevelId Level;
    int Source = 0;
    int PurchaseNumber = 0;
};

struct PurchaseEvent
{
    std::string ProductId;
    float Price = 0.0f;
    LevelId Level;
};

struct CurrencySpentEvent
{
    int FromPurse0 = 0;
    int FromPurse1 = 0;
    int Place = 0;
    int Item = 0;
    LevelId Level;
};

// Diamonds or lives gained; boosters go through Analytics::OnBoosterGained instead.
struct ResourceGainedEvent
{
    int Resource = 0;
    int Amount = 0;
    int Reason = 0;
    LevelId Level;
};

struct FBConnectedEvent
{
    std::string UserId;
    LevelId Level;
};
